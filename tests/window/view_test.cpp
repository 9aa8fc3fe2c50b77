/*
 * Checks the arithmetic that places a 4:3 picture in a window: letterbox gives the largest fit,
 * largest_scale the biggest whole multiple of 640 x 480, and whole_letterbox the fit kept to such
 * multiples. Sizes go in as numbers and a rectangle or a scale comes out, so no window is opened.
 */
#include "platform/sdl/view.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace karven::sdl {
namespace {

TEST(View, TheLetterboxIsTheLargestCentredFourByThree) {
    struct Case {
        int window_w, window_h;
        Rect expected;
    };
    // At 641 x 481 the width decides: 641 * 3 / 4 rounds down to 480, and the one row left over
    // goes below. INT_MAX * 3 does not fit in an int, so the huge windows catch a product worked
    // out in one. A side of zero or less gives Rect{}.
    const std::vector<Case> cases = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 480, {320, 0, 640, 480}},  // bars left and right
        {640, 960, {0, 240, 640, 480}},   // bars above and below
        {1001, 480, {180, 0, 640, 480}},  // an odd bar's extra pixel goes right
        {1920, 1080, {240, 0, 1440, 1080}},
        {1000, 1000, {0, 125, 1000, 750}},
        {641, 481, {0, 0, 641, 480}},  // sizes round down
        {3, 2, {0, 0, 2, 2}},
        {INT_MAX, INT_MAX, {0, 268435456, INT_MAX, 1610612735}},
        {INT_MAX, 1000, {1073741157, 0, 1333, 1000}},
        {0, 480, {}},
        {640, 0, {}},
        {-640, 480, {}},
        {INT_MIN, INT_MIN, {}},
    };
    for (const Case& c : cases) {
        const Rect r = letterbox(c.window_w, c.window_h);
        EXPECT_EQ(r.x, c.expected.x) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(r.y, c.expected.y) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(r.w, c.expected.w) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(r.h, c.expected.h) << c.window_w << " x " << c.window_h;
    }
}

TEST(View, TheLargestScaleIsTheBiggestWhole640x480ThatFitsAndAtLeastOne) {
    struct Case {
        int area_w, area_h;
        int scale;
    };
    // The tighter side decides: 1920 / 640 is 3 but 1080 / 480 is 2, so the scale is 2. Areas too
    // small, empty or negative still give 1.
    const std::vector<Case> cases = {
        {640, 480, 1},  {1279, 959, 1}, {1280, 960, 2}, {1920, 1080, 2},  {3840, 2160, 4},
        {5000, 480, 1}, {639, 4000, 1}, {0, 0, 1},      {-1280, -960, 1}, {INT_MAX, INT_MAX, INT_MAX / 640},
    };
    for (const Case& c : cases) EXPECT_EQ(largest_scale(c.area_w, c.area_h), c.scale) << c.area_w << " x " << c.area_h;
}

TEST(View, IntegerScalingTakesTheLargestWholeMultipleCentred) {
    struct Case {
        int window_w, window_h;
        Rect expected;
    };
    // At 2x, 1920 x 1080 leaves 640 columns and 120 rows, halved to 320 and 60. A scale of 1 would
    // not fit in 600 x 400, so there the plain letterbox is expected, 400 * 4 / 3 = 533 wide.
    const std::vector<Case> cases = {
        {640, 480, {0, 0, 640, 480}},
        {1920, 1080, {320, 60, 1280, 960}},  // full screen: 2x, not 2.25x
        {2560, 1440, {320, 0, 1920, 1440}},
        {1279, 959, {319, 239, 640, 480}},
        {1280, 2000, {0, 520, 1280, 960}},
        {600, 400, {33, 0, 533, 400}},  // smaller than one multiple: as large as it goes
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        const Rect r = whole_letterbox(c.window_w, c.window_h);
        EXPECT_EQ(r.x, c.expected.x) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(r.y, c.expected.y) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(r.w, c.expected.w) << c.window_w << " x " << c.window_h;
        EXPECT_EQ(r.h, c.expected.h) << c.window_w << " x " << c.window_h;
    }
}

}  // namespace
}  // namespace karven::sdl
