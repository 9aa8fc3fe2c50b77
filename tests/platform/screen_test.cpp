/*
 * Checks a screen of colour attributes: its lines, boxes, circles, fills and blocks, and the pen,
 * colours, palette, modes, version and errors that go with them. Small cases compare the lit
 * pixels with sets written out by hand. Larger ones compare with reference walkers that visit the
 * pixels of a line or circle one by one, off the screen too, and are clipped by the test. The
 * later tests copy the framebuffer first, draw the expectation on the copy, let the screen draw,
 * and report the differences. Each test builds its own screens.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "tests/support/reference_drawing.h"

namespace karven {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel that is not the background.
Pixels lit(const Screen& screen) {
    // A pixel drawn with attribute 0 can't be told from one that was not drawn, so callers draw
    // with other attributes. Reading pixels leaves the pen alone, which lets callers check the pen
    // afterwards.
    Pixels out;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.get_pixel({x, y}) != 0) out.insert({x, y});
        }
    }
    return out;
}

// A cleared 640 x 350 screen, the starting point of most tests here. The mode must be set before
// drawing, as it fixes the size and clears the pixels.
Screen game_screen() {
    Screen screen;
    screen.set_mode(VideoMode::Graphics640x350);
    return screen;
}

// What the line rule plots on a screen of that size.
Pixels reference_line(Point a, Point b, uint16_t style, int width, int height) {
    // The walker also reports pixels off the screen, so they are dropped here; the test comes
    // before the casts, which then can't lose anything. A set forgets the order and repeats, so
    // this compares which pixels are lit, not how they were reached.
    Pixels out;
    reference::walk_line(a, b, style, [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < width && y < height) out.insert({int(x), int(y)});
    });
    return out;
}

// The line runs from its left end whichever point is given first, so a line and its reverse light
// the same pixels. The style mask is used from its highest bit, one bit per pixel, starting again
// after 16: 0xCCCC lights pixels 0, 1, 4 and 5 of eight, and 0x8001 lights 0, 15 and 16 of twenty.
// A steep line steps across early: from (0,0) to (1,3), row 1 is already at x 1.
TEST(ScreenLine, FollowsTheLineRuleAndTheStyleMask) {
    struct Case {
        Point a, b;
        uint16_t style;
        Pixels expected;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {2, 1}, 0xFFFF, {{0, 0}, {1, 1}, {2, 1}}},
        {{2, 1}, {0, 0}, 0xFFFF, {{0, 0}, {1, 1}, {2, 1}}},
        {{0, 0}, {1, 3}, 0xFFFF, {{0, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {{1, 3}, {0, 0}, 0xFFFF, {{0, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {{0, 3}, {1, 0}, 0xFFFF, {{0, 3}, {1, 2}, {1, 1}, {1, 0}}},
        {{0, 0}, {3, 3}, 0xFFFF, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{4, 4}, {4, 4}, 0xFFFF, {{4, 4}}},
        {{0, 0}, {7, 0}, 0xCCCC, {{0, 0}, {1, 0}, {4, 0}, {5, 0}}},
        {{0, 0}, {19, 0}, 0x8001, {{0, 0}, {15, 0}, {16, 0}}},
        {{7, 0}, {0, 0}, 0xC000, {{0, 0}, {1, 0}}},  // the pattern starts at the left end
        {{0, 5}, {0, 0}, 0x8000, {{0, 5}}},          // equal x: it starts at the first point
        {{0, 0}, {0, 5}, 0x8000, {{0, 0}}},
        {{0, 0}, {5, 0}, 0x0000, {}},
    };
    for (const Case& c : cases) {
        Screen screen = game_screen();
        screen.draw_line(c.a, c.b, 9, c.style);
        EXPECT_EQ(lit(screen), c.expected)
            << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ") style " << std::hex << c.style;
        // The set above tells which pixels are lit but not their attribute, so that is checked
        // separately.
        for (const auto& [x, y] : c.expected) EXPECT_EQ(screen.get_pixel({x, y}), 9);
    }
}

TEST(ScreenLine, ClippedLinesKeepTheirPixelsAndStylePhase) {
    const std::vector<std::pair<Point, Point>> lines = {
        {{-700, -300}, {1500, 900}}, {{-50, 340}, {700, -20}}, {{320, -1000}, {300, 2000}},
        {{-3000, 174}, {3000, 176}}, {{639, 360}, {-1, -11}},  {{-1000, 1000}, {1000, -1000}},
        {{700, 10}, {-30, 12}},      {{5, -400}, {9, 900}},    {{-2, -2}, {641, 351}},
    };
    for (const auto& [a, b] : lines) {
        Screen screen = game_screen();
        // The mask 0xB38F doesn't repeat within its 16 bits, so a pattern shifted by any number of
        // pixels would show. Clipping must therefore count the hidden pixels before the first
        // visible one, not start the pattern at the screen's edge.
        screen.draw_line(a, b, 2, 0xB38F);
        EXPECT_EQ(lit(screen), reference_line(a, b, 0xB38F, 640, 350))
            << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")";
    }
}

TEST(ScreenLine, EndsAnywhereInTheIntRange) {
    // Seen from the screen, a line through the origin with slope 1/2 looks the same whatever its length.
    Screen near = game_screen();
    near.draw_line({0, 0}, {1278, 639}, 5, 0xF0F0);
    Screen far = game_screen();
    // The origin is pixel 2000000000 of this line, a multiple of 16, so the pattern is in the same
    // phase as on the short line. The ends lie 4000000000 apart, more than a 32-bit int holds, so
    // the distance needs wider arithmetic.
    far.draw_line({-2000000000, -1000000000}, {2000000000, 1000000000}, 5, 0xF0F0);
    EXPECT_EQ(lit(far), lit(near));

    // From INT_MIN, pixel (0,0) is pixel 2^31 of the diagonal: a multiple of 16 into the pattern.
    Screen diagonal = game_screen();
    diagonal.draw_line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 1, 0x8000);
    Pixels every_16th;
    for (int i = 0; i < 350; i += 16) every_16th.insert({i, i});
    EXPECT_EQ(lit(diagonal), every_16th);

    Screen row = game_screen();
    // No style is given, so the line is solid. It is 4294967296 pixels long and is given from
    // right to left, yet exactly the 640 pixels of the row may light.
    row.draw_line({INT_MAX, 175}, {INT_MIN, 175}, 1);
    EXPECT_EQ(lit(row).size(), 640u);

    const std::vector<std::pair<Point, Point>> outside = {
        {{INT_MIN, -1}, {INT_MAX, -1}},        {{INT_MIN, 350}, {INT_MAX, 350}},
        {{-1, INT_MIN}, {-1, INT_MAX}},        {{640, INT_MAX}, {640, INT_MIN}},
        {{-32767, -32767}, {32767, -32}},      {{INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}},
        {{INT_MAX, INT_MIN}, {INT_MIN, -400}}, {{32767, 32767}, {32767, -32767}},
    };
    // These lines pass the screen on one side, several by a single pixel: row -1, row 350, column
    // -1 and column 640. Nothing is drawn, but the pen still moves to the second point.
    for (const auto& [a, b] : outside) {
        Screen screen = game_screen();
        screen.draw_line(a, b, 1);
        EXPECT_TRUE(lit(screen).empty()) << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")";
        EXPECT_EQ(screen.pen().x, b.x);
        EXPECT_EQ(screen.pen().y, b.y);
    }
}

TEST(ScreenBox, FillsBetweenCornersGivenInAnyOrder) {
    // Both corners belong to the box: columns 10 to 13 and rows 20 to 22 make 12 pixels.
    const Pixels expected = [] {
        Pixels p;
        for (int y = 20; y <= 22; ++y)
            for (int x = 10; x <= 13; ++x) p.insert({x, y});
        return p;
    }();
    for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{
             {{10, 20}, {13, 22}}, {{13, 22}, {10, 20}}, {{10, 22}, {13, 20}}, {{13, 20}, {10, 22}}}) {
        Screen screen = game_screen();
        screen.fill_box(a, b, 6);
        EXPECT_EQ(lit(screen), expected);
        // The pen ends at the second corner as given, even when that is the top left one after
        // sorting.
        EXPECT_EQ(screen.pen().x, b.x);
        EXPECT_EQ(screen.pen().y, b.y);
    }

    Screen whole = game_screen();
    // The width is 4294967296 columns, which becomes 0 in 32 bits, so the box has to be cut to the
    // screen without relying on an int width.
    whole.fill_box({INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, 3);
    EXPECT_EQ(lit(whole).size(), 640u * 350u);
    Screen outside = game_screen();
    // Row 350 is the first below the screen, and column -1 in the next box is the last to its
    // left, so an edge test wrong by one would light pixels.
    outside.fill_box({-32767, 350}, {32767, 32767}, 3);
    outside.fill_box({INT_MIN, INT_MIN}, {-1, INT_MAX}, 3);
    EXPECT_TRUE(lit(outside).empty());
}

// What the circle rule plots on the 640 x 350 screen.
Pixels reference_circle(Point c, long r) {
    // The same filtering as for lines, with the size fixed at 640 x 350, so it suits screens in
    // that mode only.
    Pixels out;
    reference::walk_circle(c, r, [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < 640 && y < 350) out.insert({int(x), int(y)});
    });
    return out;
}

TEST(ScreenCircle, SquashesItsVerticalOffsets) {
    Screen screen = game_screen();
    // Vertical offsets are scaled by 187/256 and rounded: (7 * 187 + 128) / 256 is 5, so the
    // circle reaches from row 95 to 105, while its columns keep the full radius, 93 to 107.
    screen.draw_circle({100, 100}, 7, 4);
    int min_x = INT_MAX, max_x = INT_MIN, min_y = INT_MAX, max_y = INT_MIN;
    for (const auto& [x, y] : lit(screen)) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    EXPECT_EQ(min_x, 93);
    EXPECT_EQ(max_x, 107);
    EXPECT_EQ(min_y, 95);
    EXPECT_EQ(max_y, 105);
    EXPECT_EQ(screen.get_pixel({100, 95}), 4);
    EXPECT_EQ(screen.get_pixel({107, 100}), 4);
    EXPECT_EQ(screen.pen().x, 100);
    EXPECT_EQ(screen.pen().y, 100);

    Screen dot = game_screen();
    // A radius of 0 is allowed and gives the centre pixel alone.
    dot.draw_circle({5, 5}, 0, 4);
    EXPECT_EQ(lit(dot), (Pixels{{5, 5}}));
}

TEST(ScreenCircle, OnlyTheVisiblePartOfAnArcIsWalkedButEveryPixelOfItIsDrawn) {
    struct Case {
        Point centre;
        int radius;
    };
    // The cases range from whole circles on the screen to slices of huge ones. With centre
    // (320,-5000) and radius 6900, the vertical reach is (6900 * 187 + 128) / 256 = 5040, so just
    // the bottom of the circle shows, down to row 40.
    for (const Case& c :
         {Case{{320, 175}, 1}, Case{{320, 175}, 2}, Case{{320, 175}, 13}, Case{{320, 175}, 170}, Case{{320, 175}, 400},
          Case{{0, 0}, 300}, Case{{-900, 175}, 1200}, Case{{320, -5000}, 6900}, Case{{320, 9000}, 12080},
          Case{{6000, 6000}, 7700}, Case{{-10, 360}, 41}, Case{{700, 100}, 150}, Case{{-15000, 20000}, 30000}}) {
        Screen screen = game_screen();
        screen.draw_circle(c.centre, c.radius, 1);
        EXPECT_EQ(lit(screen), reference_circle(c.centre, c.radius))
            << "(" << c.centre.x << "," << c.centre.y << ") r " << c.radius;
    }

    // Radii near the int limit: the arc through row 10 at its top, and one that misses the screen.
    Screen top = game_screen();
    const int r = 2000000000;
    // The centre is placed one vertical reach below row 10: 1460937500 + 10. The product with 187
    // needs 64 bits. So close to its top, a circle of this size is flat across the whole screen,
    // which is why (0,10) is lit as well.
    top.draw_circle({320, 10 + (187 * int64_t{r} + 128) / 256}, r, 1);
    EXPECT_EQ(top.get_pixel({320, 10}), 1);
    EXPECT_EQ(top.get_pixel({320, 9}), 0);
    EXPECT_EQ(top.get_pixel({0, 10}), 1);
    Screen around = game_screen();
    // This circle goes round the screen at a great distance. The next one reaches right to INT_MIN
    // + INT_MAX = -1, one column short of the screen.
    around.draw_circle({320, 175}, INT_MAX, 1);
    around.draw_circle({INT_MIN, INT_MAX}, INT_MAX, 1);
    EXPECT_TRUE(lit(around).empty());
}

TEST(ScreenPaint, StopsAtTheBorderAndSpreadsOnlyToNeighbours) {
    Screen screen = game_screen();
    // A frame of lines around (10,10)-(50,30), with stray pixels of the fill attribute inside.
    screen.draw_line({10, 10}, {50, 10}, 15);
    screen.draw_line({50, 10}, {50, 30}, 15);
    screen.draw_line({50, 30}, {10, 30}, 15);
    screen.draw_line({10, 30}, {10, 10}, 15);
    // Only the border attribute stops a fill. A pixel that already has the fill attribute must not
    // act as a wall, and one of another attribute is painted over.
    screen.set_pixel({20, 20}, 4);
    screen.set_pixel({21, 20}, 7);
    screen.paint({30, 20}, 4, 15);
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool frame =
                (x >= 10 && x <= 50 && (y == 10 || y == 30)) || (y >= 10 && y <= 30 && (x == 10 || x == 50));
            const bool inside = x > 10 && x < 50 && y > 10 && y < 30;
            // Checks all pixels, so a fill that leaks out, misses a spot or damages the frame is
            // caught. ASSERT stops at the first wrong one, since a leak could report thousands.
            ASSERT_EQ(screen.get_pixel({x, y}), frame ? 15 : inside ? 4 : 0) << x << "," << y;
        }
    }
    // A fill leaves its colour as the current one and the pen at its start.
    EXPECT_EQ(screen.current_colour(), 4);
    EXPECT_EQ(screen.pen().x, 30);

    // A diagonal line is a wall for a fill that moves only across and down.
    Screen halves = game_screen();
    halves.draw_line({0, 0}, {349, 349}, 15);
    halves.draw_line({349, 349}, {639, 349}, 15);
    // The steps of the diagonal touch only at their corners, so a fill that also moved diagonally
    // would slip through. (1,0) and (0,1) lie on either side of the wall, next to its end, and
    // only the first may change.
    halves.paint({600, 10}, 2, 15);
    EXPECT_EQ(halves.get_pixel({639, 0}), 2);
    EXPECT_EQ(halves.get_pixel({1, 0}), 2);
    EXPECT_EQ(halves.get_pixel({0, 1}), 0);
    EXPECT_EQ(halves.get_pixel({100, 300}), 0);
}

// The same fill again, from anywhere in what the first took, gives what a first fill would give,
// whatever was drawn between the two.
TEST(ScreenPaint, TheSameFillAgainFollowsWhatWasDrawnBetween) {
    // Each entry changes the filled screen in its own way before the second fill. In the pixel
    // case the second start already has the fill attribute, but the 7 at (25,15) must still be
    // painted over, so a fill can't stop just because its start looks done. After a clear the
    // frame is gone and the fill takes the whole screen.
    const struct {
        const char* what;
        std::function<void(Screen&)> between;
    } cases[] = {
        {"nothing", [](Screen&) {}},
        {"a pixel of another attribute",
         [](Screen& s) {
             s.set_pixel({25, 15}, 7);
         }},
        {"a line of the border across",
         [](Screen& s) {
             s.draw_line({30, 10}, {30, 30}, 15);
         }},
        {"a box of the fill",
         [](Screen& s) {
             s.fill_box({12, 12}, {20, 20}, 4);
         }},
        {"a block",
         [](Screen& s) {
             s.put_block({40, 20}, Block{2, 2, {1, 2, 3, 5}}, PutMode::Copy);
         }},
        {"a fill of another attribute",
         [](Screen& s) {
             s.paint({30, 20}, 6, 15);
         }},
        {"the screen cleared", [](Screen& s) { s.clear(); }},
    };
    for (const auto& c : cases) {
        Screen screen = game_screen();
        screen.draw_line({10, 10}, {50, 10}, 15);
        screen.draw_line({50, 10}, {50, 30}, 15);
        screen.draw_line({50, 30}, {10, 30}, 15);
        screen.draw_line({10, 30}, {10, 10}, 15);
        // The first fill takes the inside of the frame and gives the screen something to remember,
        // which is what the second fill must not be misled by.
        screen.paint({30, 20}, 4, 15);
        c.between(screen);
        // The same screen, drawn afresh pixel by pixel: it has seen no fill.
        Screen fresh = game_screen();
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) fresh.set_pixel({x, y}, screen.get_pixel({x, y}));
        // The second start differs from the first and lies inside the frame, right of the border
        // line that one case draws at column 30.
        screen.paint({45, 25}, 4, 15);
        fresh.paint({45, 25}, 4, 15);
        EXPECT_EQ(screen.pixels(), fresh.pixels()) << c.what;
    }
}

TEST(ScreenPaint, FillsTheWholeScreenAndIgnoresStartsOnTheBorderOrOffTheScreen) {
    Screen screen = game_screen();
    // The blank screen holds no border attribute, so a start in the last corner has to reach all
    // 224000 pixels.
    screen.paint({639, 349}, 3, 15);
    EXPECT_EQ(lit(screen).size(), 640u * 350u);
    screen.paint({0, 0}, 9, 3);
    EXPECT_EQ(screen.get_pixel({0, 0}), 3) << "a start on the border attribute fills nothing";
    // A start off the screen fills nothing and raises no error, but the pen still moves there, as
    // the checks below show.
    screen.paint({-1, 0}, 9, 15);
    screen.paint({INT_MAX, INT_MIN}, 9, 15);
    EXPECT_EQ(screen.get_pixel({0, 0}), 3);
    EXPECT_EQ(screen.pen().x, INT_MAX);
    EXPECT_EQ(screen.pen().y, INT_MIN);
}

TEST(ScreenBlock, CaptureHoldsBothEndRowsAndColumns) {
    Screen screen = game_screen();
    screen.set_pixel({0, 0}, 1);
    screen.set_pixel({30, 0}, 2);
    screen.set_pixel({0, 26}, 3);
    screen.set_pixel({30, 26}, 4);
    screen.set_pixel({31, 27}, 5);  // just outside
    // The corners are given in reverse, and both belong to the block: 30 - 0 + 1 = 31 columns and
    // 27 rows.
    const Block block = screen.capture_block({30, 26}, {0, 0});
    ASSERT_EQ(block.width, 31);
    ASSERT_EQ(block.height, 27);
    ASSERT_EQ(block.pixels.size(), 31u * 27u);
    EXPECT_EQ(block.pixels[0], 1);
    EXPECT_EQ(block.pixels[30], 2);
    // Pixels are stored row by row from the top left, so column 0 of row 26 is at 26 * 31 = 806,
    // and the last pixel is at 836.
    EXPECT_EQ(block.pixels[26 * 31], 3);
    EXPECT_EQ(block.pixels[26 * 31 + 30], 4);
    EXPECT_EQ(screen.pen().x, 0);

    // The point given is where the block's top left pixel lands, so its last pixel goes to
    // (130,226). The pixel at (131,227) stays blank because the 5 was outside the capture.
    screen.put_block({100, 200}, block, PutMode::Copy);
    EXPECT_EQ(screen.get_pixel({100, 200}), 1);
    EXPECT_EQ(screen.get_pixel({130, 226}), 4);
    EXPECT_EQ(screen.get_pixel({131, 227}), 0);
    EXPECT_EQ(screen.pen().x, 100);
    EXPECT_EQ(screen.pen().y, 200);

    // Off the screen a capture reads the background.
    const Block edge = screen.capture_block({-1, -1}, {0, 0});
    // Three of the four pixels lie off the screen and read as 0; the last is (0,0), which holds 1.
    EXPECT_EQ(edge.pixels, (std::vector<uint8_t>{0, 0, 0, 1}));

    screen.put_block({0, 0}, Block{1, 1, {200}}, PutMode::Copy);
    EXPECT_EQ(screen.get_pixel({0, 0}), 15) << "an attribute above 15 acts as 15";
}

TEST(ScreenBlock, XorTwiceRestoresTheScreenWhereverTheBlockLands) {
    Screen screen = game_screen();
    screen.fill_box({0, 0}, {639, 349}, 3);
    screen.draw_circle({320, 175}, 100, 12);
    screen.draw_line({0, 349}, {639, 0}, 9, 0xCCCC);
    const std::vector<uint8_t> before = screen.pixels();
    const Block block = screen.capture_block({300, 150}, {340, 200});
    for (const Point p : {Point{5, 5}, Point{620, 330}, Point{-20, -20}, Point{639, 349}, Point{INT_MIN, INT_MIN},
                          Point{INT_MAX, 0}, Point{-40, 100}}) {
        // Applying the same block twice cancels out only if both calls clip it alike, which the
        // positions over the edges and wholly outside test.
        screen.put_block(p, block, PutMode::Xor);
        screen.put_block(p, block, PutMode::Xor);
        EXPECT_EQ(screen.pixels(), before) << p.x << "," << p.y;
    }
    screen.put_block({5, 5}, block, PutMode::Xor);
    EXPECT_NE(screen.pixels(), before);
    // Screen pixel (25,30) gets the block pixel at column 20, row 25. The block is 340 - 300 + 1 =
    // 41 wide, so its index is 25 * 41 + 20 = 1045. The screen held 3 there before.
    EXPECT_EQ(screen.get_pixel({5 + 20, 5 + 25}), 3 ^ block.pixels[25 * 41 + 20]);
}

// Operations that draw or take a point move the pen to it and set fx and fy to 128. Colour changes
// and pixel reads leave all four values alone, and a clear puts the pen at (320,175). A negative
// colour given to set_pixel draws nothing but still moves the pen.
TEST(ScreenPen, EachOperationLeavesThePenAsDocumented) {
    struct Case {
        const char* operation;
        std::function<void(Screen&)> run;
        Pen expected;
    };
    const Block block{2, 2, {1, 2, 3, 4}};
    // clang-format off
    const std::vector<Case> cases = {
        {"set_colors", [](Screen& s) { s.set_colors(3, 1); }, {7, 8, 9, 10}},
        {"set_palette", [](Screen& s) { s.set_palette(2, 9); }, {7, 8, 9, 10}},
        {"get_pixel", [](Screen& s) { (void)s.get_pixel({1, 1}); }, {7, 8, 9, 10}},
        {"clear", [](Screen& s) { s.clear(); }, {320, 175, 128, 128}},
        {"draw_line", [](Screen& s) { s.draw_line({1, 2}, {3, 4}, 1); }, {3, 4, 128, 128}},
        {"fill_box", [](Screen& s) { s.fill_box({1, 2}, {3, 4}, 1); }, {3, 4, 128, 128}},
        {"draw_circle", [](Screen& s) { s.draw_circle({50, 60}, 5, 1); }, {50, 60, 128, 128}},
        {"set_pixel", [](Screen& s) { s.set_pixel({-5, 400}, 1); }, {-5, 400, 128, 128}},
        {"set_pixel of -1", [](Screen& s) { s.set_pixel({5, 6}, -1); }, {5, 6, 128, 128}},
        {"paint", [](Screen& s) { s.paint({5, 6}, 1, 2); }, {5, 6, 128, 128}},
        {"capture_block", [](Screen& s) { (void)s.capture_block({1, 2}, {3, 4}); }, {3, 4, 128, 128}},
        {"put_block", [&](Screen& s) { s.put_block({9, 8}, block, PutMode::Copy); }, {9, 8, 128, 128}},
        {"take_point", [](Screen& s) { s.take_point({-7, 7}); }, {-7, 7, 128, 128}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Screen screen = game_screen();
        // Starts from values that no operation here produces, so a field left unchanged can be
        // told from one that was reset.
        screen.pen() = Pen{7, 8, 9, 10};
        c.run(screen);
        const Pen& pen = screen.pen();
        EXPECT_EQ(pen.x, c.expected.x) << c.operation;
        EXPECT_EQ(pen.y, c.expected.y) << c.operation;
        EXPECT_EQ(pen.fx, c.expected.fx) << c.operation;
        EXPECT_EQ(pen.fy, c.expected.fy) << c.operation;
    }
}

// The shapes are placed so that each covers (5,5). The circle is the least obvious: from centre
// (5,9) with radius 5, its vertical reach is (5 * 187 + 128) / 256 = 4, which puts its top at row
// 5.
TEST(ScreenColour, EachDrawingTakesItsColourAndAbove15Acts15) {
    struct Case {
        const char* operation;
        std::function<void(Screen&, int)> run;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"draw_line", [](Screen& s, int c) { s.draw_line({5, 5}, {9, 5}, c); }},
        {"fill_box", [](Screen& s, int c) { s.fill_box({5, 5}, {9, 9}, c); }},
        {"draw_circle", [](Screen& s, int c) { s.draw_circle({5, 9}, 5, c); }},
        {"set_pixel", [](Screen& s, int c) { s.set_pixel({5, 5}, c); }},
        {"paint", [](Screen& s, int c) { s.paint({5, 5}, c, 1); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const auto& [colour, drawn] :
             std::vector<std::pair<int, int>>{{6, 6}, {15, 15}, {16, 15}, {INT_MAX, 15}}) {
            Screen screen = game_screen();
            c.run(screen, colour);
            EXPECT_EQ(screen.get_pixel({5, 5}), drawn) << c.operation << " " << colour;
            // The current colour is the limited one as well: 16 is remembered as 15, not as 16.
            EXPECT_EQ(screen.current_colour(), drawn) << c.operation << " " << colour;
        }
    }
    Screen screen = game_screen();
    screen.set_pixel({5, 5}, 4);
    // A negative colour leaves both the pixel and the current colour as they were.
    screen.set_pixel({5, 5}, -1);
    EXPECT_EQ(screen.get_pixel({5, 5}), 4) << "a negative colour draws nothing";
    EXPECT_EQ(screen.current_colour(), 4);
}

TEST(ScreenMode, SwitchesAndClearsResetTheirState) {
    struct Case {
        VideoMode mode;
        int width, height;
    };
    for (const Case& c : {Case{VideoMode::Graphics640x350, 640, 350}, Case{VideoMode::Graphics320x200, 320, 200},
                          Case{VideoMode::Text80x25, 640, 350}}) {
        Screen screen = game_screen();
        // Everything that a mode switch resets is first moved away from its starting value,
        // otherwise the checks below could pass without a reset.
        screen.fill_box({0, 0}, {639, 349}, 4);
        screen.set_colors(2, 9);
        screen.set_palette(5, 33);
        screen.turtle().scale = 8;
        screen.turtle().transformed = true;
        screen.pen() = Pen{1, 2, 3, 4};
        const uint64_t version = screen.version();
        screen.set_mode(c.mode);
        EXPECT_EQ(screen.mode(), c.mode);
        EXPECT_EQ(screen.width(), c.width);
        // The text mode also has a framebuffer, of 640 x 350 pixels.
        EXPECT_EQ(screen.height(), c.height);
        EXPECT_EQ(screen.pixels(), std::vector<uint8_t>(std::size_t(c.width) * c.height, 0));
        EXPECT_EQ(screen.palette(), kDefaultPalette);
        EXPECT_EQ(screen.current_colour(), 15);
        // The pen goes to the same point in all three modes, including 320 x 200, where column 320
        // is just past the right edge.
        EXPECT_EQ(screen.pen().x, 320);
        EXPECT_EQ(screen.pen().y, 175);
        EXPECT_EQ(screen.pen().fx, 128);
        EXPECT_EQ(screen.turtle().scale, 0);
        EXPECT_FALSE(screen.turtle().transformed);
        EXPECT_GT(screen.version(), version);
        // Without the mode switch, this would bring back 2, the foreground given to set_colors
        // earlier.
        screen.clear();
        EXPECT_EQ(screen.current_colour(), 15) << "the mode switch made 15 the colour that clear restores";
    }

    Screen screen = game_screen();
    screen.set_colors(3, 1);
    screen.set_palette(4, 60);
    // Drawing makes 7 the current colour but not the foreground, so the clear below has to return
    // to 3.
    screen.draw_line({0, 0}, {10, 0}, 7);
    screen.turtle().scale = 8;
    screen.clear();
    EXPECT_TRUE(lit(screen).empty());
    EXPECT_EQ(screen.current_colour(), 3);
    EXPECT_EQ(screen.turtle().scale, 0);
    // The background given to set_colors is stored as the palette value of attribute 0.
    EXPECT_EQ(screen.palette()[0], 1) << "clear keeps the palette";
    EXPECT_EQ(screen.palette()[4], 60);
}

TEST(ScreenVersion, GrowsWithEveryChange) {
    Screen screen = game_screen();
    const Block block{1, 1, {1}};
    // clang-format off
    const std::vector<std::function<void(Screen&)>> changes = {
        [](Screen& s) { s.set_colors(1, 2); },         [](Screen& s) { s.set_palette(3, 4); },
        [](Screen& s) { s.clear(); },                  [](Screen& s) { s.draw_line({0, 0}, {5, 5}, 1); },
        [](Screen& s) { s.fill_box({0, 0}, {5, 5}, 2); }, [](Screen& s) { s.draw_circle({9, 9}, 3, 3); },
        [](Screen& s) { s.set_pixel({1, 1}, 4); },     [](Screen& s) { s.paint({100, 100}, 5, 15); },
        [&](Screen& s) { s.put_block({0, 0}, block, PutMode::Xor); },
        [](Screen& s) { s.set_mode(VideoMode::Graphics320x200); },
    };
    // clang-format on
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // The changes run one after another on one screen, so the version is read again before
        // each. It only has to grow; by how much is left open.
        const uint64_t before = screen.version();
        changes[i](screen);
        EXPECT_GT(screen.version(), before) << "change " << i;
    }
}

// An error names the method, the argument and the value with its limit. A colour above 15 is
// accepted when drawing, so only negative ones are refused there, while set_colors and set_palette
// check both ends. The capture case counts INT_MIN to INT_MAX as 4294967296 columns, which doesn't
// fit in 32 bits.
TEST(ScreenErrors, ArgumentsOutsideTheirRangesAreRefusedByName) {
    struct Case {
        std::function<void(Screen&)> call;
        std::string message;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {[](Screen& s) { s.set_colors(16, 0); }, "set_colors: foreground 16 is outside 0..15"},
        {[](Screen& s) { s.set_colors(-1, 0); }, "set_colors: foreground -1 is outside 0..15"},
        {[](Screen& s) { s.set_colors(0, 64); }, "set_colors: background 64 is outside 0..63"},
        {[](Screen& s) { s.set_palette(16, 0); }, "set_palette: attribute 16 is outside 0..15"},
        {[](Screen& s) { s.set_palette(0, -1); }, "set_palette: value -1 is outside 0..63"},
        {[](Screen& s) { s.draw_line({0, 0}, {1, 1}, -1); }, "draw_line: colour -1 is negative"},
        {[](Screen& s) { s.fill_box({0, 0}, {1, 1}, -2); }, "fill_box: colour -2 is negative"},
        {[](Screen& s) { s.draw_circle({0, 0}, 1, -1); }, "draw_circle: colour -1 is negative"},
        {[](Screen& s) { s.draw_circle({0, 0}, -1, 1); }, "draw_circle: radius -1 is negative"},
        {[](Screen& s) { s.paint({0, 0}, -1, 1); }, "paint: fill colour -1 is negative"},
        {[](Screen& s) { s.paint({0, 0}, 1, -1); }, "paint: border colour -1 is negative"},
        {[](Screen& s) { s.put_block({0, 0}, Block{2, 2, {1}}, PutMode::Copy); },
         "put_block: a 2 x 2 block holds 1 pixels"},
        {[](Screen& s) { (void)s.capture_block({INT_MIN, 0}, {INT_MAX, 0}); },
         "capture_block: a 4294967296 x 1 rectangle holds more than 16777216 pixels"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Screen screen = game_screen();
        // A marked pixel makes the screen differ from a blank one, so a call that clears it before
        // failing is noticed.
        screen.set_pixel({3, 3}, 5);
        const std::vector<uint8_t> before = screen.pixels();
        try {
            c.call(screen);
            // Reached only when the call returns normally. The failure is recorded and the loop
            // goes on with the next case.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const ScreenError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // Arguments are checked before drawing starts, so a refused call leaves no partial result.
        EXPECT_EQ(screen.pixels(), before) << c.message;
    }
}

// Drawing that no game would do: ends of lines and corners of boxes tens of thousands of pixels
// off the screen, fills over patterns that give a fill the most work, blocks hanging over every
// edge and corner, circles far larger than the screen. Each must finish at once and change exactly
// the pixels it should, in both graphics modes: a pixel written past the end of a row would show
// up at the start of the next one.

constexpr VideoMode kModes[] = {VideoMode::Graphics640x350, VideoMode::Graphics320x200};

// A framebuffer computed beside the Screen: the pixels the screen had, with the expected
// drawing done on them pixel by pixel.
struct Expected {
    int width;
    int height;
    // A copy, one attribute per pixel, row by row. It has to be taken before the screen draws, or
    // the expectation would already contain the result under test.
    std::vector<uint8_t> pixels;

    explicit Expected(const Screen& screen) : width(screen.width()), height(screen.height()), pixels(screen.pixels()) {}
    // Takes 64-bit coordinates because the walkers report points far off the screen. Both
    // coordinates must be tested before the index is formed: at width 640, (640,0) would give
    // index 640, which is pixel (0,1).
    void plot(int64_t x, int64_t y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = colour;
    }
    // Doesn't check its arguments, unlike plot. Callers have to clip first.
    uint8_t& at(int64_t x, int64_t y) { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Where the screen and the expectation differ, as a message (empty when they agree).
std::string differences(const Screen& screen, const Expected& expected) {
    // The sizes are compared first because the loop below reads the screen's pixels with indexes
    // from the expectation.
    if (screen.pixels().size() != static_cast<size_t>(screen.width()) * screen.height()) {
        return "the framebuffer holds " + std::to_string(screen.pixels().size()) + " pixels";
    }
    if (screen.width() != expected.width || screen.height() != expected.height) return "the screen changed size";
    size_t count = 0;
    std::string first;
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        if (screen.pixels()[i] == expected.pixels[i]) continue;
        // Keeps the place of the first difference but counts them all, so the message stays short
        // even when the whole screen is wrong.
        if (count++ == 0) {
            // Turns the index back into a position: at width 640, index 1285 is column 5 of row 2.
            first = "(" + std::to_string(i % expected.width) + "," + std::to_string(i / expected.width) + ") is " +
                    std::to_string(screen.pixels()[i]) + ", not " + std::to_string(expected.pixels[i]);
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, first " + first;
}

// Attributes 1 and 2 alternating, so that any stray write shows.
Screen checkerboard(VideoMode mode) {
    Screen screen;
    // Comes before the loops because they read the size that the mode sets.
    screen.set_mode(mode);
    for (int y = 0; y < screen.height(); ++y) {
        // (0,0) gets 1 and (1,0) gets 2. Pixels next to each other across or down differ, which
        // also gives a fill no run of equal pixels to follow.
        for (int x = 0; x < screen.width(); ++x) screen.set_pixel({x, y}, 1 + ((x + y) & 1));
    }
    return screen;
}

// Any mode other than 640 x 350 is called 320x200, which holds for the two modes in kModes.
std::string mode_name(VideoMode mode) { return mode == VideoMode::Graphics640x350 ? "640x350" : "320x200"; }

// Draws the expected line on the copy. The walker visits hidden pixels too, which keeps the style
// in phase, and plot drops them.
void expect_line(Expected& out, Point a, Point b, uint8_t colour, uint16_t style) {
    reference::walk_line(a, b, style, [&](int64_t x, int64_t y) { out.plot(x, y, colour); });
}

TEST(HostileDrawing, LinesWithEndsFarOffTheScreenDrawOnlyTheirVisiblePixels) {
    const std::vector<std::pair<Point, Point>> lines = {
        {{-32767, -32767}, {32767, 32767}}, {{-32768, 175}, {32767, 175}},     {{320, -32768}, {320, 32767}},
        {{32767, -32767}, {-32767, 32767}}, {{-32767, 100}, {32767, 101}},     {{100, 32767}, {101, -32767}},
        {{-40000, -20000}, {40000, 20001}}, {{-65535, 349}, {65535, 0}},       {{639, -65535}, {0, 65535}},
        {{-32767, 0}, {0, -32767}},         {{32767, 32767}, {32767, -32767}}, {{-1, -32767}, {-1, 32767}},
    };
    for (const VideoMode mode : kModes) {
        for (const auto& [a, b] : lines) {
            // The solid style shows missing pixels, and the dashed one also shows a pattern out of
            // phase. Attribute 9 doesn't occur on the board, so each drawn pixel is a change.
            for (const uint16_t style : {uint16_t{0xFFFF}, uint16_t{0xCCCC}}) {
                Screen screen = checkerboard(mode);
                // The order matters from here: copy the board, draw the expectation on the copy,
                // then let the screen draw.
                Expected expected(screen);
                expect_line(expected, a, b, 9, style);
                screen.draw_line(a, b, 9, style);
                EXPECT_EQ(differences(screen, expected), "") << mode_name(mode) << " (" << a.x << "," << a.y << ")-("
                                                             << b.x << "," << b.y << ") style " << style;
            }
        }
    }
}

TEST(HostileDrawing, BoxesFarOffTheScreenFillOnlyTheirPartOnIt) {
    const std::vector<std::pair<Point, Point>> boxes = {
        {{-32767, -32767}, {32767, 32767}}, {{-32768, 10}, {5, 20}},       {{630, -32767}, {32767, 3}},
        {{32767, 32767}, {300, 100}},       {{-32767, 349}, {32767, 349}}, {{639, -32767}, {639, 32767}},
        {{-32767, -32767}, {-1, 32767}},    {{0, 350}, {32767, 32767}},    {{INT_MIN, INT_MIN}, {0, 0}},
        {{INT_MAX, INT_MAX}, {-1, -1}},     {{INT_MIN, 5}, {INT_MAX, 5}},  {{319, 199}, {INT_MAX, INT_MAX}},
    };
    for (const VideoMode mode : kModes) {
        for (const auto& [a, b] : boxes) {
            Screen screen = checkerboard(mode);
            Expected expected(screen);
            // Works in 64 bits, so corners at the int limits can be sorted and clipped without
            // overflow.
            const int64_t left = std::min<int64_t>(a.x, b.x), right = std::max<int64_t>(a.x, b.x);
            const int64_t top = std::min<int64_t>(a.y, b.y), bottom = std::max<int64_t>(a.y, b.y);
            // Clipping the loop bounds keeps at within its range and the work small. The box from
            // (INT_MIN,INT_MIN) to (0,0) visits one pixel, and the one from row 350 down visits
            // none.
            for (int64_t y = std::max<int64_t>(top, 0); y <= std::min<int64_t>(bottom, expected.height - 1); ++y) {
                for (int64_t x = std::max<int64_t>(left, 0); x <= std::min<int64_t>(right, expected.width - 1); ++x) {
                    expected.at(x, y) = 7;
                }
            }
            screen.fill_box(a, b, 7);
            EXPECT_EQ(differences(screen, expected), "")
                << mode_name(mode) << " (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")";
        }
    }
}

TEST(HostileDrawing, PaintOverACheckerboardAndOverAFullScreen) {
    for (const VideoMode mode : kModes) {
        const Screen board = checkerboard(mode);
        const int w = board.width();
        const int h = board.height();
        // The four corners and the middle, which between them start on both attributes of the
        // board.
        for (const Point start :
             {Point{0, 0}, Point{w - 1, h - 1}, Point{w - 1, 0}, Point{0, h - 1}, Point{w / 2, h / 2}}) {
            const std::string where =
                mode_name(mode) + " from (" + std::to_string(start.x) + "," + std::to_string(start.y) + ")";
            const int own = board.get_pixel(start);
            // The board holds only 1 and 2, so 3 minus one gives the other.
            const int other = 3 - own;

            // Walled in by its four neighbours of the border attribute: only the start changes.
            Screen walled = board;
            Expected one(walled);
            one.at(start.x, start.y) = 5;
            walled.paint(start, 5, other);
            EXPECT_EQ(differences(walled, one), "") << where;

            // No pixel of the border attribute: every pixel of both colours is reached.
            Screen open = board;
            Expected all(open);
            std::fill(all.pixels.begin(), all.pixels.end(), uint8_t{5});
            // Attribute 0 doesn't occur on the board, so nothing stops this fill. With no two
            // neighbours alike, it has to cross between the colours at each step.
            open.paint(start, 5, 0);
            EXPECT_EQ(differences(open, all), "") << where;

            // Filling with the start's own attribute still ends, and reaches the other colour too.
            Screen same = board;
            Expected own_everywhere(same);
            std::fill(own_everywhere.pixels.begin(), own_everywhere.pixels.end(), static_cast<uint8_t>(own));
            // A fill that took pixels with the fill attribute as already done would stop here at
            // once and miss the other colour.
            same.paint(start, own, 0);
            EXPECT_EQ(differences(same, own_everywhere), "") << where;

            // A start on the border attribute fills nothing.
            Screen refused = board;
            refused.paint(start, 5, own);
            EXPECT_EQ(differences(refused, Expected(board)), "") << where;
        }

        Screen full;
        full.set_mode(mode);
        full.fill_box({0, 0}, {w - 1, h - 1}, 7);
        Expected nine(full);
        std::fill(nine.pixels.begin(), nine.pixels.end(), uint8_t{9});
        // Starts in the top right corner of an even screen, the opposite of the checkerboard:
        // whole rows are alike.
        full.paint({w - 1, 0}, 9, 0);
        EXPECT_EQ(differences(full, nine), "") << mode_name(mode);
        full.paint({3, 3}, 9, 9);  // on the border
        full.paint({3, 3}, 9, 4);  // the fill attribute everywhere already
        EXPECT_EQ(differences(full, nine), "") << mode_name(mode);
    }
}

TEST(HostileDrawing, BlocksAtEveryEdgeAndCornerChangeOnlyTheirVisiblePart) {
    // Every attribute, and one above 15 that puts as 15.
    Block block{31, 27, std::vector<uint8_t>(31 * 27)};
    // A width of 31 isn't a multiple of 16, so the attributes shift from row to row and a block
    // put one row or column off would show.
    for (size_t i = 0; i < block.pixels.size(); ++i) block.pixels[i] = static_cast<uint8_t>(i % 16);
    block.pixels[0] = 200;

    for (const VideoMode mode : kModes) {
        const Screen board = checkerboard(mode);
        const int w = board.width();
        const int h = board.height();
        // The offsets sit on both sides of each limit. At -31 the 31 columns are just off the left
        // edge and at -30 one column shows; at w - 31 the block just fits and at w - 30 one column
        // is cut. The rows do the same with 27.
        const std::vector<int> xs = {INT_MIN, -32767, -31, -30, -1, 0, 1, w - 31, w - 30, w - 1, w, 32767, INT_MAX};
        const std::vector<int> ys = {INT_MIN, -32767, -27, -26, -1, 0, 1, h - 27, h - 26, h - 1, h, 32767, INT_MAX};
        for (const int x : xs) {
            for (const int y : ys) {
                for (const PutMode put : {PutMode::Copy, PutMode::Xor}) {
                    Screen screen = board;
                    Expected expected(screen);
                    for (int by = 0; by < block.height; ++by) {
                        for (int bx = 0; bx < block.width; ++bx) {
                            // The sum needs 64 bits: INT_MAX + 30 would overflow an int.
                            const int64_t sx = int64_t{x} + bx, sy = int64_t{y} + by;
                            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                            // Limits the attribute before it is used, so the 200 at the block's
                            // first pixel acts as 15 for Xor as well as for Copy.
                            const uint8_t v = std::min<uint8_t>(block.pixels[static_cast<size_t>(by * 31 + bx)], 15);
                            expected.at(sx, sy) =
                                put == PutMode::Copy ? v : static_cast<uint8_t>(expected.at(sx, sy) ^ v);
                        }
                    }
                    screen.put_block({x, y}, block, put);
                    // Stops the test at the first failure, as there are 676 combinations of mode,
                    // position and put mode.
                    ASSERT_EQ(differences(screen, expected), "") << mode_name(mode) << " at (" << x << "," << y << ") "
                                                                 << (put == PutMode::Copy ? "Copy" : "Xor");

                    // What a capture there holds goes back without changing anything.
                    if (int64_t{x} + 30 > INT_MAX || int64_t{y} + 26 > INT_MAX) continue;
                    // Restored first because the put above has changed the screen, and the capture
                    // has to match the untouched board.
                    screen = board;
                    const Block under = screen.capture_block({x, y}, {x + 30, y + 26});
                    // The part of the capture that lay off the screen holds background pixels;
                    // they land off the screen again and are dropped.
                    screen.put_block({x, y}, under, PutMode::Copy);
                    EXPECT_EQ(differences(screen, Expected(board)), "")
                        << mode_name(mode) << " (" << x << "," << y << ")";
                }
            }
        }
    }
}

// Draws the expected circle on the copy, with plot dropping the part off the screen.
void expect_circle(Expected& out, Point c, int64_t r, uint8_t colour) {
    reference::walk_circle(c, r, [&](int64_t x, int64_t y) { out.plot(x, y, colour); });
}

TEST(HostileDrawing, CirclesOfHugeRadiusDrawOnlyTheArcsThatCrossTheScreen) {
    struct Case {
        Point centre;
        int radius;
        bool crosses;  // some of the arc lies on the screen
    };
    // Several circles just touch an edge. Radius 32767 reaches (32767 * 187 + 128) / 256 = 23935
    // rows, so centre row -23935 puts the lowest point on row 0, and 24284 puts the highest on row
    // 349. Centre column -32767 puts the rightmost point in column 0. The first circle goes round
    // the screen without touching it.
    const std::vector<Case> cases = {
        {{320, 175}, 32767, false},     {{-32767, 175}, 32767, true}, {{32767 + 639, 100}, 32767, true},
        {{320, -23935}, 32767, true},   {{320, 24284}, 32767, true},  {{-32767, -32767}, 55700, true},
        {{-20000, 30000}, 45700, true}, {{639, 349}, 500, true},      {{INT_MAX, INT_MIN}, 32767, false},
    };
    const Screen board = checkerboard(VideoMode::Graphics640x350);
    for (const Case& c : cases) {
        Screen screen = board;
        Expected expected(screen);
        expect_circle(expected, c.centre, c.radius, 12);
        // Checks the case itself: if the reference drew nothing where an arc should cross, the
        // comparison below would pass on an unchanged screen.
        EXPECT_EQ(expected.pixels != board.pixels(), c.crosses) << "a case that does not test what it says";
        screen.draw_circle(c.centre, c.radius, 12);
        EXPECT_EQ(differences(screen, expected), "") << "(" << c.centre.x << "," << c.centre.y << ") r " << c.radius;
    }
}

// The low three bits add 170 to blue, green and red, and the next three add 85 in the same order.
// So 20 = 4 + 16 gives red 170 and green 85, and 57 = 56 + 1 gives 85 to all three and 170 more to
// blue, which makes 255.
TEST(ScreenColourValues, SixBitsToRgb) {
    struct Case {
        uint8_t value;
        std::array<uint8_t, 3> rgb;
    };
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {0, 0, 170}}, Case{2, {0, 170, 0}}, Case{4, {170, 0, 0}},
                          Case{7, {170, 170, 170}}, Case{20, {170, 85, 0}}, Case{56, {85, 85, 85}},
                          Case{57, {85, 85, 255}}, Case{63, {255, 255, 255}}}) {
        // The cast prints the value as a number; a uint8_t would be printed as a character.
        EXPECT_EQ(colour_rgb(c.value), c.rgb) << int(c.value);
    }
}

}  // namespace
}  // namespace karven
