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

// What the page's game keeps, the context of its PageRun.
struct PageGame {
    karven::Language language = karven::Language::Russian;  // read once before each run
    const karven::Game* game = nullptr;                     // the run under way, for the page to follow
    bool shown_asking = false;
};

PageGame& page_game(void* context) { return *static_cast<PageGame*>(context); }

// ?lang=en or ?lang=ru; without it, the page's own.
std::string read_language(void* context) {
    std::string code;
    if (!karven::page_parameter("lang", code)) {
        char own[8] = {};
        page_own_language(own, sizeof own);
        code = own;
    }
    if (karven::language_from_code(code, page_game(context).language)) return "";
    return "lang=" + code + ": wants one of " + karven::language_codes();
}

void watch_game(void* context) {
    PageGame& page = page_game(context);
    const bool asking = page.game != nullptr && page.game->state().asking;
    if (asking == page.shown_asking) return;
    page.shown_asking = asking;
    page_asking(asking ? 1 : 0);
}

int play(karven::Platform& platform, void* context) {
    PageGame& page = page_game(context);
    karven::Game game(platform, page.language);
    page.game = &game;
    struct Forget {
        PageGame& page;
        ~Forget() { page.game = nullptr; }
    } forget{page};
    return game.run();
}

}  // namespace

int main() {
    PageGame page;
    karven::PageRun run;
    run.context = &page;
    run.program = play;
    run.read_options = read_language;
    // The Field's cells as the game's click finds them: 9 x 9 of 32 x 28 pixels from (26, 37).
    run.cells = {26, 37, 32, 28, 9, 9};
    run.watch = watch_game;
    for (;;) {
        page.shown_asking = false;
        const int status = karven::run_in_page(run);
        if (status != 0) return status;
        karven::await_play_again();
    }
}
