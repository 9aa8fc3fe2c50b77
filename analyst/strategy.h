// Strategies that choose the next fix from a position alone; ties go to the lowest cell.
#pragma once

#include "analyst/counting.h"
#include "analyst/position.h"

namespace karven::analyst {

// The cells a strategy may fix: neither found nor taken as a bearing before.
CellSet open_cells(const Position& position);

// The open cell most likely to hold a Transmitter.
int obvious_choice(const Position& position, const Analysis& analysis);

// The open cell that makes the expected final Score smallest, as far as the analyst looks
// ahead: a find is free and tells where a Transmitter stands, a bearing costs the current cost,
// and a bearing of 0 doubles that cost for this fix and every later one.
int analyst_choice(const Position& position, const Analysis& analysis);
int analyst_choice(const Position& position);

}  // namespace karven::analyst
