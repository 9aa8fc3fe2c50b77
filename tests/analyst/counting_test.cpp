// The counting against a plain enumeration of all 25,621,596 placements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyst/counting.h"
#include "tests/support/enumerated_placements.h"

namespace karven::analyst {
namespace {

// Cells by code: 35 is row 3, column 5.
Position position(std::vector<std::pair<int, int>> bearings, std::vector<int> found) {
    // Both lists are filled exactly as given, so repeated or contradictory bearings reach the
    // analysis unfiltered.
    Position p;
    for (auto [code, count] : bearings) p.bearings.push_back({cell_of_code(code), count});
    for (int code : found) p.found.push_back(cell_of_code(code));
    return p;
}

// A differing total ends this helper alone, before it reports all 81 cells; the caller goes on to
// its next case.
void expect_same(const Analysis& got, const Analysis& want) {
    ASSERT_EQ(got.placements, want.placements);
    for (int cell = 0; cell < kCells; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell_code(cell)));
        EXPECT_EQ(got.here[cell], want.here[cell]);
        EXPECT_EQ(got.outcomes[cell], want.outcomes[cell]);
    }
}

struct Case {
    const char* name;
    Position position;
    bool impossible;
};

// The noon field: Transmitters on 41, 31, 13, 94 and 32.
TEST(Counting, AgreesWithEveryPlacementEnumerated) {
    // Lines are row, column and both diagonals: from 12 the noon field shows 13 and 32, hence the
    // count 2. In the last case the lines of 11, 99 and 19 meet only in 55 and 91, too few for
    // five Transmitters.
    const Case cases[] = {
        {"a bearing of 0 in the middle", position({{55, 0}}, {}), false},
        {"a bearing of 5 in a corner", position({{11, 5}}, {}), false},
        {"two bearings", position({{12, 2}, {25, 0}}, {}), false},
        {"three bearings", position({{12, 2}, {25, 0}, {15, 1}}, {}), false},
        {"bearings and a find", position({{57, 1}, {24, 2}, {11, 3}}, {13}), false},
        {"a bearing taken twice", position({{21, 3}, {21, 3}, {55, 0}}, {}), false},
        {"finds and a zero", position({{55, 0}}, {13, 31}), false},
        {"finds only", position({}, {13, 41, 94}), false},
        {"all five found", position({{12, 2}}, {13, 41, 94, 31, 32}), false},
        {"two counts for one cell", position({{55, 0}, {55, 1}}, {}), true},
        {"a bearing on a found cell", position({{13, 2}}, {13}), true},
        {"a find in line beyond the count", position({{11, 0}}, {22}), true},
        {"a count beyond five", position({{11, 6}}, {}), true},
        {"six found", position({}, {11, 12, 13, 14, 15, 16}), true},
        {"lines that share too few cells", position({{11, 5}, {99, 5}, {19, 5}}, {}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Analysis got = analyse(c.position);
        // The flag is set by hand, so this check does not depend on the enumeration.
        EXPECT_EQ(got.placements == 0, c.impossible);
        // Six found cells cannot be enumerated as five; that answer is all zeros.
        expect_same(got, c.position.found.size() > kTransmitters ? Analysis{} : enumerate_placements(c.position));
    }
}

// Nothing known: every placement counts, and a fix's count is how many of the five stand among
// the cells in line with it.
TEST(Counting, WithNothingKnownEveryPlacementAgrees) {
    // Needs n >= k, since the subtraction is unsigned. After step i, c is the binomial of n - k +
    // i over i, so each division is exact: for 5 over 2, c goes 1, 4, 10.
    const auto binomial = [](uint64_t n, uint64_t k) {
        uint64_t c = 1;
        for (uint64_t i = 1; i <= k; ++i) c = c * (n - k + i) / i;
        return c;
    };
    const Analysis got = analyse({});
    EXPECT_EQ(got.placements, 25'621'596u);
    for (int cell = 0; cell < kCells; ++cell) {
        const uint64_t lines = lines_through(cell).size();
        // With one Transmitter fixed on this cell, the other four choose among the remaining 80.
        EXPECT_EQ(got.here[cell], binomial(80, 4));
        // A bearing leaves its own cell empty: k stand on the lines, 5 - k on the other cells.
        // From corner 11 that splits 80 into 24 and 56. Over all k the products sum to 24,040,016,
        // which with the 1,581,580 of here makes the full total.
        for (uint64_t k = 0; k <= 5; ++k)
            EXPECT_EQ(got.outcomes[cell][k], binomial(lines, k) * binomial(80 - lines, 5 - k));
    }
}

}  // namespace
}  // namespace karven::analyst
