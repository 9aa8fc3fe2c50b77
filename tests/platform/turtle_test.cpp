/*
 * Runs short drawing-command strings against a 640x350 screen and checks where the pen ends, what
 * its fractions are and which pixels are lit. The fixture holds one screen that every fixture test
 * starts from. Parameterised tests feed it tables of moves, colours and refused strings, and
 * single tests cover state that lasts from one string to the next, painting, references and
 * faults. Two tests build a second screen with draw_line and compare all pixels. Scale, turn and
 * colour live in the screen, so the order of calls within a test matters.
 */
#include "platform/turtle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/screen.h"

namespace karven {
namespace {

class TurtleTest : public ::testing::Test {
protected:
    // googletest constructs a new fixture for each test and each table row, so no pen, scale or
    // colour leaks from one to another.
    TurtleTest() { screen.set_mode(VideoMode::Graphics640x350); }

    // The pen at p with both fractions one half; the drawing colour stays 15.
    void place_pen(Point p) { screen.take_point(p); }

    // Counts nonzero attributes whatever their colour. A pixel drawn twice counts once: "u3 r2"
    // lights 4 + 3 pixels less the shared corner, which makes 6.
    int lit_pixels() const {
        int lit = 0;
        for (uint8_t v : screen.pixels()) lit += v != 0;
        return lit;
    }

