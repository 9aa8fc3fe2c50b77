#include "analyst/counting.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

namespace karven::analyst {
namespace {

// C(n, k) for the n <= 81 and k <= 5 the counting meets.
using BinomialTable = std::array<std::array<uint64_t, kTransmitters + 1>, kCells + 1>;
constexpr BinomialTable kBinomial = [] {
    BinomialTable c{};
    for (int m = 0; m <= kCells; ++m) {
        c[m][0] = 1;
        for (int j = 1; j <= kTransmitters; ++j) c[m][j] = m == 0 ? 0 : c[m - 1][j - 1] + c[m - 1][j];
    }
    return c;
}();

// Cells in line with the same bearings are interchangeable: the counting puts a number of
// Transmitters in each such group, and any cells of the group may hold them.
struct Group {
    CellSet cells;
    CellSet bearings;          // the bearings (indices into Counter::need_) it lies in line with
    std::vector<int> in_line;  // the same, as a list
    int size = 0;
};

class Counter {
public:
    explicit Counter(Analysis& result) : result_(result) {}

    // False when the position contradicts itself before any counting.
    bool set_up(const Position& position);
    void count();

private:
    void make_groups(CellSet open, const std::vector<int>& bearing_cells);
    void order_groups();
    void place(int index, int left);
    void add_placements();

    Analysis& result_;
    CellSet found_;
    int left_ = 0;  // Transmitters not yet found
    std::array<int, kCells> found_in_line_{};
    std::vector<int> need_;  // per bearing still open: the Transmitters its lines still need
    std::vector<Group> groups_;
    std::vector<int> room_after_;                         // per group: cells in it and the groups after it
    std::vector<std::vector<int>> room_for_;              // the same, per bearing, of the groups in line with it
    std::vector<int> most_in_line_after_;                 // the most bearings one of those groups is in line with
    std::array<int, kCells> group_of_{};                  // -1 for a cell in no group
    std::vector<std::array<int, kCells>> in_line_count_;  // per group: its cells in line with each cell
    std::vector<int> placed_;
};

bool Counter::set_up(const Position& position) {
    std::array<int, kCells> bearing_count;
    bearing_count.fill(-1);
    for (int cell : position.found) {
        if (cell < 0 || cell >= kCells) return false;
        found_.add(cell);
    }
    for (const Bearing& b : position.bearings) {
        if (b.cell < 0 || b.cell >= kCells || b.count < 0 || b.count > kTransmitters) return false;
        if (found_.has(b.cell)) return false;
        if (bearing_count[b.cell] >= 0 && bearing_count[b.cell] != b.count) return false;
        bearing_count[b.cell] = b.count;
    }
    const int found = found_.size();
    if (found > kTransmitters) return false;
    left_ = kTransmitters - found;

    CellSet open;  // the cells that may still hold a Transmitter
    for (int cell = 0; cell < kCells; ++cell) {
        found_in_line_[cell] = (lines_through(cell) & found_).size();
        if (!found_.has(cell) && bearing_count[cell] < 0) open.add(cell);
    }
    std::vector<int> bearing_cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (bearing_count[cell] < 0) continue;
        const int need = bearing_count[cell] - found_in_line_[cell];
        if (need < 0) return false;
        if (need == 0) {  // its lines hold no Transmitter beyond those found
            for (int i = 0; i < 2; ++i) open.words[i] &= ~lines_through(cell).words[i];
        } else {
            bearing_cells.push_back(cell);
            need_.push_back(need);
        }
    }
    make_groups(open, bearing_cells);
    for (size_t b = 0; b < need_.size(); ++b) {
        if (room_for_[0][b] == 0) return false;  // its lines have no cell left that may hold one
    }
    return true;
}

void Counter::make_groups(CellSet open, const std::vector<int>& bearing_cells) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (!open.has(cell)) continue;
        CellSet sees;
        for (size_t b = 0; b < bearing_cells.size(); ++b) {
            if (lines_through(bearing_cells[b]).has(cell)) sees.add(static_cast<int>(b));
        }
        auto same = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.bearings == sees; });
        if (same == groups_.end()) same = groups_.insert(groups_.end(), Group{{}, sees, {}, 0});
        same->cells.add(cell);
        ++same->size;
    }
    for (Group& g : groups_) {
        for (size_t b = 0; b < bearing_cells.size(); ++b) {
            if (g.bearings.has(static_cast<int>(b))) g.in_line.push_back(static_cast<int>(b));
        }
    }
    order_groups();

    const int count = static_cast<int>(groups_.size());
    const size_t bearings = need_.size();
    room_after_.assign(count + 1, 0);
    room_for_.assign(count + 1, std::vector<int>(bearings, 0));
    most_in_line_after_.assign(count + 1, 0);
    for (int g = count - 1; g >= 0; --g) {
        room_after_[g] = room_after_[g + 1] + groups_[g].size;
        room_for_[g] = room_for_[g + 1];
        for (int b : groups_[g].in_line) room_for_[g][b] += groups_[g].size;
        most_in_line_after_[g] = std::max(most_in_line_after_[g + 1], static_cast<int>(groups_[g].in_line.size()));
    }
    group_of_.fill(-1);
    in_line_count_.resize(count);
    for (int g = 0; g < count; ++g) {
        for (int cell = 0; cell < kCells; ++cell) {
            in_line_count_[g][cell] = (groups_[g].cells & lines_through(cell)).size();
            if (groups_[g].cells.has(cell)) group_of_[cell] = g;
        }
    }
    placed_.assign(count, 0);
}

