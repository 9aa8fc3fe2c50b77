/*
 * Plays a strategy against a known field: each chosen cell is judged, charged if it is a bearing,
 * and added to the position the strategy sees next.
 */
#include "analyst/play.h"

#include <algorithm>

namespace karven::analyst {

FixResult fix_result(const Field& field, const Position& known, int cell, int& count) {
    count = 0;
    for (int t : field) {
        // A find may return with a partial tally in count, so count has meaning for a Bearing
        // only.
        if (t == cell) {
            const bool again = std::find(known.found.begin(), known.found.end(), cell) != known.found.end();
            return again ? FixResult::Again : FixResult::Found;
        }
        count += in_line(cell, t);
    }
    return FixResult::Bearing;
}

void learn(Position& known, const Fix& fix) {
    // Again adds nothing, so found gains no duplicates and its size can decide the win in play.
    if (fix.result == FixResult::Found) known.found.push_back(fix.cell);
    if (fix.result == FixResult::Bearing) known.bearings.push_back({fix.cell, fix.count});
}

PlayedGame play(const Field& field, const std::function<int(const Position&)>& choose) {
    PlayedGame game;
    Position known;
    int cost = 1;
    while (game.fixes.size() < 500) {
        Fix fix;
        fix.cell = choose(known);
        fix.result = fix_result(field, known, fix.cell, fix.count);
        if (fix.result == FixResult::Bearing) {
            // The doubled cost stays: bearings of 2, 0, 1 are charged 1, 2, 2.
            if (fix.count == 0) cost *= 2;
            fix.charged = cost;
            game.score += cost;
        }
        learn(known, fix);
        game.fixes.push_back(fix);
        if (static_cast<int>(known.found.size()) == kTransmitters) {
            game.won = true;
            break;
        }
        if (game.score >= kScoreLimit) break;
    }
    return game;
}

}  // namespace karven::analyst
