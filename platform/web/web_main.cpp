// The page's program: the game on the web host.
#include "game/game.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"

int main() {
    return karven::run_in_page([](karven::Platform& platform) { return karven::Game(platform).run(); });
}
