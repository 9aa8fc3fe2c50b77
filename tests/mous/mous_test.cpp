/*
 * Checks mouse_control by handing it packed settings and an operation word, then reading back the
 * status and the state the driver was left in. Each Mouse starts with a reset, whose answer goes
 * into the shared variable that later calls consult. After that a call works in steps, and a
 * status other than -1 tells at which step it stopped; what earlier steps set remains. Most cases
 * therefore build a new Mouse, so that nothing carries over.
 */
#include "mous/mous.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/platform.h"
#include "tests/support/script_events.h"

namespace karven {
namespace {

// Puts two numbers into one setting: packed(8, 16) is 16016. The second must lie between 0 and
// 1999 to come apart again, while the first may be negative, as packed(-1, 1999) is -1.
constexpr int32_t packed(int a, int b) { return a * 2000 + b; }

// The settings hold, in order, the ratios, the position, the x range, the y range and the hot
// spot. The defaults are a set that passes the checks, so a case needs to change only the entry it
// is about.
struct Mouse {
    explicit Mouse(bool installed = true) : platform(host, installed) {
        int16_t count = 5, last = 31, reset = 0, pointer_char = 1;
        // Operation 0 is the reset. The status argument is the shared variable itself, so the
        // later calls know whether a driver answered.
        mouse_control(platform, shared, settings, count, shape, last, reset, pointer_char, shared.mouse_present);
    }
    int16_t call(int16_t operation, int16_t pointer_char = 1, int16_t count = 5, int16_t last_index = 31) {
        // No status has this value, so a call that failed to write one would be noticed.
        int16_t status = 77;
        mouse_control(platform, shared, settings, count, shape, last_index, operation, pointer_char, status);
        return status;
    }
    const MouseDriver& driver() const { return platform.mouse; }

