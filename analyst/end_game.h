// The end of a game played exactly: once few placements agree with a position, the fix that
// makes the expected final Score smallest, found by trying every sequence of fixes that still
// tells the placements apart.
#pragma once

#include "analyst/counting.h"
#include "analyst/position.h"

namespace karven::analyst {

// At most this many placements are searched.
inline constexpr uint64_t kEndGamePlacements = 64;

// The best fix, ties to the lowest cell; -1 when more placements agree than the search takes,
// when none does, or when the search would take longer than its fixed budget of steps.
int end_game_choice(const Position& position, const Analysis& analysis);

}  // namespace karven::analyst
