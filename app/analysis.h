// What the karven command prints for the analyst: beside each fix of a headless run the counts
// of the placements that agree with what the player knew (karven --analyse), and a game played
// by the analyst's own choices (karven --analyst).
#pragma once

#include <cstdint>
#include <string>

#include "analyst/play.h"

namespace karven {

// Follows the games of one run and prints a line for every fix and every game's end, or only
// keeps the last game that ended.
class RunAnalysis {
public:
    explicit RunAnalysis(bool print = true) : print_(print) {}

    struct Ended {
        int score = 0;
        int fixes = 0;
        int analyst = 0;  // the analyst's Score on the same field
    };
    // The last game that ended won or at the limit, if one did.
    bool last_ended(Ended& ended) const {
        ended = ended_;
        return any_ended_;
    }

    // A game begins on field.
    void game_dealt(const analyst::Field& field);
    // A fix of it, and the game's Score after it.
    void fix_made(const analyst::Fix& fix, int score);
    // After the run: the line of a game that did not end.
    void finish();

private:
    bool print_;
    bool any_ended_ = false;
    Ended ended_;
    int number_ = 0;  // of the game under way, from 1; 0 before the first
    bool open_ = false;
    analyst::Field field_{};
    analyst::Position known_;
    int fixes_ = 0;
    int score_ = 0;
};

// Plays field (the first of a start at clock_hundredths) by the analyst's choices and prints
// its lines; with a record_path, also writes the headless script that plays that game. Returns
// the exit status.
int play_analyst_game(uint32_t clock_hundredths, const analyst::Field& field, const std::string& record_path);

}  // namespace karven
