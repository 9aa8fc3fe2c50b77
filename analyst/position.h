// What a player can know at a moment of a game: the bearings taken (each cell with its count)
// and the cells where a Transmitter was found. Cells are numbered 0..80 row by row, so the
// order of the numbers is the order of the codes the game shows (row digit, then column digit).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace karven::analyst {

inline constexpr int kFieldSize = 9;
inline constexpr int kCells = kFieldSize * kFieldSize;
inline constexpr int kTransmitters = 5;

// column and row 1..9.
constexpr int cell_at(int column, int row) { return (row - 1) * kFieldSize + (column - 1); }
constexpr int column_of(int cell) { return cell % kFieldSize + 1; }
constexpr int row_of(int cell) { return cell / kFieldSize + 1; }
// The two-digit code the game shows: 10 x row + column.
constexpr int cell_code(int cell) { return 10 * row_of(cell) + column_of(cell); }
// The cell of a code, or -1 when the code names none (digits 1..9 each).
int cell_of_code(int code);

// Whether a Transmitter on cell b counts in a bearing taken on cell a: it stands on a's column,
// row or one of its two diagonals. A cell is not in line with itself.
bool in_line(int a, int b);

struct Bearing {
    int cell = 0;
    int count = 0;
};

struct Position {
    std::vector<Bearing> bearings;
    std::vector<int> found;
};

// A set of cells, one bit per cell.
struct CellSet {
    std::array<uint64_t, 2> words{};

    bool has(int cell) const { return (words[cell >> 6] >> (cell & 63)) & 1u; }
    void add(int cell) { words[cell >> 6] |= uint64_t{1} << (cell & 63); }
    void remove(int cell) { words[cell >> 6] &= ~(uint64_t{1} << (cell & 63)); }
    int size() const;
    bool empty() const { return (words[0] | words[1]) == 0; }
    friend CellSet operator&(CellSet a, CellSet b) { return {{a.words[0] & b.words[0], a.words[1] & b.words[1]}}; }
    friend CellSet operator|(CellSet a, CellSet b) { return {{a.words[0] | b.words[0], a.words[1] | b.words[1]}}; }
    friend bool operator==(CellSet, CellSet) = default;
};

// The cells in line with cell (never the cell itself).
const CellSet& lines_through(int cell);

}  // namespace karven::analyst
