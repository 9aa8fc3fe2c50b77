// The page's program: the game on the web host, in the language the page's address asks for (or
// the browser prefers), played again for as long as the player likes.
#include <emscripten.h>

#include <string>

#include "analyst/counting.h"
#include "analyst/play.h"
#include "analyst/strategy.h"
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

// What the player knows now, for the hints: for each of the 81 cells (row by row) how many of
// the agreeing placements have a Transmitter there, whether it was found, and the analyst's
// choice (a cell number).
EM_JS(void, page_chances, (const double* here, const int* found, double placements, int choice), {
    Module.karven.chances(Array.from(HEAPF64.subarray(here >> 3, (here >> 3) + 81)),
                          Array.from(HEAP32.subarray(found >> 2, (found >> 2) + 81)), placements, choice);
});

// A new game is dealt: the page forgets the last one's fixes.
EM_JS(void, page_game_dealt, (), { Module.karven.gameDealt(); });

// A fix, with what was known just before it: code, result (0 found, 1 again, 2 bearing), its
// count and charge; the agreeing placements, how many have a Transmitter on its cell, the
// analyst's choice (its code) and how many have one there.
EM_JS(void, page_fix, (int code, int result, int count, int charged, double placements, double here, int best,
                       double best_here), {
    Module.karven.fixMade({code: code, result: result, count: count, charged: charged, placements: placements,
                           here: here, best: best, bestHere: best_here});
});

// The game has ended, won or at the limit: its Score, and the analyst's on the same field.
EM_JS(void, page_game_over, (int score, int analyst_score), { Module.karven.gameOver(score, analyst_score); });
// clang-format on

namespace {

namespace analyst = karven::analyst;

// The game under way as the player knows it, and the analysis of that.
struct Known {
    bool open = false;  // dealt and not ended
    analyst::Field field{};
    analyst::Position position;
    analyst::Analysis analysis;
    int choice = 0;
};

// What the page's game keeps, the context of its PageRun.
struct PageGame {
    karven::Language language = karven::Language::Russian;  // read once before each run
    const karven::Game* game = nullptr;                     // the run under way, for the page to follow
    bool shown_asking = false;
    Known known;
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

// The hints follow each position: the chances, the cells found, the analyst's choice.
void show_chances(Known& known) {
    known.analysis = analyst::analyse(known.position);
    known.choice = analyst::analyst_choice(known.position, known.analysis);
    double here[analyst::kCells];
    int found[analyst::kCells] = {};
    for (int cell = 0; cell < analyst::kCells; ++cell) here[cell] = static_cast<double>(known.analysis.here[cell]);
    for (const int cell : known.position.found) found[cell] = 1;
    page_chances(here, found, static_cast<double>(known.analysis.placements), known.choice);
}

void game_dealt(Known& known, const karven::GameState& s) {
    known = {};
    known.open = true;
    for (int i = 0; i < analyst::kTransmitters; ++i) {
        known.field[i] =
            analyst::cell_at(static_cast<int>(s.transmitters[i].column), static_cast<int>(s.transmitters[i].row));
    }
    page_game_dealt();
    show_chances(known);
}

// The page's review lists each fix with what was known before it; at the game's end the analyst
// plays the same field.
void fix_made(Known& known, const karven::FixSeen& seen) {
    if (!known.open) return;
    analyst::Fix fix;
    fix.cell = analyst::cell_at(seen.column, seen.row);
    fix.result = seen.kind == karven::FixSeen::Kind::Found   ? analyst::FixResult::Found
                 : seen.kind == karven::FixSeen::Kind::Again ? analyst::FixResult::Again
                                                             : analyst::FixResult::Bearing;
    fix.count = seen.count;
    fix.charged = seen.charged;
    const analyst::Analysis& before = known.analysis;
    page_fix(analyst::cell_code(fix.cell), static_cast<int>(fix.result), fix.count, fix.charged,
             static_cast<double>(before.placements), static_cast<double>(before.here[fix.cell]),
             analyst::cell_code(known.choice), static_cast<double>(before.here[known.choice]));
    analyst::learn(known.position, fix);
    show_chances(known);
    if (known.position.found.size() == analyst::kTransmitters || seen.score >= analyst::kScoreLimit) {
        known.open = false;
        const analyst::PlayedGame by_analyst =
            analyst::play(known.field, [](const analyst::Position& p) { return analyst::analyst_choice(p); });
        page_game_over(seen.score, by_analyst.score);
    }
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
    game.watch({[&page](const karven::GameState& s) { game_dealt(page.known, s); },
                [&page](const karven::FixSeen& seen) { fix_made(page.known, seen); }});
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
