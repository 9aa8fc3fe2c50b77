// A game played on a known field by a strategy, with the rules of the Score: a find is free, a
// bearing costs the current cost, and a bearing of 0 doubles the cost first. The game ends won
// with the fifth find, or when the Score reaches the limit.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "analyst/position.h"

namespace karven::analyst {

inline constexpr int kScoreLimit = 1000;

using Field = std::array<int, kTransmitters>;  // the Transmitters' cells

enum class FixResult { Found, Again, Bearing };

struct Fix {
    int cell = 0;
    FixResult result = FixResult::Bearing;
    int count = 0;    // the bearing's count
    int charged = 0;  // the points it added to the Score
};

// What a fix on cell gives on field.
FixResult fix_result(const Field& field, const Position& known, int cell, int& count);

// The position after a fix.
void learn(Position& known, const Fix& fix);

struct PlayedGame {
    std::vector<Fix> fixes;
    int score = 0;
    bool won = false;  // else it ended at the limit
};

// choose: the next cell to fix in a position. Stops at the limit, or when a strategy keeps
// making fixes that teach nothing (each cell at most once as a bearing, and 500 fixes at most).
PlayedGame play(const Field& field, const std::function<int(const Position&)>& choose);

}  // namespace karven::analyst
