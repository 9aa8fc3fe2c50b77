// Hints over the picture: a tinted cell changes its own pixels only, each step to its colour; the
// outline stands just outside its cell; whatever falls outside the picture is left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/kit/hints.h"

namespace karven {
namespace {

constexpr int kWidth = 20;
constexpr int kHeight = 10;

std::vector<uint8_t> grey() { return std::vector<uint8_t>(kWidth * kHeight * 3, 100); }

int distance(const std::vector<uint8_t>& rgb, int x, int y) {
    int d = 0;
    for (int i = 0; i < 3; ++i) d += std::abs(rgb[(y * kWidth + x) * 3 + i] - 100);
    return d;
}

TEST(Hints, TintInsideEachCellByStepAndOutlineAround) {
    std::vector<uint8_t> rgb = grey();
    Hints hints;
    hints.cells = {{2, 2, 3, 3, 1}, {8, 2, 3, 3, 5}, {14, 2, 3, 3, 0}};
    hints.outlined = 2;
    draw_hints(rgb, kWidth, kHeight, hints);
    EXPECT_GT(distance(rgb, 3, 3), 0);
    EXPECT_GT(distance(rgb, 9, 3), 0);
    EXPECT_NE(rgb[(3 * kWidth + 3) * 3 + 1], rgb[(3 * kWidth + 9) * 3 + 1]) << "each step its own colour";
    EXPECT_EQ(distance(rgb, 1, 3), 0) << "beside a cell";
    EXPECT_EQ(distance(rgb, 15, 3), 0) << "step 0 and inside the outline";
    EXPECT_GT(distance(rgb, 13, 3), 0) << "the outline, left of its cell";
    EXPECT_GT(distance(rgb, 17, 5), 0) << "the outline, right of its cell";
    EXPECT_EQ(distance(rgb, 19, 9), 0);
}

TEST(Hints, CellsBeyondThePictureAreClipped) {
    std::vector<uint8_t> rgb = grey();
    Hints hints;
    hints.cells = {{-5, -5, 8, 8, 3}, {18, 8, 10, 10, 4}, {100, 100, 3, 3, 2}};
    hints.outlined = 1;
    draw_hints(rgb, kWidth, kHeight, hints);
    EXPECT_GT(distance(rgb, 0, 0), 0);
    EXPECT_GT(distance(rgb, 19, 9), 0);
    EXPECT_EQ(distance(rgb, 10, 5), 0);
    hints.outlined = 7;  // no such cell: nothing outlined
    std::vector<uint8_t> small(3, 100);
    draw_hints(small, kWidth, kHeight, hints);  // a picture too small is left alone
    EXPECT_EQ(small, std::vector<uint8_t>(3, 100));
}

}  // namespace
}  // namespace karven
