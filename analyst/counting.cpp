#include "analyst/counting.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace karven::analyst {
namespace {

// C(n, k) for the n <= 81 and k <= 5 the counting meets.
uint64_t binomial(int n, int k) {
    static const auto table = [] {
        std::array<std::array<uint64_t, kTransmitters + 1>, kCells + 1> c{};
        for (int m = 0; m <= kCells; ++m) {
            c[m][0] = 1;
            for (int j = 1; j <= kTransmitters; ++j) c[m][j] = m == 0 ? 0 : c[m - 1][j - 1] + c[m - 1][j];
        }
        return c;
    }();
    if (k < 0 || k > kTransmitters || n < k) return 0;
    return table[n][k];
}

// Cells on the same lines of the same bearings are interchangeable: the counting places a number
// of Transmitters in each such group, and any cells of the group may hold them.
struct Group {
    CellSet cells;
    CellSet bearings;  // the bearings (indices into Counter::cells_of_bearings) it lies in line with
    int size = 0;
};

class Counter {
public:
    explicit Counter(Analysis& result) : result_(result) {}

    // False when the position contradicts itself before any counting.
    bool set_up(const Position& position);
    void count();

private:
    void order_groups();
    void place(int index, int left);
    void add_placements();

    Analysis& result_;
    CellSet found_;
    bool impossible_ = false;
    int left_ = 0;  // Transmitters not yet found
    std::array<int, kCells> found_in_line_{};
    std::vector<int> bearing_cells_;
    std::vector<int> remaining_;  // per bearing still in play: Transmitters its lines still need
    std::vector<Group> groups_;
    std::vector<std::vector<int>> closing_;               // per group: the bearings whose last group it is
    std::vector<int> room_after_;                         // cells in the groups from this one on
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
    for (int cell = 0; cell < kCells; ++cell) {
        if (bearing_count[cell] < 0) continue;
        const int need = bearing_count[cell] - found_in_line_[cell];
        if (need < 0) return false;
        if (need == 0) {
            for (int i = 0; i < 2; ++i) open.words[i] &= ~lines_through(cell).words[i];
        } else {
            bearing_cells_.push_back(cell);
            remaining_.push_back(need);
        }
    }

    group_of_.fill(-1);
    for (int cell = 0; cell < kCells; ++cell) {
        if (!open.has(cell)) continue;
        CellSet sees;
        for (size_t b = 0; b < bearing_cells_.size(); ++b) {
            if (lines_through(bearing_cells_[b]).has(cell)) sees.add(static_cast<int>(b));
        }
        auto same = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.bearings == sees; });
        if (same == groups_.end()) same = groups_.insert(groups_.end(), Group{{}, sees, 0});
        same->cells.add(cell);
        ++same->size;
    }
    order_groups();
    return true;
}

// Groups of the bearings that have the fewest come first, so each bearing's count is checked as
// soon as its last group is placed; the groups in line with no bearing go last.
void Counter::order_groups() {
    const int bearings = static_cast<int>(bearing_cells_.size());
    std::vector<int> touching(bearings, 0);
    for (const Group& g : groups_) {
        for (int b = 0; b < bearings; ++b) touching[b] += g.bearings.has(b);
    }
    std::vector<int> by_groups(bearings);
    for (int b = 0; b < bearings; ++b) by_groups[b] = b;
    std::stable_sort(by_groups.begin(), by_groups.end(), [&](int a, int b) { return touching[a] < touching[b]; });

    std::vector<Group> ordered;
    std::vector<bool> taken(groups_.size(), false);
    for (int b : by_groups) {
        for (size_t g = 0; g < groups_.size(); ++g) {
            if (!taken[g] && groups_[g].bearings.has(b)) {
                taken[g] = true;
                ordered.push_back(groups_[g]);
            }
        }
    }
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (!taken[g]) ordered.push_back(groups_[g]);
    }
    groups_ = std::move(ordered);

    const int count = static_cast<int>(groups_.size());
    closing_.assign(count, {});
    std::vector<int> last(bearings, -1);
    for (int g = 0; g < count; ++g) {
        for (int b = 0; b < bearings; ++b) {
            if (groups_[g].bearings.has(b)) last[b] = g;
        }
    }
    for (int b = 0; b < bearings; ++b) {
        if (last[b] < 0) {
            impossible_ = true;  // a bearing still needs Transmitters where none may stand
            return;
        }
        closing_[last[b]].push_back(b);
    }
    room_after_.assign(count + 1, 0);
    for (int g = count - 1; g >= 0; --g) room_after_[g] = room_after_[g + 1] + groups_[g].size;
    in_line_count_.resize(count);
    for (int g = 0; g < count; ++g) {
        for (int cell = 0; cell < kCells; ++cell) {
            in_line_count_[g][cell] = (groups_[g].cells & lines_through(cell)).size();
            if (groups_[g].cells.has(cell)) group_of_[cell] = g;
        }
    }
    placed_.assign(count, 0);
}

void Counter::count() {
    if (impossible_) return;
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
    for (size_t b = 0; b < remaining_.size(); ++b) {
        if (group.bearings.has(static_cast<int>(b))) most = std::min(most, remaining_[b]);
    }
    for (int t = 0; t <= most; ++t) {
        bool closed = true;  // the bearings that end here get exactly what they still need
        for (int b : closing_[index]) closed = closed && remaining_[b] == t;
        if (closed) {
            placed_[index] = t;
            for (size_t b = 0; b < remaining_.size(); ++b) {
                if (group.bearings.has(static_cast<int>(b))) remaining_[b] -= t;
            }
            place(index + 1, left - t);
            for (size_t b = 0; b < remaining_.size(); ++b) {
                if (group.bearings.has(static_cast<int>(b))) remaining_[b] += t;
            }
        }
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
        ways *= binomial(groups_[g].size, placed_[g]);
    }
    result_.placements += ways;

    for (int i = 0; i < holding_count; ++i) {
        const auto [g, t] = holding[i];
        const Group& group = groups_[g];
        const uint64_t per_cell = ways / binomial(group.size, t) * binomial(group.size - 1, t - 1);
        for (int w = 0; w < 2; ++w) {
            for (uint64_t bits = group.cells.words[w]; bits != 0; bits &= bits - 1) {
                const int cell = 64 * w + std::countr_zero(bits);
                result_.here[cell] += per_cell;
                result_.outcomes[cell][kTransmitterThere] += per_cell;
            }
        }
    }

    // A fix on a cell with no Transmitter counts those in line: in each holding group, j of its t
    // on the cell's lines and the rest elsewhere in the group (the cell itself left empty).
    for (int cell = 0; cell < kCells; ++cell) {
        if (found_.has(cell)) continue;
        std::array<uint64_t, kTransmitters + 1> counts{};
        counts[0] = 1;
        int degree = 0;
        for (int i = 0; i < holding_count; ++i) {
            const auto [g, t] = holding[i];
            const int on_lines = in_line_count_[g][cell];
            const int elsewhere = groups_[g].size - on_lines - (group_of_[cell] == g);
            std::array<uint64_t, kTransmitters + 1> next{};
            for (int a = 0; a <= degree; ++a) {
                if (counts[a] == 0) continue;
                for (int j = 0; j <= t && j <= on_lines; ++j) {
                    next[a + j] += counts[a] * binomial(on_lines, j) * binomial(elsewhere, t - j);
                }
            }
            counts = next;
            degree += t;
        }
        const int shift = found_in_line_[cell];
        for (int k = 0; k + shift <= kTransmitters && k <= degree; ++k) result_.outcomes[cell][k + shift] += counts[k];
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