    Screen screen;
};

TEST_F(TurtleTest, TransmitterMastAndBranches) {
    screen.take_point({15, 15});
    // The trunk is 2 + 3 + 3 + 7 = 15 units, from y 15 to 0. The n before each h6 and e6 brings
    // the pen back to the trunk, so the branches start at y 13, 10 and 7.
    draw_commands(screen, "c14u2nh6ne6u3nh6ne6u3nh6ne6u7");

    Screen expected;
    expected.set_mode(VideoMode::Graphics640x350);
    expected.draw_line({15, 15}, {15, 0}, 14);
    for (int y : {13, 10, 7}) {
        expected.draw_line({15, y}, {9, y - 6}, 14);
        expected.draw_line({15, y}, {21, y - 6}, 14);
    }
    EXPECT_EQ(screen.pixels(), expected.pixels());
    EXPECT_EQ(screen.pen().x, 15);
    EXPECT_EQ(screen.pen().y, 0);
}

struct MoveCase {
    const char* commands;
    int x, y;    // the pen afterwards
    // In 256ths of a pixel; 128 is the middle, where place_pen starts.
    int fx, fy;  // its fractions
    // Both ends count, so a move of 3 pixels lights 4 and U0 still lights 1.
    int lit;     // pixels drawn
    // Lets googletest name a failing row by its command string instead of dumping the bytes of the
    // struct.
    friend std::ostream& operator<<(std::ostream& os, const MoveCase& m) { return os << '"' << m.commands << '"'; }
};

// TurtleTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TurtleMoveTest : public TurtleTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TurtleMoveTest, FromTheMiddleOfPixel100_100) {
    const MoveCase& m = GetParam();
    place_pen({100, 100});
    draw_commands(screen, m.commands);
    EXPECT_EQ(screen.pen().x, m.x);
    EXPECT_EQ(screen.pen().y, m.y);
    EXPECT_EQ(screen.pen().fx, m.fx);
    EXPECT_EQ(screen.pen().fy, m.fy);
    EXPECT_EQ(lit_pixels(), m.lit);
}

// Worked rows: TA 90U2 starts at x = 100 * 256 + 128 = 25728, and less 701 that is 25027 = 97 *
// 256 + 195. S is in quarters and an unturned move drops the part pixel: S 6U3 is 6 * 3 / 4 = 4.5,
// so 4 pixels, and U-3 gives 4 downwards. In BUU the B covers only the first U. A sign on M's
// first number makes the move relative and scaled; in "BM 5 , -3" only the second has one, so the
// point is absolute.
INSTANTIATE_TEST_SUITE_P(
    Moves, TurtleMoveTest,
    ::testing::Values(MoveCase{"U3", 100, 97, 128, 128, 4}, MoveCase{"TA 0U3", 100, 97, 128, 128, 4},
                      // 2 units up become 2/k = 2.738 pixels to the left: 701/256 from the half.
                      MoveCase{"TA 90U2", 97, 100, 195, 128, 4}, MoveCase{"TA 90R2", 100, 99, 128, 10, 2},
                      MoveCase{"TA 90R4", 100, 97, 128, 148, 4}, MoveCase{"TA -90R2", 100, 101, 128, 246, 2},
                      MoveCase{"S 6U3", 100, 96, 128, 128, 5}, MoveCase{"S 6U-3", 100, 104, 128, 128, 5},
                      MoveCase{"S 2U3", 100, 99, 128, 128, 2}, MoveCase{"S 255 R", 163, 100, 128, 128, 64},
                      MoveCase{"NU5", 100, 100, 128, 128, 6}, MoveCase{"BU5", 100, 95, 128, 128, 0},
                      MoveCase{"BNU5", 100, 100, 128, 128, 0}, MoveCase{"BUU", 100, 98, 128, 128, 2},
                      MoveCase{"U 3", 100, 97, 128, 128, 4}, MoveCase{"C 15 R 2", 102, 100, 128, 128, 3},
                      MoveCase{"u3 r2", 102, 97, 128, 128, 6}, MoveCase{"U--3", 100, 97, 128, 128, 4},
                      MoveCase{"U-+-3", 100, 97, 128, 128, 4}, MoveCase{"E2", 102, 98, 128, 128, 3},
                      MoveCase{"F2", 102, 102, 128, 128, 3}, MoveCase{"G2", 98, 102, 128, 128, 3},
                      MoveCase{"H2", 98, 98, 128, 128, 3}, MoveCase{"D", 100, 101, 128, 128, 2},
                      MoveCase{"L", 99, 100, 128, 128, 2}, MoveCase{"U0", 100, 100, 128, 128, 1},
                      MoveCase{"M110,90", 110, 90, 128, 128, 11}, MoveCase{"BM+10,-4", 110, 96, 128, 128, 0},
                      MoveCase{"S8BM-1,2", 98, 104, 128, 128, 0}, MoveCase{"BM 5 , -3", 5, -3, 128, 128, 0},
                      MoveCase{"BU12345", 100, 100 - 12345, 128, 128, 0},
                      // Blanks inside a number are skipped; the four-digit rule counts digits only.
                      MoveCase{"U1 2", 100, 88, 128, 128, 13}, MoveCase{"TA9 0U2", 97, 100, 195, 128, 4},
                      MoveCase{"S 1 6U", 100, 96, 128, 128, 5}, MoveCase{"M1 1 0,9 0", 110, 90, 128, 128, 11},
                      MoveCase{"BM+1 0,- 4", 110, 96, 128, 128, 0},
                      MoveCase{"BU1 2 3 4 5 ", 100, 100 - 12345, 128, 128, 0}));

TEST_F(TurtleTest, TurnedMovesCarryTheFractions) {
    place_pen({100, 100});
    draw_commands(screen, "TA 90BU2BU2");  // 701/256 twice: 5.48 pixels
    EXPECT_EQ(screen.pen().x, 95);
    // 25728 - 2 * 701 = 24326 = 95 * 256 + 6. Dropping the fraction between the two moves would
    // give another result.
    EXPECT_EQ(screen.pen().fx, 6);
}

TEST_F(TurtleTest, ScaleAndTurnPersistAcrossStringsButPrefixesDoNot) {
    place_pen({100, 100});
    // The trailing B has no move to act on and must not blank the U of the next call.
    draw_commands(screen, "S8TA0B");
    draw_commands(screen, "U");
    // Scale 8 doubles the unit move: y goes from 100 to 98 and 3 pixels are lit.
    EXPECT_EQ(screen.pen().y, 98);
    EXPECT_EQ(lit_pixels(), 3);
    EXPECT_EQ(screen.turtle().scale, 8);
    // The flag is true after S8TA0 although the angle is 0.
    EXPECT_TRUE(screen.turtle().transformed);
    screen.clear();
    EXPECT_EQ(screen.turtle().scale, 0);
    EXPECT_FALSE(screen.turtle().transformed);
}

TEST_F(TurtleTest, ColourIsTheLastDrawingColourUnlessSet) {
    // set_pixel moves the pen as well as setting the colour, so R2 runs from x 100 to 102.
    screen.set_pixel({100, 100}, 5);
    draw_commands(screen, "R2");
    EXPECT_EQ(screen.get_pixel({102, 100}), 5);
    draw_commands(screen, "C20R2");  // above 15 it is 15
    EXPECT_EQ(screen.get_pixel({104, 100}), 15);
}

struct ColourCase {
    const char* commands;
    int strokes;  // the colour of the line drawn by the R2 that follows, in a string of its own
    friend std::ostream& operator<<(std::ostream& os, const ColourCase& c) { return os << '"' << c.commands << '"'; }
};

class TurtleColourTest : public TurtleTest, public ::testing::WithParamInterface<ColourCase> {};

// C sets the drawing colour when it is read, whether or not anything is drawn in it.
TEST_P(TurtleColourTest, StaysForTheNextString) {
    // Starts from 3 rather than the default 15, so the rows without a C show that the colour was
    // left alone.
    screen.set_pixel({100, 100}, 3);
    draw_commands(screen, GetParam().commands);
    EXPECT_EQ(screen.current_colour(), GetParam().strokes);
    // Row 200 is away from anything the first string drew, so the pixel checked below can come
    // only from this R2.
    place_pen({100, 200});
    draw_commands(screen, "R2");
    EXPECT_EQ(screen.get_pixel({102, 200}), GetParam().strokes);
}

// "C1 2" reads as 12, and "C4 0" as 40, which is held to 15.
INSTANTIATE_TEST_SUITE_P(Colours, TurtleColourTest,
                         ::testing::Values(ColourCase{"", 3}, ColourCase{"BR", 3}, ColourCase{"C5", 5},
                                           ColourCase{"C5BR", 5}, ColourCase{"C 9 TA 0", 9}, ColourCase{"C1 2", 12},
                                           ColourCase{"C1 5BU", 15}, ColourCase{"C4 0", 15}, ColourCase{"C6R", 6}));

TEST_F(TurtleTest, PaintFillsFromThePenAndLeavesItWithItsFractions) {
    screen.draw_line({40, 40}, {60, 40}, 4);
    screen.draw_line({60, 40}, {60, 60}, 4);
    screen.draw_line({60, 60}, {40, 60}, 4);
    screen.draw_line({40, 60}, {40, 40}, 4);
    place_pen({50, 51});
    // BR2 at 90 degrees goes up 374/256: 51 * 256 + 128 - 374 = 12810 = 50 * 256 + 10. The paint
    // therefore starts at (50, 50), inside the box, with 9 as fill and 4 as border.
    draw_commands(screen, "TA 90BR2P 9,4");
    EXPECT_EQ(screen.get_pixel({41, 41}), 9);
    EXPECT_EQ(screen.get_pixel({59, 59}), 9);
    EXPECT_EQ(screen.get_pixel({39, 50}), 0);
    EXPECT_EQ(screen.pen().x, 50);
    EXPECT_EQ(screen.pen().y, 50);
    EXPECT_EQ(screen.pen().fy, 10);
}

TEST_F(TurtleTest, ReferencesRunTheStringAsItIsWhenXRuns) {
    std::string glyph = "U2";
    CommandStrings strings;
    const uint16_t handle = strings.add(&glyph);
    // The colour set before X holds inside the referenced string, and the R after it continues
    // from where that string left the pen.
    const std::string commands = "C3X" + string_reference(handle) + "R";
    place_pen({100, 100});
    draw_commands(screen, commands, &strings);
    EXPECT_EQ(screen.get_pixel({100, 98}), 3);
    EXPECT_EQ(screen.pen().x, 101);

    // No second add: the handle stays the same and X reads the new text.
    glyph = "D2";
    place_pen({200, 100});
    draw_commands(screen, commands, &strings);
    EXPECT_EQ(screen.get_pixel({200, 102}), 3);

    // The prefix before X reaches the first move of the referenced string.
    place_pen({300, 100});
    draw_commands(screen, "C3BX" + string_reference(handle), &strings);
    EXPECT_EQ(screen.get_pixel({300, 101}), 0);
    EXPECT_EQ(screen.pen().y, 102);
}

struct RefusedCase {
    // A std::string, not a char pointer, because some rows contain zero bytes.
    std::string commands;
    size_t position;
    friend std::ostream& operator<<(std::ostream& os, const RefusedCase& r) { return os << '"' << r.commands << '"'; }
};

class TurtleRefusedTest : public TurtleTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TurtleRefusedTest, NamesThePosition) {
    const RefusedCase& r = GetParam();
    place_pen({100, 100});
    // EXPECT_THROW alone could not look at the position and the reason.
    try {
        draw_commands(screen, r.commands);
        FAIL() << "accepted " << r.commands;
    } catch (const TurtleError& e) {
        EXPECT_EQ(e.position(), r.position) << e.what();
        EXPECT_FALSE(e.reason().empty());
    }
    // The check without a screen must refuse the same strings that drawing refuses.
    EXPECT_THROW(check_commands(r.commands), TurtleError);
}

