/*
 * Supplies the geometry of the field: decoding of cell codes, the in-line test, and a table of its
 * answers as cell sets.
 */
#include "analyst/position.h"

#include <bit>
#include <cstdlib>

namespace karven::analyst {

int cell_of_code(int code) {
    const int row = code / 10;
    const int column = code % 10;
    // Code 47 passes and gives cell 33; 50 fails on its column 0 and 100 on its row 10.
    if (row < 1 || row > kFieldSize || column < 1 || column > kFieldSize) return -1;
    return cell_at(column, row);
}

bool in_line(int a, int b) {
    if (a == b) return false;
    const int dx = std::abs(column_of(a) - column_of(b));
    const int dy = std::abs(row_of(a) - row_of(b));
    return dx == 0 || dy == 0 || dx == dy;
}

int CellSet::size() const { return std::popcount(words[0]) + std::popcount(words[1]); }

const CellSet& lines_through(int cell) {
    // Built once, on the first call, so returned references stay valid from then on; cell must lie
    // in 0..80.
    static const std::array<CellSet, kCells> table = [] {
        std::array<CellSet, kCells> lines{};
        for (int a = 0; a < kCells; ++a) {
            for (int b = 0; b < kCells; ++b) {
                if (in_line(a, b)) lines[a].add(b);
            }
        }
        return lines;
    }();
    return table[cell];
}

}  // namespace karven::analyst