    // Declared before the platform, which is built from it.
    HeadlessHost host{test::script_at()};
    Platform platform;
    MouseShared shared;
    MouseSettings settings{packed(8, 16), packed(40, 50), packed(26, 310), packed(38, 284), packed(24, 24)};
    PointerShape shape{};
};

// A reset is refused with 1 when the count is not the usual 5 and with 2 when the last index is
// not 31. The position of 1, 1 shows whether the driver was reached, since a real reset moves x to
// 320.
TEST(MouseControl, ResetAnswersIntoTheSharedVariable) {
    EXPECT_EQ(Mouse(true).shared.mouse_present, -1);
    EXPECT_EQ(Mouse(false).shared.mouse_present, 0);

    Mouse m;
    m.platform.mouse.set_position(1, 1);
    EXPECT_EQ(m.call(0, 1, 4), 1);
    EXPECT_EQ(m.call(0, 1, 5, 30), 2);
    EXPECT_EQ(m.driver().x(), 1) << "a refused reset leaves the driver alone";
    EXPECT_EQ(m.call(0), -1);
    EXPECT_EQ(m.driver().x(), 320);
}

TEST(MouseControl, TheGamesPointers) {
    struct Driver {
        int ratio_x, ratio_y, min_x, max_x, min_y, max_y, x, y;
    };
    struct Case {
        const char* what;
        MouseSettings settings;
        Driver driver;  // afterwards
    };
    // The hot spot is stored with 16 added, so 24 comes out as 8. The exit question's y range runs
    // from 8 to 8, which holds the pointer on one line.
    const Case cases[] = {
        {"play",
         {packed(8, 16), packed(40, 50), packed(26, 310), packed(38, 284), packed(24, 24)},
         {8, 16, 26, 310, 38, 284, 40, 50}},
        {"exit question",
         {packed(16, 32), packed(320, 8), packed(16, 330), packed(8, 8), packed(24, 24)},
         {16, 32, 16, 330, 8, 8, 320, 8}},
    };
    for (const Case& c : cases) {
        // Each word of the shape reaches the driver.
        for (int k = 0; k < 32; ++k) {
            Mouse m;
            m.settings = c.settings;
            m.shape[static_cast<size_t>(k)] = 0xA5A5;
            const PointerShape pointer = m.shape;
            // 483 is 0x1E3: kind 3 in the two low bits, then the bits for ratio, position, x range
            // and y range.
            ASSERT_EQ(m.call(483), -1) << c.what;
            EXPECT_EQ(m.driver().ratio_x(), c.driver.ratio_x) << c.what;
            EXPECT_EQ(m.driver().ratio_y(), c.driver.ratio_y) << c.what;
            EXPECT_EQ(m.driver().min_x(), c.driver.min_x) << c.what;
            EXPECT_EQ(m.driver().max_x(), c.driver.max_x) << c.what;
            EXPECT_EQ(m.driver().min_y(), c.driver.min_y) << c.what;
            EXPECT_EQ(m.driver().max_y(), c.driver.max_y) << c.what;
            EXPECT_EQ(m.driver().x(), c.driver.x) << c.what;
            EXPECT_EQ(m.driver().y(), c.driver.y) << c.what;
            EXPECT_EQ(m.driver().hot_x(), 8) << c.what;
            EXPECT_EQ(m.driver().hot_y(), 8) << c.what;
            EXPECT_EQ(m.driver().shape(), pointer) << c.what << " word " << k;
            EXPECT_FALSE(m.driver().visible()) << "only the input routine shows the pointer";
        }
    }
}

// The steps run in the order ratio, x range, y range, position, hot spot, although the position is
// the second entry. A bad position therefore leaves both ranges already set, at 26 and 38.
TEST(MouseControl, StatusesKeepWhatWasSetBeforeTheStop) {
    struct Case {
        const char* what;
        int16_t operation;
        int entry;  // 1..5, the entry changed (0: none)
        int32_t value;
        int16_t pointer_char;
        int16_t status;
        int ratio_x, min_x, min_y;  // the driver afterwards (reset: 8, 0, 0)
    };
    // The low two bits are the kind and the next three the style, so 0x1E is kind 2 with style 7.
    // Kind 1 has narrower limits, 632 and 192, the corner of the last 8 x 8 cell. Style is looked
    // at after the ratio and the ranges: 0x21 ends with 9 but keeps the new ratio of 4.
    const Case cases[] = {
        {"ratio 129", 0x23, 1, packed(129, 16), 1, 3, 8, 0, 0},
        {"ratio 0", 0x23, 1, packed(0, 16), 1, 3, 8, 0, 0},
        {"vertical ratio 129", 0x23, 1, packed(16, 129), 1, 3, 8, 0, 0},
        {"x range past 640", 0x1A3, 3, packed(0, 641), 1, 4, 8, 0, 0},
        {"y range past 480, ratio and x range kept", 0x1A3, 4, packed(0, 481), 1, 5, 8, 26, 0},
        {"position past 640", 0x1E3, 2, packed(641, 0), 1, 6, 8, 26, 38},
        {"hot spot 33", 0x1E3, 5, packed(33, 0), 1, 7, 8, 26, 38},
        {"kind 3 does not read pointer_char", 0x03, 0, 0, 300, -1, 8, 0, 0},
        {"kind 1, pointer_char 300", 0x05, 0, 0, 300, 8, 8, 0, 0},
        {"kind 2, pointer_char 300", 0x06, 0, 0, 300, 8, 8, 0, 0},
        {"kind 1 style 0 after the ratio", 0x21, 1, packed(4, 4), 65, 9, 4, 0, 0},
        {"kind 2 style 7", 0x1E, 0, 0, 65, 9, 8, 0, 0},
        {"kind 1 x range past 632", 0x81, 3, packed(0, 633), 65, 4, 8, 0, 0},
        {"kind 1 y range past 192", 0x101, 4, packed(0, 193), 65, 5, 8, 0, 0},
        {"kind 0 passes settings unchecked", 0x1E0, 3, packed(-1, 1999), 1, -1, 8, -1, 38},
    };
    for (const Case& c : cases) {
        Mouse m;
        // Entries are counted from 1 in the table so that 0 can mean no change.
        if (c.entry) m.settings[static_cast<size_t>(c.entry - 1)] = c.value;
        EXPECT_EQ(m.call(c.operation, c.pointer_char), c.status) << c.what;
        EXPECT_EQ(m.driver().ratio_x(), c.ratio_x) << c.what;
        EXPECT_EQ(m.driver().min_x(), c.min_x) << c.what;
        EXPECT_EQ(m.driver().min_y(), c.min_y) << c.what;
    }
}

// The missing driver is found before anything else, so even a ratio of 129, which gives 3
// elsewhere, returns 0.
TEST(MouseControl, WithoutADriverNothingIsCheckedOrSet) {
    Mouse m(false);
    m.shared.char_pattern_table.resize(100);
    EXPECT_EQ(m.call(483), 0);
    m.settings[0] = packed(129, 0);
    EXPECT_EQ(m.call(0x23), 0);

    Mouse present;
    present.shared.char_pattern_table.resize(2049);
    EXPECT_EQ(present.call(483), 10);
    EXPECT_EQ(present.driver().ratio_x(), 8) << "the table is checked before anything is set";
}

// Cells count from 1. Column 2 starts at (2 - 1) * 8 = 8; on the graphics screen column 80 ends at
// 80 * 8 - 1 = 639, while position 80, 25 is the cell's corner at 632, 336. In text the upper
// limits are corners too: 79 * 8 = 632 and 24 * 8 = 192.
TEST(MouseControl, CellUnitsConvertRangesAndPosition) {
    struct Case {
        int16_t operation;
        int32_t x_range, y_range, position;
        int min_x, max_x, min_y, max_y, x, y;
    };
    const Case cases[] = {
        // graphics cells are 8 x 14 and the range covers the last cell's pixels
        {0x3C3 | CellUnits, packed(2, 80), packed(1, 25), packed(80, 25), 8, 639, 0, 349, 632, 336},
        // text cells are 8 x 8 and the range ends at the last cell's corner
        {0x1C5 | CellUnits, packed(2, 80), packed(1, 25), packed(80, 25), 8, 632, 0, 192, 632, 192},
        // kind 0 ignores CellUnits
        {0x1C0 | CellUnits, packed(2, 80), packed(1, 25), packed(80, 25), 2, 80, 1, 25, 80, 25},
    };
    for (const Case& c : cases) {
        Mouse m;
        m.settings[1] = c.position;
        m.settings[2] = c.x_range;
        m.settings[3] = c.y_range;
        EXPECT_EQ(m.call(c.operation, 65), -1) << c.operation;
        EXPECT_EQ(m.driver().min_x(), c.min_x) << c.operation;
        EXPECT_EQ(m.driver().max_x(), c.max_x) << c.operation;
        EXPECT_EQ(m.driver().min_y(), c.min_y) << c.operation;
        EXPECT_EQ(m.driver().max_y(), c.max_y) << c.operation;
        EXPECT_EQ(m.driver().x(), c.x) << c.operation;
        EXPECT_EQ(m.driver().y(), c.y) << c.operation;
    }
}

// The driver ANDs the cell under the pointer with the screen mask and XORs the result with the
// pointer mask; the high byte is the attribute, the low byte the character. Style 1 keeps the
// character and inverts the attribute. The others clear the character and put in 65, which is the
// 0x41 in their masks.
TEST(MouseControl, TextPointerMasksByStyle) {
    struct Case {
        int style;
        uint16_t screen_mask, pointer_mask;
    };
    const Case cases[] = {{1, 0xFFFF, 0xFF00}, {2, 0xFF00, 0xFF41}, {3, 0xFF00, 0xF041},
                          {4, 0xFF00, 0x0F41}, {5, 0x0000, 0xF041}, {6, 0x0000, 0x0F41}};
    for (const Case& c : cases) {
        Mouse m;
        EXPECT_EQ(m.call(static_cast<int16_t>(TextPointer | c.style << 2), 65), -1) << c.style;
        EXPECT_TRUE(m.driver().text_pointer());
        EXPECT_EQ(m.driver().text_screen_mask(), c.screen_mask) << c.style;
        EXPECT_EQ(m.driver().text_pointer_mask(), c.pointer_mask) << c.style;
    }
}

TEST(MouseControl, PatternPointersAreBuiltIntoTheShape) {
    // Character 65's first rows: an upper row of 8 set pixels over a lower row with the two ends.
    const uint16_t rows = 0x81FF;
    struct Case {
        int style;
        uint16_t screen_word;   // words 1..14
        uint16_t upper, lower;  // pointer words 17 and 18
        uint16_t blank_upper;   // pointer words of the all-zero rows 19..30
    };
    // The eight pixels sit in the middle of a 16-bit word, four bits up: 0xFF becomes 0x0FF0 and
    // 0x81 becomes 0x0810. Styles 3 and 5 invert the character within that block, so 0x0810 turns
    // into 0x07E0 and a blank row into 0x0FF0. Styles 1 and 2 give the same words whatever the
    // pattern.
    const Case cases[] = {
        {1, 0xFFFF, 0x0FF0, 0x0FF0, 0x0FF0}, {2, 0xF00F, 0xF00F, 0xF00F, 0xF00F}, {3, 0xFFFF, 0x0000, 0x07E0, 0x0FF0},
        {4, 0xFFFF, 0x0FF0, 0x0810, 0x0000}, {5, 0xF00F, 0x0000, 0x07E0, 0x0FF0}, {6, 0xF00F, 0x0FF0, 0x0810, 0x0000},
    };
    for (const Case& c : cases) {
        Mouse m;
        m.shared.pattern_words_per_char = 8;
        // Each character takes 8 words with two rows in each, the upper row in the low byte.
        m.shared.char_pattern_table[65 * 8] = rows;
        // Fills the shape with a value no style produces, so a word the call leaves out is seen.
        m.shape.fill(0x1234);
        ASSERT_EQ(m.call(static_cast<int16_t>(PatternPointer | c.style << 2), 65), -1) << c.style;
        // The first and last row of both masks stay outside the 14 pattern rows: ones in the
        // screen mask and zeros in the pointer mask leave the picture there unchanged.
        EXPECT_EQ(m.shape[0], 0xFFFF);
        EXPECT_EQ(m.shape[15], 0xFFFF);
        EXPECT_EQ(m.shape[16], 0x0000);
        EXPECT_EQ(m.shape[31], 0x0000);
        for (size_t w = 1; w <= 14; ++w) EXPECT_EQ(m.shape[w], c.screen_word) << c.style << " word " << w;
        EXPECT_EQ(m.shape[17], c.upper) << c.style;
        EXPECT_EQ(m.shape[18], c.lower) << c.style;
        for (size_t w = 19; w <= 30; ++w) EXPECT_EQ(m.shape[w], c.blank_upper) << c.style << " word " << w;
        EXPECT_EQ(m.driver().shape(), m.shape);
        EXPECT_EQ(m.driver().hot_x(), 8);
    }

    Mouse far;  // a pattern that would start past the table's end reads as blank
    // Character 255 would start at word 255 * 32767, over eight million. Style 4 draws the pattern
    // as it is, so blank rows give zero.
    far.shared.pattern_words_per_char = 32767;
    EXPECT_EQ(far.call(PatternPointer | 4 << 2, 255), -1);
    EXPECT_EQ(far.shape[17], 0x0000);
}

}  // namespace
}  // namespace karven