// An unknown letter or a missing number is reported where it stands, or at the end of the string
// (C gives 1); a number out of range is reported at its command letter (S256 gives 0). A fifth
// digit is refused at its own index if anything but blanks follows: U12345R gives 5, and U1 2 3 4
// 5R gives 9. Rows with zero bytes pass their length, since a plain literal would end at the first
// zero.
INSTANTIATE_TEST_SUITE_P(Refused, TurtleRefusedTest,
                         ::testing::Values(RefusedCase{"U2Q", 2}, RefusedCase{"U;", 1}, RefusedCase{"A1", 0},
                                           RefusedCase{"C", 1}, RefusedCase{"CU", 1}, RefusedCase{"C-1", 0},
                                           RefusedCase{"S0", 0}, RefusedCase{"S256", 0}, RefusedCase{"TA361", 0},
                                           RefusedCase{"TA-361", 0}, RefusedCase{"T5", 0}, RefusedCase{"M5", 2},
                                           RefusedCase{"M,5", 1}, RefusedCase{"P3", 2}, RefusedCase{"P-1,3", 0},
                                           RefusedCase{"U12345R", 5}, RefusedCase{"U123456", 5},
                                           RefusedCase{"U1 2 3 4 5R", 9}, RefusedCase{"C1 2 Q", 5},
                                           RefusedCase{"U-", 2}, RefusedCase{std::string("X\x02\x00\x00", 4), 1},
                                           RefusedCase{std::string("RX\x03\x00", 4), 1}, RefusedCase{"U\x80", 1}));

