/*
 * Draws texts through TextCall and compares the screen, the turtle's settings and the returned
 * status with what draw_text owes its caller. Unless a test changes them, a call's values put "AB"
 * at (100, 50) in colour 15, at scale 1 and angle 0, with no box. Where glyphs matter, glyphs_at
 * builds a second screen from command strings alone and the two are compared pixel by pixel. Box
 * edges are checked by coordinates, and refused calls against a fresh screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "grap/grap.h"
#include "platform/screen.h"
#include "platform/turtle.h"
#include "tests/grap/text_call.h"

namespace karven {
namespace {

// The screen that draw_text must give for the characters it has placed: each glyph run by its
// own command string from its pen point.
Screen glyphs_at(const std::string& prefix, const std::vector<std::pair<Point, uint8_t>>& characters) {
    Screen screen = graphics_screen();
    for (const auto& [at, code] : characters) {
        // A named string, because add takes its address; it and strings live past the
        // draw_commands call that looks the reference up.
        std::string glyph = unpack_glyph(select_glyph(code));
        CommandStrings strings;
        screen.take_point(at);
        // The prefix runs before each glyph, so no character depends on settings left by the one
        // before. S counts in quarters: S 4 is scale 1, S 8 scale 2.
        draw_commands(screen, prefix + "X" + string_reference(strings.add(&glyph)), &strings);
    }
    return screen;
}

TEST(DrawTextTest, EachCharacterRunsItsCommandStringFromItsPenPoint) {
    Screen screen = graphics_screen();
    EXPECT_EQ(TextCall{}.draw(screen), -1);
    EXPECT_EQ(screen.pixels(), glyphs_at("C 15S 4TA 0", {{{100, 50}, 'A'}, {{106, 50}, 'B'}}).pixels());
    // The last character's settings stay in force.
    EXPECT_EQ(screen.turtle().scale, 4);
    // Holds although the angle is 0: TA 0 is still a TA command.
    EXPECT_TRUE(screen.turtle().transformed);
    EXPECT_EQ(screen.turtle().c, 1.0f);
    EXPECT_EQ(screen.current_colour(), 15);

    // Scale 2 doubles the step as well as the strokes, so B moves from x 106 to 112.
    Screen doubled = graphics_screen();
    TextCall big;
    big.scale = 2;
    big.colour = 9;
    EXPECT_EQ(big.draw(doubled), -1);
    EXPECT_EQ(doubled.pixels(), glyphs_at("C 9S 8TA 0", {{{100, 50}, 'A'}, {{112, 50}, 'B'}}).pixels());
}

TEST(DrawTextTest, CharactersStandExactlySixPixelsApart) {
    // From a half pixel every pen point is a half again, and rounds to the even neighbour.
    Screen screen = graphics_screen();
    TextCall call;
    call.text = "AAAA";
    call.x = 100.5f;
    call.y = 50.5f;
    EXPECT_EQ(call.draw(screen), -1);
    // The pens at 100.5, 106.5, 112.5 and 118.5 all round down to an even number. Rounding halves
    // up would put the first at 101.
    EXPECT_EQ(
        screen.pixels(),
        glyphs_at("C 15S 4TA 0", {{{100, 50}, 'A'}, {{106, 50}, 'A'}, {{112, 50}, 'A'}, {{118, 50}, 'A'}}).pixels());
}

TEST(DrawTextTest, BlanksAndCodes0And255StillAdvance) {
    Screen screen = graphics_screen();
    TextCall call;
    // The length 4 keeps the code 0 from ending the literal. The last A is added apart, since
    // "\xFFA" would be read as a single hex escape.
    call.text = std::string("A \0\xFF", 4) + "A";
    EXPECT_EQ(call.draw(screen), -1);
    // The second A is character 4, counted from 0: 100 + 4 * 6 = 124.
    EXPECT_EQ(screen.pixels(), glyphs_at("C 15S 4TA 0", {{{100, 50}, 'A'}, {{124, 50}, 'A'}}).pixels());
}

struct LastColourCase {
    std::string text;
    int16_t colour;
    friend std::ostream& operator<<(std::ostream& os, const LastColourCase& c) {
        // Prints the length, not the text, which may hold code 0 or bytes that do not print.
        return os << "colour " << c.colour << " after " << c.text.size() << " bytes";
    }
};

class DrawTextLastColourTest : public ::testing::TestWithParam<LastColourCase> {};

// The glyph of a blank and of codes 0 and 255 draws no stroke; the colour is the text's all the
// same, and a turtle string without C goes on in it.
TEST_P(DrawTextLastColourTest, IsTheTextsColour) {
    Screen screen = graphics_screen();
    TextCall call;
    call.text = GetParam().text;
    call.colour = GetParam().colour;
    EXPECT_EQ(call.draw(screen), -1);
    // For colour 0 this check alone decides, because the stroke drawn below cannot be told from
    // the background.
    EXPECT_EQ(screen.current_colour(), GetParam().colour);
    screen.take_point({300, 200});
    // R without a number moves one unit, which is one pixel at the S 4 still in force, so the
    // stroke ends at x 301.
    draw_commands(screen, "R");
    EXPECT_EQ(screen.get_pixel({301, 200}), GetParam().colour);
}

// The text of code 0 alone is built by count; the literal "\0" would give an empty string, which
// draw_text answers without drawing.
INSTANTIATE_TEST_SUITE_P(LastGlyph, DrawTextLastColourTest,
                         ::testing::Values(LastColourCase{"A", 9}, LastColourCase{"A ", 9}, LastColourCase{" ", 4},
                                           LastColourCase{std::string(1, '\0'), 7}, LastColourCase{"\xFF", 12},
                                           LastColourCase{"A ", 0}));

TEST(DrawTextTest, DoubleDashesJoinIntoOneLine) {
    Screen screen = graphics_screen();
    TextCall call;
    call.text = "\xC4\xC4\xC4";
    call.draw(screen);
    // Three cells of 6 pixels from 98 to 115, with no gap where one dash meets the next.
    for (int x = 98; x <= 115; ++x) EXPECT_EQ(screen.get_pixel({x, 50}), 15) << x;
    EXPECT_EQ(screen.get_pixel({97, 50}), 0);
    EXPECT_EQ(screen.get_pixel({116, 50}), 0);
}

// All four edges belong to the box.
bool inside(Point p, int left, int top, int right, int bottom) {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

TEST(DrawTextTest, BoxCoversOldTextInBackgroundWithTheTextOnTop) {
    const Screen glyphs = glyphs_at("C 15S 4TA 0", {{{100, 50}, 'A'}, {{106, 50}, 'B'}});
    // Old text around the first pen point, in each of the colours the three passes fill with.
    for (int16_t old : {12, 15, 3}) {
        Screen screen = graphics_screen();
        TextCall ring;
        ring.text = "O0";
        ring.colour = old;
        ring.draw(screen);
        TextCall call;
        call.background = 3;
        EXPECT_EQ(call.draw(screen), -1);
        for (int y = 40; y <= 60; ++y) {
            for (int x = 90; x <= 120; ++x) {
                // Text wins over box, and box over background. A leftover of the old text inside
                // the box shows as a wrong colour, except where it has the box's own.
                const int expected = glyphs.get_pixel({x, y}) == 15 ? 15 : inside({x, y}, 97, 46, 112, 54) ? 3 : 0;
                ASSERT_EQ(screen.get_pixel({x, y}), expected) << "old " << old << " at " << x << "," << y;
            }
        }
    }

    // One character puts the right edge at 100 + 6 = 106, where "AB" had it at 112.
    TextCall call;
    call.background = 3;
    call.text = "A";
    Screen one = graphics_screen();
    call.draw(one);
    EXPECT_EQ(one.get_pixel({106, 50}), 3);  // the right edge, half a cell beyond the cell
    EXPECT_EQ(one.get_pixel({107, 50}), 0);
}

// Turned, the box stands along the text: a quarter turn sets it upright over the point.
TEST(DrawTextTest, TurnedAQuarterTheBoxStandsUp) {
    Screen screen = graphics_screen();
    TextCall call;
    call.text = "A";
    call.background = 2;
    call.angle = 90;
    EXPECT_EQ(call.draw(screen), -1);
    // Start edge along y = 53 from x = 96 to 104; far edge along y = 44.
    for (Point p : {Point{96, 53}, Point{104, 53}, Point{96, 44}, Point{104, 44}, Point{100, 53}, Point{100, 44}})
        EXPECT_EQ(screen.get_pixel(p), 2) << p.x << "," << p.y;
    // Each point lies one pixel outside one of the four edges.
    for (Point p : {Point{100, 54}, Point{100, 43}, Point{95, 50}, Point{105, 50}})
        EXPECT_EQ(screen.get_pixel(p), 0) << p.x << "," << p.y;
}

// Turned, each character steps along the angle: up for a quarter turn, down to the right below
// the horizontal.
TEST(DrawTextTest, TurnedTheTextRunsAlongItsAngle) {
    struct Case {
        float angle;
        const char* prefix;  // of the command strings
        Point second;        // the pen point of "B"
    };
    // A step of 6 at 90 degrees goes straight up, from y 50 to 44. At -30 it goes 5.2 right and 3
    // down, which rounds to (105, 53).
    for (const Case& c : {Case{90, "C 15S 4TA 90", {100, 44}}, Case{-30, "C 15S 4TA 330", {105, 53}}}) {
        Screen screen = graphics_screen();
        TextCall call;
        call.angle = c.angle;
        EXPECT_EQ(call.draw(screen), -1) << c.angle;
        EXPECT_EQ(screen.pixels(), glyphs_at(c.prefix, {{{100, 50}, 'A'}, {c.second, 'B'}}).pixels()) << c.angle;
    }
}

struct AngleCase {
    float angle;
    int degrees;  // the TA of the command strings
    friend std::ostream& operator<<(std::ostream& os, const AngleCase& c) { return os << "angle " << c.angle; }
};

class DrawTextAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DrawTextAngleTest, WholeDegreesBelow) {
    Screen screen = graphics_screen();
    TextCall call;
    call.angle = GetParam().angle;
    EXPECT_EQ(call.draw(screen), -1);
    // Turtle settings are compared, not pixels, since a turn that is one degree off could still
    // round to the same pixels.
    Screen turned = graphics_screen();
    draw_commands(turned, "TA" + std::to_string(GetParam().degrees));
    EXPECT_EQ(screen.turtle().c, turned.turtle().c);
    EXPECT_EQ(screen.turtle().p, turned.turtle().p);
    EXPECT_EQ(screen.turtle().q, turned.turtle().q);
}

// A negative angle gets its full turn before the fraction is dropped: -0.5 becomes 359.5 and then
// 359, where cutting first would give 0. 360 itself stays 360.
INSTANTIATE_TEST_SUITE_P(Angles, DrawTextAngleTest,
                         ::testing::Values(AngleCase{360.9f, 360}, AngleCase{-0.5f, 359}, AngleCase{-30, 330},
                                           AngleCase{30, 30}, AngleCase{45.7f, 45}, AngleCase{-360, 0}));

struct StatusCase {
    const char* what;
    TextCall call;
    int16_t status;
    friend std::ostream& operator<<(std::ostream& os, const StatusCase& c) { return os << c.what; }
};

// Takes a plain function pointer, so the lambdas below can capture nothing; the long names they
// use therefore stand at namespace scope.
TextCall with(void (*change)(TextCall&)) {
    TextCall call;
    change(call);
    return call;
}

class DrawTextStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DrawTextStatusTest, RefusalsLeaveTheScreenUntouched) {
    Screen screen = graphics_screen();
    EXPECT_EQ(GetParam().call.draw(screen), GetParam().status);
    EXPECT_EQ(screen.pixels(), graphics_screen().pixels());
    // The pen is still where a fresh screen has it, so a refused call must not move it either.
    EXPECT_EQ(screen.pen().x, 320);
    EXPECT_EQ(screen.pen().y, 175);
}

const std::string kName79(79, 'f');
const std::string kName80(80, 'f');

// Cases with several bad arguments fix the order of the checks: empty text, length of the font
// name, colours, scale and angle, and only then the search for the file. So colour 16 with scale 0
// gives 5, not 6. A name of 79 characters passes the length check and gives 1 because no such file
// exists.
INSTANTIATE_TEST_SUITE_P(
    InTheirOrder, DrawTextStatusTest,
    ::testing::Values(
        StatusCase{"empty text before all",
                   with([](TextCall& c) { c.text = "", c.colour = 99, c.scale = 0, c.font = kName80; }), -1},
        StatusCase{"long font name", with([](TextCall& c) { c.font = kName80, c.colour = 16, c.scale = 0; }), 7},
        StatusCase{"79 characters pass", with([](TextCall& c) { c.font = kName79; }), 1},
        StatusCase{"colour 16", with([](TextCall& c) { c.colour = 16, c.scale = 0; }), 5},
        StatusCase{"colour -1", with([](TextCall& c) { c.colour = -1; }), 5},
        StatusCase{"background 16", with([](TextCall& c) { c.background = 16, c.angle = 361, c.font = kName79; }), 5},
        StatusCase{"scale 0", with([](TextCall& c) { c.scale = 0, c.font = kName79; }), 6},
        StatusCase{"scale -1", with([](TextCall& c) { c.scale = -1; }), 6},
        StatusCase{"scale NaN", with([](TextCall& c) { c.scale = std::nanf(""); }), 6},
        StatusCase{"angle 361", with([](TextCall& c) { c.angle = 361; }), 6},
        StatusCase{"angle infinite", with([](TextCall& c) { c.angle = -INFINITY; }), 6}));

// Unlike the text's colour, where -1 is refused with 5, a negative background is a valid request
// for no box. x 97 is the column that only a box would reach.
TEST(DrawTextTest, NegativeBackgroundsDrawNoBox) {
    for (int16_t background : {-1, -3, -9}) {
        Screen screen = graphics_screen();
        TextCall call;
        call.background = background;
        EXPECT_EQ(call.draw(screen), -1);
        EXPECT_EQ(screen.get_pixel({97, 50}), 0);
    }
}

TEST(DrawTextTest, TextOffTheScreenIsClipped) {
    Screen screen = graphics_screen();
    TextCall call;
    call.text = std::string(200, 'W');
    call.background = 1;
    // The box would end at 100 + 200 * 6 = 1300; the part on the screen must still be filled up to
    // the last column.
    EXPECT_EQ(call.draw(screen), -1);
    EXPECT_EQ(screen.get_pixel({639, 50}), 1);
}

TEST(DrawTextTest, StatusSharedWithAnArgumentChangesNothingElse) {
    Screen screen = graphics_screen();
    int16_t colour_and_status = 15;
    const float x = 100, y = 50, scale = 1, angle = 0;
    const int16_t background = -1;
    // One variable serves as both colour and status, so draw_text must have read the colour before
    // it first writes the status.
    draw_text(screen, "", "AB", x, y, colour_and_status, background, scale, angle, colour_and_status);
    EXPECT_EQ(colour_and_status, -1);
    EXPECT_EQ(screen.get_pixel({98, 53}), 15);  // drawn in 15, not in the 0 of the first status
}

TEST(DrawTextTest, AScaleTheCommandStringsCannotCarryIsAProgrammingError) {
    Screen screen = graphics_screen();
    TextCall call;
    // Positive and finite, so it passes the check that gives status 6; the turtle then refuses the
    // command string and the exception reaches the caller.
    call.scale = 1.1f;  // S 4.4
    EXPECT_THROW(call.draw(screen), TurtleError);
}

}  // namespace
}  // namespace karven
