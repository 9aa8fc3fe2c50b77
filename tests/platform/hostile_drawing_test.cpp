// Drawing that no game would do: ends of lines and corners of boxes tens of thousands of pixels
// off the screen, fills over patterns that give a fill the most work, blocks hanging over every
// edge and corner, circles far larger than the screen. Each must finish at once and change exactly
// the pixels it should, in both graphics modes: a pixel written past the end of a row would show
// up at the start of the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "tests/support/reference_drawing.h"

namespace karven {
namespace {

constexpr VideoMode kModes[] = {VideoMode::Graphics640x350, VideoMode::Graphics320x200};

// A framebuffer computed beside the Screen: the pixels the screen had, with the expected
// drawing done on them pixel by pixel.
struct Expected {
    int width;
    int height;
    std::vector<uint8_t> pixels;

    explicit Expected(const Screen& screen) : width(screen.width()), height(screen.height()), pixels(screen.pixels()) {}
    void plot(int64_t x, int64_t y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = colour;
    }
    uint8_t& at(int64_t x, int64_t y) { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Where the screen and the expectation differ, as a message (empty when they agree).
std::string differences(const Screen& screen, const Expected& expected) {
    if (screen.pixels().size() != static_cast<size_t>(screen.width()) * screen.height()) {
        return "the framebuffer holds " + std::to_string(screen.pixels().size()) + " pixels";
    }
    if (screen.width() != expected.width || screen.height() != expected.height) return "the screen changed size";
    size_t count = 0;
    std::string first;
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        if (screen.pixels()[i] == expected.pixels[i]) continue;
        if (count++ == 0) {
            first = "(" + std::to_string(i % expected.width) + "," + std::to_string(i / expected.width) + ") is " +
                    std::to_string(screen.pixels()[i]) + ", not " + std::to_string(expected.pixels[i]);
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, first " + first;
}

// Attributes 1 and 2 alternating, so that any stray write shows.
Screen checkerboard(VideoMode mode) {
    Screen screen;
    screen.set_mode(mode);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) screen.set_pixel({x, y}, 1 + ((x + y) & 1));
    }
    return screen;
}

std::string mode_name(VideoMode mode) { return mode == VideoMode::Graphics640x350 ? "640x350" : "320x200"; }

void reference_line(Expected& out, Point a, Point b, uint8_t colour, uint16_t style) {
    reference::walk_line(a, b, style, [&](int64_t x, int64_t y) { out.plot(x, y, colour); });
}

TEST(HostileDrawing, LinesWithEndsFarOffTheScreenDrawOnlyTheirVisiblePixels) {
    const std::vector<std::pair<Point, Point>> lines = {
        {{-32767, -32767}, {32767, 32767}}, {{-32768, 175}, {32767, 175}},   {{320, -32768}, {320, 32767}},
        {{32767, -32767}, {-32767, 32767}}, {{-32767, 100}, {32767, 101}},   {{100, 32767}, {101, -32767}},
        {{-40000, -20000}, {40000, 20001}}, {{-65535, 349}, {65535, 0}},     {{639, -65535}, {0, 65535}},
        {{-32767, 0}, {0, -32767}},         {{32767, 32767}, {32767, -32767}}, {{-1, -32767}, {-1, 32767}},
    };
    for (const VideoMode mode : kModes) {
        for (const auto& [a, b] : lines) {
            for (const uint16_t style : {uint16_t{0xFFFF}, uint16_t{0xCCCC}}) {
                Screen screen = checkerboard(mode);
                Expected expected(screen);
                reference_line(expected, a, b, 9, style);
                screen.draw_line(a, b, 9, style);
                EXPECT_EQ(differences(screen, expected), "")
                    << mode_name(mode) << " (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") style "
                    << style;
            }
        }
    }
}

TEST(HostileDrawing, BoxesFarOffTheScreenFillOnlyTheirPartOnIt) {
    const std::vector<std::pair<Point, Point>> boxes = {
        {{-32767, -32767}, {32767, 32767}}, {{-32768, 10}, {5, 20}},         {{630, -32767}, {32767, 3}},
        {{32767, 32767}, {300, 100}},       {{-32767, 349}, {32767, 349}},   {{639, -32767}, {639, 32767}},
        {{-32767, -32767}, {-1, 32767}},    {{0, 350}, {32767, 32767}},      {{INT_MIN, INT_MIN}, {0, 0}},
        {{INT_MAX, INT_MAX}, {-1, -1}},     {{INT_MIN, 5}, {INT_MAX, 5}},    {{319, 199}, {INT_MAX, INT_MAX}},
    };
    for (const VideoMode mode : kModes) {
        for (const auto& [a, b] : boxes) {
            Screen screen = checkerboard(mode);
            Expected expected(screen);
            const int64_t left = std::min<int64_t>(a.x, b.x), right = std::max<int64_t>(a.x, b.x);
            const int64_t top = std::min<int64_t>(a.y, b.y), bottom = std::max<int64_t>(a.y, b.y);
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
        for (const Point start : {Point{0, 0}, Point{w - 1, h - 1}, Point{w - 1, 0}, Point{0, h - 1}, Point{w / 2, h / 2}}) {
            const std::string where = mode_name(mode) + " from (" + std::to_string(start.x) + "," +
                                      std::to_string(start.y) + ")";
            const int own = board.get_pixel(start);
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
            open.paint(start, 5, 0);
            EXPECT_EQ(differences(open, all), "") << where;

            // Filling with the start's own attribute still ends, and reaches the other colour too.
            Screen same = board;
            Expected own_everywhere(same);
            std::fill(own_everywhere.pixels.begin(), own_everywhere.pixels.end(), static_cast<uint8_t>(own));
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
    for (size_t i = 0; i < block.pixels.size(); ++i) block.pixels[i] = static_cast<uint8_t>(i % 16);
    block.pixels[0] = 200;

    for (const VideoMode mode : kModes) {
        const Screen board = checkerboard(mode);
        const int w = board.width();
        const int h = board.height();
        const std::vector<int> xs = {INT_MIN, -32767, -31, -30, -1, 0, 1, w - 31, w - 30, w - 1, w, 32767, INT_MAX};
        const std::vector<int> ys = {INT_MIN, -32767, -27, -26, -1, 0, 1, h - 27, h - 26, h - 1, h, 32767, INT_MAX};
        for (const int x : xs) {
            for (const int y : ys) {
                for (const PutMode put : {PutMode::Copy, PutMode::Xor}) {
                    Screen screen = board;
                    Expected expected(screen);
                    for (int by = 0; by < block.height; ++by) {
                        for (int bx = 0; bx < block.width; ++bx) {
                            const int64_t sx = int64_t{x} + bx, sy = int64_t{y} + by;
                            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                            const uint8_t v = std::min<uint8_t>(block.pixels[static_cast<size_t>(by * 31 + bx)], 15);
                            expected.at(sx, sy) = put == PutMode::Copy ? v : static_cast<uint8_t>(expected.at(sx, sy) ^ v);
                        }
                    }
                    screen.put_block({x, y}, block, put);
                    ASSERT_EQ(differences(screen, expected), "")
                        << mode_name(mode) << " at (" << x << "," << y << ") " << (put == PutMode::Copy ? "Copy" : "Xor");

                    // What a capture there holds goes back without changing anything.
                    if (int64_t{x} + 30 > INT_MAX || int64_t{y} + 26 > INT_MAX) continue;
                    screen = board;
                    const Block under = screen.capture_block({x, y}, {x + 30, y + 26});
                    screen.put_block({x, y}, under, PutMode::Copy);
                    EXPECT_EQ(differences(screen, Expected(board)), "") << mode_name(mode) << " (" << x << "," << y << ")";
                }
            }
        }
    }
}

void reference_circle(Expected& out, Point c, int64_t r, uint8_t colour) {
    reference::walk_circle(c, r, [&](int64_t x, int64_t y) { out.plot(x, y, colour); });
}

TEST(HostileDrawing, CirclesOfHugeRadiusDrawOnlyTheArcsThatCrossTheScreen) {
    struct Case {
        Point centre;
        int radius;
        bool crosses;  // some of the arc lies on the screen
    };
    const std::vector<Case> cases = {
        {{320, 175}, 32767, false},     {{-32767, 175}, 32767, true},   {{32767 + 639, 100}, 32767, true},
        {{320, -23935}, 32767, true},   {{320, 24284}, 32767, true},    {{-32767, -32767}, 55700, true},
        {{-20000, 30000}, 45700, true}, {{639, 349}, 500, true},        {{INT_MAX, INT_MIN}, 32767, false},
    };
    const Screen board = checkerboard(VideoMode::Graphics640x350);
    for (const Case& c : cases) {
        Screen screen = board;
        Expected expected(screen);
        reference_circle(expected, c.centre, c.radius, 12);
        EXPECT_EQ(expected.pixels != board.pixels(), c.crosses) << "a case that does not test what it says";
        screen.draw_circle(c.centre, c.radius, 12);
        EXPECT_EQ(differences(screen, expected), "") << "(" << c.centre.x << "," << c.centre.y << ") r " << c.radius;
    }
}

}  // namespace
}  // namespace karven
