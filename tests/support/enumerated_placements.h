// The counts of the analyst by a plain enumeration of all 25,621,596 placements: what the
// counting is tested against, and measured beside.
#pragma once

#include <vector>

#include "analyst/counting.h"

namespace karven::analyst {

// Every set of five cells that holds the found ones, checked against each bearing. A partial
// set that already puts too many in line with a bearing is dropped with all its completions.
inline Analysis enumerate_placements(const Position& position) {
    CellSet found;
    CellSet excluded;
    for (int cell : position.found) found.add(cell);
    for (const Bearing& b : position.bearings) excluded.add(b.cell);
    std::vector<int> open;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!excluded.has(cell) && !found.has(cell)) open.push_back(cell);
    }
    const auto too_many = [&](CellSet placed) {
        for (const Bearing& b : position.bearings) {
            if ((placed & lines_through(b.cell)).size() > b.count) return true;
        }
        return false;
    };
    Analysis a;
    if (!(found & excluded).empty()) return a;
    const auto count = [&](CellSet placed) {
        for (const Bearing& b : position.bearings) {
            if ((placed & lines_through(b.cell)).size() != b.count) return;
        }
        ++a.placements;
        for (int cell = 0; cell < kCells; ++cell) {
            if (placed.has(cell)) {
                ++a.here[cell];
                ++a.outcomes[cell][kTransmitterThere];
            } else {
                ++a.outcomes[cell][(placed & lines_through(cell)).size()];
            }
        }
    };
    const auto extend = [&](const auto& self, CellSet placed, int left, size_t from) -> void {
        if (left == 0) return count(placed);
        if (too_many(placed)) return;
        for (size_t i = from; i < open.size(); ++i) {
            CellSet more = placed;
            more.add(open[i]);
            self(self, more, left - 1, i + 1);
        }
    };
    extend(extend, found, kTransmitters - found.size(), 0);
    return a;
}

}  // namespace karven::analyst
