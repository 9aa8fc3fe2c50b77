// Exact counts of the placements of the five Transmitters (sets of five distinct cells, all
// equally likely when a field is dealt) that agree with a position, and what a fix on each cell
// would give. Integers throughout: a chance is a count over the placements.
#pragma once

#include <array>
#include <cstdint>

#include "analyst/position.h"

namespace karven::analyst {

// outcomes[cell][K] for a bearing of K (0..5); outcomes[cell][kTransmitterThere] for a fix that
// meets a Transmitter (a find, or a Transmitter found before).
inline constexpr int kTransmitterThere = 6;
inline constexpr int kOutcomes = 7;

struct Analysis {
    uint64_t placements = 0;              // P: the placements that agree with the position
    std::array<uint64_t, kCells> here{};  // of those, how many have a Transmitter on the cell
    std::array<std::array<uint64_t, kOutcomes>, kCells> outcomes{};  // each row sums to P
};

// A position that no placement agrees with (a count that cannot be, a bearing on a found cell,
// two counts for one cell, more than five found) gives P = 0 and every count 0. Cells outside
// 0..80 give P = 0 too.
Analysis analyse(const Position& position);

}  // namespace karven::analyst
