// The page's program: the game on the web host, in the language the page's address asks for,
// played again for as long as the player likes.
#include <string>

#include "game/game.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"

namespace {

// Read once before each run; the program is a plain function, so it cannot carry it.
karven::Language page_language = karven::Language::Russian;

// ?lang=en or ?lang=ru; without it, the Russian texts.
std::string read_language() {
    std::string code;
    if (!karven::page_parameter("lang", code) || karven::language_from_code(code, page_language)) return "";
    return "lang=" + code + ": wants one of " + karven::language_codes();
}

}  // namespace

int main() {
    for (;;) {
        const int status = karven::run_in_page(
            [](karven::Platform& platform) { return karven::Game(platform, page_language).run(); }, read_language);
        if (status != 0) return status;
        karven::await_play_again();
    }
}
