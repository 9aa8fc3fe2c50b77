#include "analyst/end_game.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace karven::analyst {
namespace {

using Placement = CellSet;

// Every placement that agrees with position, found by splitting it by the outcomes of fixes
// until one placement is left. Each part is counted again, so the list is exact.
void list_placements(Position& position, const Analysis& analysis, std::vector<Placement>& out) {
    if (analysis.placements == 0) return;
    if (analysis.placements == 1) {
        Placement p;
        for (int cell = 0; cell < kCells; ++cell) {
            if (analysis.here[cell] != 0) p.add(cell);
        }
        out.push_back(p);
        return;
    }
    int split = 0;
    while (analysis.here[split] == 0 || analysis.here[split] == analysis.placements) ++split;
    // Split on a cell that some placements hold and others do not: a find, or a bearing.
    position.found.push_back(split);
    list_placements(position, analyse(position), out);
    position.found.pop_back();
    for (int count = 0; count <= kTransmitters; ++count) {
        if (analysis.outcomes[split][count] == 0) continue;
        position.bearings.push_back({split, count});
        list_placements(position, analyse(position), out);
        position.bearings.pop_back();
    }
}

constexpr int64_t kStepBudget = 400'000;  // parts looked at, at most, in one search

class Search {
public:
    Search(const std::vector<Placement>& placements, const CellSet& open) {
        for (int cell = 0; cell < kCells; ++cell) {
            if (!open.has(cell)) continue;
            std::array<uint8_t, 64> outcome{};
            for (std::size_t i = 0; i < placements.size(); ++i) {
                const Placement& p = placements[i];
                outcome[i] = p.has(cell) ? kTransmitterThere : static_cast<uint8_t>((p & lines_through(cell)).size());
            }
            cells_.push_back(cell);
            outcomes_.push_back(outcome);
        }
    }

    // The least total, over the placements in mask, of the points paid from here on (in units of
    // the current cost), and the fix that gives it in best. -1 once the budget is spent.
    int64_t least(uint64_t mask, int* best) {
        if (std::popcount(mask) <= 1) return 0;
        if (best == nullptr) {
            const auto known = memo_.find(mask);
            if (known != memo_.end()) return known->second;
        }
        int64_t least_total = -1;
        for (std::size_t c = 0; c < cells_.size(); ++c) {
            std::array<uint64_t, kOutcomes> parts{};
            for (uint64_t bits = mask; bits != 0; bits &= bits - 1) {
                parts[outcomes_[c][std::countr_zero(bits)]] |= bits & -bits;
            }
            if (parts[outcomes_[c][std::countr_zero(mask)]] == mask) continue;  // tells nothing
            if ((steps_ += kOutcomes) > kStepBudget) return -1;
            int64_t total = 0;
            for (int o = 0; o < kOutcomes && (least_total < 0 || total < least_total); ++o) {
                if (parts[o] == 0) continue;
                const int64_t times = o == 0 ? 2 : 1;
                if (o != kTransmitterThere) total += times * std::popcount(parts[o]);
                const int64_t rest = least(parts[o], nullptr);
                if (rest < 0) return -1;
                total += times * rest;
            }
            if (least_total < 0 || total < least_total) {
                least_total = total;
                if (best != nullptr) *best = cells_[c];
            }
        }
        memo_.emplace(mask, least_total);
        return least_total;
    }

private:
    std::vector<int> cells_;
    std::vector<std::array<uint8_t, 64>> outcomes_;
    std::unordered_map<uint64_t, int64_t> memo_;
    int64_t steps_ = 0;
};

}  // namespace

int end_game_choice(const Position& position, const Analysis& analysis) {
    if (analysis.placements < 2 || analysis.placements > kEndGamePlacements) return -1;
    std::vector<Placement> placements;
    Position splitting = position;
    list_placements(splitting, analysis, placements);
    CellSet open;
    for (int cell = 0; cell < kCells; ++cell) open.add(cell);
    for (int cell : position.found) open.remove(cell);
    for (const Bearing& b : position.bearings) open.remove(b.cell);
    Search search(placements, open);
    const uint64_t all = placements.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << placements.size()) - 1;
    int best = -1;
    return search.least(all, &best) < 0 ? -1 : best;
}

}  // namespace karven::analyst
