// A turned move of a five-digit number at the largest scale goes more than 2^31/256 pixels: its
// target must not stop short at the int range, or the part of its line on the screen leans.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "platform/turtle.h"

namespace karven {
namespace {

TEST(TurtleFarMoves, ATurnedMoveBeyondTheIntRangeKeepsItsDirection) {
    struct Case {
        const char* commands;
        int64_t x;  // the target's pixels: 255/4 * 99999 units, turned by the angle
        int64_t y;
    };
    // At TA 80 an up move goes 6374936 / k * sin 80° to the left and 6374936 * cos 80° up.
    for (const Case& c : {Case{"C1S255TA80U99999", 320 - 8594600, 175 - 1106994},
                          Case{"C1S255TA280D99999", 320 - 8594600, 175 + 1106994}}) {
        Screen screen;
        screen.set_mode(VideoMode::Graphics640x350);
        draw_commands(screen, c.commands);
        EXPECT_NEAR(screen.pen().x, c.x, 2) << c.commands;
        EXPECT_NEAR(screen.pen().y, c.y, 2) << c.commands;

        Screen line;
        line.set_mode(VideoMode::Graphics640x350);
        line.draw_line({320, 175}, {screen.pen().x, screen.pen().y}, 1);
        EXPECT_TRUE(screen.pixels() == line.pixels()) << c.commands << ": the line is not the one to the pen";
    }
}

}  // namespace
}  // namespace karven