TEST_F(TurtleTest, WhatWasDrawnBeforeAFaultStays) {
    place_pen({100, 100});
    // Commands run as they are read, so U2 is on the screen before Q throws.
    EXPECT_THROW(draw_commands(screen, "U2Q"), TurtleError);
    EXPECT_EQ(screen.get_pixel({100, 98}), 15);
}

TEST_F(TurtleTest, UnknownAndSelfReferencesAreRefused) {
    EXPECT_THROW(draw_commands(screen, "X" + string_reference(0)), TurtleError);
    CommandStrings strings;
    std::string self;
    // The handle is made before self gets its text, so the string ends up containing a reference
    // to itself. It must throw rather than recurse without end.
    self = "BRX" + string_reference(strings.add(&self));
    EXPECT_THROW(draw_commands(screen, self, &strings), TurtleError);
}

// A turned move of a five-digit number at the largest scale goes more than 2^31/256 pixels: its
// target must not stop short at the int range, or the part of its line on the screen leans.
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
        // Drawn to the pen's actual end from the middle of the screen, where the pen starts, so
        // the 2 pixels of tolerance above do not affect this comparison.
        line.draw_line({320, 175}, {screen.pen().x, screen.pen().y}, 1);
        EXPECT_TRUE(screen.pixels() == line.pixels()) << c.commands << ": the line is not the one to the pen";
    }
}

}  // namespace
}  // namespace karven
