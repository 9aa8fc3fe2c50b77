// The page's program: the game on the web host, played again for as long as the player likes.
#include "game/game.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"

int main() {
    for (;;) {
        const int status = karven::run_in_page([](karven::Platform& platform) { return karven::Game(platform).run(); });
        if (status != 0) return status;
        karven::await_play_again();
    }
}
