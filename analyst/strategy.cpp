#include "analyst/strategy.h"

#include <bit>
#include <cstdint>

namespace karven::analyst {
namespace {

constexpr int kFraction = 16;  // fixed point: costs in units of 2^-16 of the current cost
constexpr int64_t kOne = int64_t{1} << kFraction;

// log2(n) in fixed point, by integers alone, so that every machine makes the same choices.
int64_t log2_fixed(uint64_t n) {
    if (n <= 1) return 0;
    const int whole = 63 - std::countl_zero(n);
    // The mantissa n / 2^whole in [1, 2), with 31 fraction bits; each squaring reads off the
    // next bit of its logarithm.
    uint64_t m = whole >= 31 ? n >> (whole - 31) : n << (31 - whole);
    int64_t result = static_cast<int64_t>(whole) << kFraction;
    for (int bit = kFraction - 1; bit >= 0; --bit) {
        m = (m * m) >> 31;
        if (m >= uint64_t{2} << 31) {
            m >>= 1;
            result += int64_t{1} << bit;
        }
    }
    return result;
}

// What is left to pay, in units of the current cost, once n placements agree with what is
// known: measured over played games, close to 0.45 of a bearing for every bit still unknown
// (nothing once one placement is left: the finds are free).
int64_t rest_estimate(uint64_t n) { return log2_fixed(n) * 45 / 100; }

// The expected cost of a fix on cell and of the rest after it, times P. A bearing of 0 doubles
// the cost of this fix and of all that follow.
int64_t expected_cost(const Analysis& analysis, int cell) {
    const auto& o = analysis.outcomes[cell];
    int64_t value = static_cast<int64_t>(o[kTransmitterThere]) * rest_estimate(o[kTransmitterThere]);
    value += static_cast<int64_t>(o[0]) * 2 * (kOne + rest_estimate(o[0]));
    for (int k = 1; k <= kTransmitters; ++k) value += static_cast<int64_t>(o[k]) * (kOne + rest_estimate(o[k]));
    return value;
}

}  // namespace

CellSet open_cells(const Position& position) {
    CellSet open;
    for (int cell = 0; cell < kCells; ++cell) open.add(cell);
    for (int cell : position.found) open.remove(cell);
    for (const Bearing& b : position.bearings) open.remove(b.cell);
    return open;
}

int obvious_choice(const Position& position, const Analysis& analysis) {
    const CellSet open = open_cells(position);
    int best = -1;
    for (int cell = 0; cell < kCells; ++cell) {
        if (open.has(cell) && (best < 0 || analysis.here[cell] > analysis.here[best])) best = cell;
    }
    return best < 0 ? 0 : best;
}

int analyst_choice(const Position& position, const Analysis& analysis) {
    const CellSet open = open_cells(position);
    int best = -1;
    int64_t best_cost = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!open.has(cell)) continue;
        // A sure find costs nothing and changes nothing else: take it at once.
        if (analysis.placements != 0 && analysis.here[cell] == analysis.placements) return cell;
        const int64_t cost = expected_cost(analysis, cell);
        if (best < 0 || cost < best_cost) {
            best = cell;
            best_cost = cost;
        }
    }
    return best < 0 ? 0 : best;
}

int analyst_choice(const Position& position) { return analyst_choice(position, analyse(position)); }

}  // namespace karven::analyst
