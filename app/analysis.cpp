#include "app/analysis.h"

#include <cstdio>
#include <string>
#include <vector>

#include "analyst/counting.h"
#include "analyst/play.h"
#include "analyst/strategy.h"
#include "platform/kit/exit_status.h"
#include "platform/kit/files.h"
#include "platform/kit/quoting.h"
#include "platform/kit/script_lines.h"

namespace karven {
namespace {

using analyst::FixResult;

std::string result_words(const analyst::Fix& fix) {
    switch (fix.result) {
        case FixResult::Found: return "found";
        case FixResult::Again: return "again";
        case FixResult::Bearing: break;
    }
    return "bearing " + std::to_string(fix.count);
}

// The line of a fix made in position, and the counts behind it.
void print_fix(int number, const analyst::Position& position, const analyst::Fix& fix) {
    const analyst::Analysis analysis = analyst::analyse(position);
    const int best = analyst::analyst_choice(position, analysis);
    std::printf("fix %d cell %d result %s charged %d placements %llu here %llu best %d best-here %llu\n", number,
                analyst::cell_code(fix.cell), result_words(fix).c_str(), fix.charged,
                static_cast<unsigned long long>(analysis.placements),
                static_cast<unsigned long long>(analysis.here[fix.cell]), analyst::cell_code(best),
                static_cast<unsigned long long>(analysis.here[best]));
}

analyst::PlayedGame analyst_game(const analyst::Field& field) {
    return analyst::play(field, [](const analyst::Position& p) { return analyst::analyst_choice(p); });
}

}  // namespace

void RunAnalysis::game_dealt(const analyst::Field& field) {
    ++number_;
    open_ = true;
    field_ = field;
    known_ = {};
    fixes_ = 0;
    score_ = 0;
}

void RunAnalysis::fix_made(const analyst::Fix& fix, int score) {
    if (!open_) return;
    ++fixes_;
    if (print_) print_fix(fixes_, known_, fix);
    analyst::learn(known_, fix);
    score_ = score;
    if (known_.found.size() == analyst::kTransmitters || score_ >= analyst::kScoreLimit) {
        ended_ = {score_, fixes_, analyst_game(field_).score};
        any_ended_ = true;
        if (print_) std::printf("game %d score %d fixes %d analyst %d\n", number_, score_, fixes_, ended_.analyst);
        open_ = false;
    }
    std::fflush(stdout);
}

void RunAnalysis::finish() {
    if (!open_ || !print_) return;
    std::printf("game %d unfinished score %d fixes %d\n", number_, score_, fixes_);
    open_ = false;
    std::fflush(stdout);
}

namespace {

// The keys that play game, each after the pause a player leaves: the game reads the keyboard
// ten times a second, and a fix's marks take it a moment to draw.
std::string analyst_script(uint32_t clock_hundredths, const analyst::PlayedGame& game) {
    std::string script = "# KARVEN, a game played by the analyst; karven --headless with this file replays it\n";
    script += clock_line(clock_hundredths) + "\n";
    script += wait_line(1000) + "\n";
    for (const analyst::Fix& fix : game.fixes) {
        script += "# fix " + std::to_string(analyst::cell_code(fix.cell)) + "\n";
        for (const std::string& key : {std::to_string(analyst::row_of(fix.cell)),
                                       std::to_string(analyst::column_of(fix.cell)), std::string("\r")}) {
            script += wait_line(300) + "\n" + key_line(key) + "\n";
        }
    }
    if (game.won) {
        // The result line and the exit question come after the last find; y leaves.
        script += wait_line(1000) + "\n" + key_line("y") + "\n";
    }
    // The limit's reprimand stands 4 seconds, the closing screen up to 4 more: the program then
    // ends by itself, before the script's end.
    script += wait_line(9000) + "\n";
    return script;
}

}  // namespace

int play_analyst_game(uint32_t clock_hundredths, const analyst::Field& field, const std::string& record_path) {
    const analyst::PlayedGame game = analyst_game(field);
    analyst::Position known;
    for (size_t i = 0; i < game.fixes.size(); ++i) {
        print_fix(static_cast<int>(i) + 1, known, game.fixes[i]);
        analyst::learn(known, game.fixes[i]);
    }
    std::printf("game 1 score %d fixes %zu\n", game.score, game.fixes.size());
    if (!record_path.empty()) {
        const std::string script = analyst_script(clock_hundredths, game);
        std::string reason;
        if (!write_whole_file(record_path, std::vector<uint8_t>(script.begin(), script.end()), reason)) {
            std::fprintf(stderr, "karven: cannot write the recording %s: %s\n", quoted_path(record_path).c_str(),
                         reason.c_str());
            return kExitOutputFailed;
        }
    }
    return kExitEnded;
}

}  // namespace karven