// The groups in line with the most bearings first: a Transmitter there settles the most, and
// what the later groups can still give falls fastest, so hopeless spreads end early.
void Counter::order_groups() {
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const Group& a, const Group& b) { return a.in_line.size() > b.in_line.size(); });
}

void Counter::count() {
    place(0, left_);
    for (int cell = 0; cell < kCells; ++cell) {
        if (found_.has(cell)) {
            result_.here[cell] = result_.placements;
            result_.outcomes[cell][kTransmitterThere] = result_.placements;
        }
    }
}

void Counter::place(int index, int left) {
    if (left > room_after_[index]) return;
    if (index == static_cast<int>(groups_.size())) {
        add_placements();
        return;
    }
    const Group& group = groups_[index];
    int most = std::min(left, group.size);
    for (int b : group.in_line) most = std::min(most, need_[b]);
    const std::vector<int>& room = room_for_[index + 1];
    for (int t = 0; t <= most; ++t) {
        for (int b : group.in_line) need_[b] -= t;
        // What every bearing still needs must fit in the groups after this one and among the
        // Transmitters left, each of which serves at most so many bearings.
        const int rest = left - t;
        bool possible = true;
        int needed = 0;
        for (size_t b = 0; b < need_.size() && possible; ++b) {
            possible = need_[b] <= room[b] && need_[b] <= rest;
            needed += need_[b];
        }
        if (possible && needed <= rest * most_in_line_after_[index + 1]) {
            placed_[index] = t;
            place(index + 1, rest);
        }
        for (int b : group.in_line) need_[b] += t;
    }
    placed_[index] = 0;
}

// One way of spreading the Transmitters over the groups: it stands for the product of the
// binomials of its groups' placements.
void Counter::add_placements() {
    std::array<std::pair<int, int>, kTransmitters> holding;  // (group, Transmitters in it)
    int holding_count = 0;
    uint64_t ways = 1;
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (placed_[g] == 0) continue;
        holding[holding_count++] = {static_cast<int>(g), placed_[g]};
        ways *= kBinomial[groups_[g].size][placed_[g]];
    }
    result_.placements += ways;

    for (int i = 0; i < holding_count; ++i) {
        const auto [g, t] = holding[i];
        const Group& group = groups_[g];
        const uint64_t per_cell = ways / kBinomial[group.size][t] * kBinomial[group.size - 1][t - 1];
        for (int w = 0; w < 2; ++w) {
            for (uint64_t bits = group.cells.words[w]; bits != 0; bits &= bits - 1) {
                const int cell = 64 * w + std::countr_zero(bits);
                result_.here[cell] += per_cell;
                result_.outcomes[cell][kTransmitterThere] += per_cell;
            }
        }
    }

    // A fix on a cell with no Transmitter counts those in line: in each holding group, j of its t
    // on the cell's lines and the rest elsewhere in the group (the cell itself left empty). Each
    // cell's counts by the number in line, group by group.
    std::array<std::array<uint64_t, kTransmitters + 1>, kCells> counts;
    for (auto& c : counts) c = {1, 0, 0, 0, 0, 0};
    int degree = 0;
    for (int i = 0; i < holding_count; ++i) {
        const auto [g, t] = holding[i];
        const std::array<int, kCells>& on_lines = in_line_count_[g];
        const int size = groups_[g].size;
        for (int cell = 0; cell < kCells; ++cell) {
            const int on = on_lines[cell];
            const int elsewhere = size - on - (group_of_[cell] == g);
            std::array<uint64_t, kTransmitters + 1>& c = counts[cell];
            if (t == 1) {  // the common case, in place: the one Transmitter on the lines or elsewhere
                for (int a = degree; a >= 0; --a) {
                    c[a + 1] += c[a] * static_cast<uint64_t>(on);
                    c[a] *= static_cast<uint64_t>(elsewhere);
                }
            } else {
                std::array<uint64_t, kTransmitters + 1> next{};
                for (int j = 0; j <= t; ++j) {
                    const uint64_t ways_here = kBinomial[on][j] * kBinomial[elsewhere][t - j];
                    if (ways_here == 0) continue;
                    for (int a = 0; a <= degree; ++a) next[a + j] += c[a] * ways_here;
                }
                c = next;
            }
        }
        degree += t;
    }
    // found + left = 5, so every count stays within 0..5.
    for (int cell = 0; cell < kCells; ++cell) {
        if (found_.has(cell)) continue;
        uint64_t* outcome = result_.outcomes[cell].data() + found_in_line_[cell];
        for (int k = 0; k <= degree; ++k) outcome[k] += counts[cell][k];
    }
}

}  // namespace

Analysis analyse(const Position& position) {
    Analysis result;
    Counter counter(result);
    if (counter.set_up(position)) counter.count();
    return result;
}

}  // namespace karven::analyst
