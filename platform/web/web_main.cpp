// The page's program: the game on the web host, in the language the page's address asks for (or
// the browser prefers), played again for as long as the player likes.
#include <emscripten.h>

#include <string>

#include "game/game.h"
#include "game/state.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"

// clang-format off
// The page's language where the address names none: the browser's first choice, as the page
// took it for its own texts.
EM_JS(int, page_own_language, (char* out, int size), { stringToUTF8(Module.karven.language, out, size); return 1; });

// The exit question is up (1) or not (0): the page shows its buttons to answer it.
EM_JS(void, page_asking, (int on), { Module.karven.asking(on !== 0); });
// clang-format on

namespace {

// Read once before each run; the program is a plain function, so it cannot carry it.
karven::Language page_language = karven::Language::Russian;
// The game of the run under way, for the page to follow.
const karven::Game* current_game = nullptr;
bool shown_asking = false;

// ?lang=en or ?lang=ru; without it, the page's own.
std::string read_language() {
    std::string code;
    if (!karven::page_parameter("lang", code)) {
        char own[8] = {};
        page_own_language(own, sizeof own);
        code = own;
    }
    if (karven::language_from_code(code, page_language)) return "";
    return "lang=" + code + ": wants one of " + karven::language_codes();
}

void watch_game() {
    const bool asking = current_game != nullptr && current_game->state().asking;
    if (asking == shown_asking) return;
    shown_asking = asking;
    page_asking(asking ? 1 : 0);
}

int play(karven::Platform& platform) {
    karven::Game game(platform, page_language);
    current_game = &game;
    struct Forget {
        ~Forget() { current_game = nullptr; }
    } forget;
    return game.run();
}

}  // namespace

int main() {
    karven::PageRun run;
    run.program = play;
    run.read_options = read_language;
    // The Field's cells as the game's click finds them: 9 x 9 of 32 x 28 pixels from (26, 37).
    run.cells = {26, 37, 32, 28, 9, 9};
    run.watch = watch_game;
    for (;;) {
        shown_asking = false;
        const int status = karven::run_in_page(run);
        if (status != 0) return status;
        karven::await_play_again();
    }
}
