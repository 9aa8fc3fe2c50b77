#include "analyst/strategy.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "analyst/end_game.h"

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
// What is left to pay, in units of the current cost, once n placements agree with what is
// known: measured over played games, close to 0.45 of a bearing for every bit still unknown
// (nothing once one placement is left: the finds are free).
int64_t rest_estimate(uint64_t n) { return log2_fixed(n) * 45 / 100; }

// The cells the one-step estimate ranks best, looked at two fixes deep: fewer once so many
// bearings are taken that each counting after one more takes milliseconds.
constexpr size_t kCandidates = 3;
constexpr size_t kCandidatesLate = 2;
constexpr size_t kLateBearings = 5;
// Up to this many placements the rest of the game is searched exactly.
constexpr uint64_t kExactPlacements = 32;

// The expected cost of a fix on cell and of the rest after it, times P. A bearing of 0 doubles
// the cost of this fix and of all that follow.
int64_t expected_cost(const Analysis& analysis, int cell) {
    const auto& o = analysis.outcomes[cell];
    int64_t value = static_cast<int64_t>(o[kTransmitterThere]) * rest_estimate(o[kTransmitterThere]);
    value += static_cast<int64_t>(o[0]) * 2 * (kOne + rest_estimate(o[0]));
    for (int k = 1; k <= kTransmitters; ++k) value += static_cast<int64_t>(o[k]) * (kOne + rest_estimate(o[k]));
    return value;
}

// The least expected cost, times P, of one more fix (a sure find teaches nothing and is
// left out) and the estimate after it; nothing once one placement is left.
int64_t one_step_value(const Position& position, const Analysis& analysis) {
    if (analysis.placements <= 1) return 0;
    const CellSet open = open_cells(position);
    int64_t best = -1;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!open.has(cell) || analysis.here[cell] == analysis.placements) continue;
        const int64_t cost = expected_cost(analysis, cell);
        if (best < 0 || cost < best) best = cost;
    }
    return best < 0 ? 0 : best;
}

void add_fix(Position& position, int cell, int outcome) {
    if (outcome == kTransmitterThere) {
        position.found.push_back(cell);
    } else {
        position.bearings.push_back({cell, outcome});
    }
}

// The candidate whose fix, and the best fix after each of its outcomes, cost least in
// expectation, the estimate taking over after that; ties to the lowest cell.
int two_step_choice(const Position& position, const Analysis& analysis, const std::vector<int>& candidates) {
    int best = candidates[0];
    int64_t best_cost = -1;
    for (int cell : candidates) {
        int64_t total = 0;  // times P, in units of 2^-16 of the current cost: below 2^46
        for (int o = 0; o < kOutcomes; ++o) {
            const uint64_t n = analysis.outcomes[cell][o];
            if (n == 0) continue;
            Position next = position;
            add_fix(next, cell, o);
            const int64_t times = o == 0 ? 2 : 1;
            const int64_t charged = o == kTransmitterThere ? 0 : times * kOne;
            total += static_cast<int64_t>(n) * charged + times * one_step_value(next, analyse(next));
        }
        if (best_cost < 0 || total < best_cost || (total == best_cost && cell < best)) {
            best_cost = total;
            best = cell;
        }
    }
    return best;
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
    std::vector<std::pair<int64_t, int>> costs;  // by the one-step estimate
    for (int cell = 0; cell < kCells; ++cell) {
        if (!open.has(cell)) continue;
        // A sure find costs nothing and changes nothing else: take it at once.
        if (analysis.placements != 0 && analysis.here[cell] == analysis.placements) return cell;
        costs.emplace_back(expected_cost(analysis, cell), cell);
    }
    if (costs.empty()) return 0;
    const size_t keep =
        std::min(position.bearings.size() >= kLateBearings ? kCandidatesLate : kCandidates, costs.size());
    std::partial_sort(costs.begin(), costs.begin() + static_cast<std::ptrdiff_t>(keep), costs.end());
    if (keep < 2 || analysis.placements < 2) return costs[0].second;
    if (analysis.placements <= kExactPlacements) {
        const int exact = end_game_choice(position, analysis);
        if (exact >= 0) return exact;
    }
    std::vector<int> candidates(keep);
    for (size_t i = 0; i < keep; ++i) candidates[i] = costs[i].second;
    return two_step_choice(position, analysis, candidates);
}

int analyst_choice(const Position& position) { return analyst_choice(position, analyse(position)); }

}  // namespace karven::analyst
