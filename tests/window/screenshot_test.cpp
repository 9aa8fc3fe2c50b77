/*
 * Checks the arithmetic behind a screenshot: scale_rgb resizes packed RGB bytes, and
 * screenshot_size picks the picture's size from the width shown. Both are called with plain
 * numbers, without a window. The scaling cases build their small pictures from numbered pixels, so
 * a wrong pixel in the result can be told by its number.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace karven::sdl {
namespace {

// An RGB picture whose pixel i is (i, i + 100, 200 - i), so that every pixel is told apart.
std::vector<uint8_t> picture(const std::vector<int>& pixels) {
    std::vector<uint8_t> rgb;
    for (const int i : pixels) {
        rgb.push_back(static_cast<uint8_t>(i));
        // An i above 155 would wrap here, as the sum no longer fits in a byte.
        rgb.push_back(static_cast<uint8_t>(i + 100));
        rgb.push_back(static_cast<uint8_t>(200 - i));
    }
    return rgb;
}

TEST(Screenshot, ScalingTakesTheNearestPixelAtOrBeforeEachPosition) {
    struct Case {
        const char* what;
        std::vector<uint8_t> rgb;
        int width, height, out_w, out_h;
        std::vector<uint8_t> expected;
    };
    // Output column x shows input column x * width / out_w, rounded down: from 2 across to 5 that
    // is 0, 0, 0, 1, 1. A bad input still gives black of the wanted size, 2 x 1 x 3 = 6 bytes. A
    // wanted size that is not positive gives no bytes, even -3 x -2, whose product is a positive
    // 6.
    const std::vector<Case> cases = {
        {"the same size", picture({1, 2, 3, 4}), 2, 2, 2, 2, picture({1, 2, 3, 4})},
        {"twice each way", picture({1, 2, 3, 4}), 2, 2, 4, 4,
         picture({1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4})},
        {"half each way", picture({1, 2, 3, 4, 5, 6, 7, 8}), 4, 2, 2, 1, picture({1, 3})},
        {"three across to two", picture({1, 2, 3}), 3, 1, 2, 1, picture({1, 2})},
        {"across only", picture({1, 2}), 2, 1, 5, 1, picture({1, 1, 1, 2, 2})},
        {"one pixel to many", picture({9}), 1, 1, 2, 3, picture({9, 9, 9, 9, 9, 9})},
        {"640 x 350 to 1 x 1", std::vector<uint8_t>(640 * 350 * 3, 7), 640, 350, 1, 1, {7, 7, 7}},
        {"too few pixels give black", picture({1, 2, 3}), 2, 2, 2, 1, std::vector<uint8_t>(6, 0)},
        {"no picture gives black", {}, 0, 0, 1, 2, std::vector<uint8_t>(6, 0)},
        {"a negative size gives black", picture({1, 2}), -2, 1, 2, 1, std::vector<uint8_t>(6, 0)},
        {"nothing wanted", picture({1, 2}), 2, 1, 0, 0, {}},
        {"a negative size wanted", picture({1, 2}), 2, 1, -3, 2, {}},
        {"a negative size wanted both ways", picture({1, 2}), 2, 1, -3, -2, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(scale_rgb(c.rgb, c.width, c.height, c.out_w, c.out_h), c.expected) << c.what;
}

// However large the window, a screenshot stays a picture of a few megabytes.
TEST(Screenshot, SizeFollowsTheWindowWithinItsBounds) {
    // The width is held between 1280 and 2560 and may drop a few pixels on the way, as 1922 gives
    // 1920; the height is three quarters of it, 1920 * 3 / 4 = 1440.
    const struct {
        int shown_width;
        int width;
        int height;
    } cases[] = {
        {0, 1280, 960},     {640, 1280, 960},   {1283, 1280, 960},   {1922, 1920, 1440},
        {2560, 2560, 1920}, {2563, 2560, 1920}, {30000, 2560, 1920}, {-5, 1280, 960},
    };
    for (const auto& c : cases) {
        const ScreenshotSize size = screenshot_size(c.shown_width);
        EXPECT_EQ(size.width, c.width) << c.shown_width;
        EXPECT_EQ(size.height, c.height) << c.shown_width;
    }
}

}  // namespace
}  // namespace karven::sdl
