/*
 * Drives single looks of filter_keystroke and whole waits of wait_seconds on a scripted host, so
 * the results are exact and repeatable. A key string goes in, is changed in place by the Russian
 * layout and then by upper case, and the finished flag comes back as -1 to stop or 0 to look
 * again. Pauses are measured on the host's own elapsed time, not on the real clock, so a wait of
 * four seconds costs the test nothing.
 */
#include "klav/klav.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_host.h"
#include "platform/kit/clock.h"
#include "platform/platform.h"
#include "tests/support/script_events.h"

namespace karven {
namespace {

// Code page 866 of the Cyrillic letters А..я written in UTF-8 (two bytes each).
std::string cp866_from_utf8(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        // Joins the five low bits of the lead byte with the six of the next one, which ++i
        // consumes. The text must hold only ASCII and whole two-byte letters: й is 0xD0 0xB9,
        // which gives 0x439.
        const int code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        const int letter = code - 0x410;  // А = 0 .. я = 63
        // The first 48 letters run on from 0x80 and the last 16 from 0xE0. й is 0x439 - 0x410 = 41
        // and becomes 0xA9; р is 48 and becomes 0xE0.
        out += static_cast<char>(letter < 48 ? 0x80 + letter : 0xE0 + letter - 48);
    }
    return out;
}

// The host must stay declared before the platform, since members are initialised in that order and
// the platform is built from the host.
struct Filter {
    HeadlessHost host{test::script_at()};
    Platform platform{host, true};

    // One look with no mouse movement; returns finished.
    int16_t run(std::string& key, int16_t shift, int16_t mode_word, int16_t effective, int16_t cursor_kind = 0,
                int16_t button = 0, int16_t previous_button = 0, int16_t x = 5, int16_t y = 5) {
        // The old position equals the default x and y, so a case moves the mouse just by passing
        // another coordinate.
        const int16_t previous_x = 5, previous_y = 5;
        // Starts at the value for finished, so a 0 can only have been written by the call.
        int16_t finished = -1;
        filter_keystroke(platform, previous_button, previous_x, previous_y, button, y, x, shift, mode_word, effective,
                         cursor_kind, finished, key);
        return finished;
    }
};

// The two strings pair up by index: q, at 0, gives й, and @, at 64, gives the double quote. Codes
// outside the first string must come back as they were, which is why the loop runs over all 256.
TEST(FilterKeystroke, ScrollLockLaysTheRussianKeyboardOverTheLatinKeys) {
    const std::string keys = "qwertyuiop[]asdfghjkl;'zxcvbnm,.QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>@#$^&";
    const std::string letters =
        cp866_from_utf8("йцукенгшщзхъфывапролджэячсмитьбюЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ\":;,.");
    // Counted in bytes after the conversion; a letter more or less in either string would shift
    // the pairs after it.
    ASSERT_EQ(keys.size(), 69u);
    ASSERT_EQ(letters.size(), 69u);

    Filter f;
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const size_t at = keys.find(c);
        const std::string want(1, at == std::string::npos ? c : letters[at]);
        std::string key(1, c);
        f.run(key, 0x10, 0, 0);
        EXPECT_EQ(key, want) << "code " << code;
        key = std::string(1, c);
        f.run(key, 0xEF, 0, 0);  // every other shift bit set, Scroll Lock off
        EXPECT_EQ(key, std::string(1, c)) << "code " << code;
    }
    // The length is given because the zero byte would otherwise end the string at once. H is
    // itself a mapped key, so mapping byte by byte would show here.
    std::string up("\0H", 2);
    f.run(up, 0x10, 0, 0);
    EXPECT_EQ(up, std::string("\0H", 2)) << "a two-byte key is never mapped";
}

TEST(FilterKeystroke, UpperCaseTouchesOnlyLatinLetters) {
    struct Case {
        int16_t shift;
        std::string in, out;
    };
    // The first case also fixes the order of the two steps: upper case before the layout would
    // turn q into Q and then into Й, 0x89, instead of 0xA9.
    const Case cases[] = {
        {0x10, "q", "\xA9"},  // й, the layout's letter is not upper-cased
        {0x10, "1", "1"},
        {0x00, "q", "Q"},
        {0x00, "z", "Z"},
        {0x00, "{", "{"},
        {0x00, "\xA9", "\xA9"},
        {0x00, "", ""},
        {0x00, std::string("\0h", 2), std::string("\0H", 2)},  // every byte of the string counts
    };
    Filter f;
    for (const Case& c : cases) {
        std::string key = c.in;
        EXPECT_EQ(f.run(key, c.shift, UpperCase, UpperCase), -1) << c.in;
        EXPECT_EQ(key, c.out) << c.in;
    }
    std::string key = "q";
    f.run(key, 0, UpperCase, 0);
    EXPECT_EQ(key, "q") << "upper case follows the effective mode word";
}

// The mode word tells whether the caller asked for any finish test, the effective word which tests
// are tried. With no finish bit in the mode word one look is enough; with a bit that is missing
// from the effective word the look stays unfinished, as in the case without a driver.
TEST(FilterKeystroke, FinishTests) {
    struct Case {
        const char* what;
        int16_t mode_word, effective;
        std::string key;
        int16_t button, previous_button, x, y;
        int16_t finished;
    };
    const std::string extended("\0H", 2);
    // Button values are sums of 1 for left and 2 for right, so going from 3 to 2 lets the left one
    // up while the right stays down. Each button test must ignore the other button's bit.
    const Case cases[] = {
        {"no finish bits", UpperCase, UpperCase, "", 0, 0, 5, 5, -1},
        {"no finish bits, mouse moved", 0x600, 0x600, "", 3, 0, 9, 9, -1},
        {"char", FinishOnChar, FinishOnChar, "a", 0, 0, 5, 5, -1},
        {"char, none typed", FinishOnChar, FinishOnChar, "", 0, 0, 5, 5, 0},
        {"char, extended typed", FinishOnChar, FinishOnChar, extended, 0, 0, 5, 5, 0},
        {"extended", FinishOnExtendedKey, FinishOnExtendedKey, extended, 0, 0, 5, 5, -1},
        {"extended, char typed", FinishOnExtendedKey, FinishOnExtendedKey, "a", 0, 0, 5, 5, 0},
        {"left down", FinishOnLeftDown, FinishOnLeftDown, "", 1, 0, 5, 5, -1},
        {"left down, right held", FinishOnLeftDown, FinishOnLeftDown, "", 2, 0, 5, 5, 0},
        {"right down", FinishOnRightDown, FinishOnRightDown, "", 2, 0, 5, 5, -1},
        {"right down, left held", FinishOnRightDown, FinishOnRightDown, "", 1, 0, 5, 5, 0},
        {"left up", FinishOnLeftUp, FinishOnLeftUp, "", 2, 3, 5, 5, -1},
        {"left up, left held", FinishOnLeftUp, FinishOnLeftUp, "", 1, 0, 5, 5, 0},
        {"right up", FinishOnRightUp, FinishOnRightUp, "", 1, 3, 5, 5, -1},
        {"right up, both held", FinishOnRightUp, FinishOnRightUp, "", 3, 0, 5, 5, 0},
        {"left change 1 -> 0", FinishOnLeftChange, FinishOnLeftChange, "", 0, 1, 5, 5, -1},
        {"left change 0 -> 0", FinishOnLeftChange, FinishOnLeftChange, "", 0, 0, 5, 5, 0},
        {"left change, right changed", FinishOnLeftChange, FinishOnLeftChange, "", 2, 0, 5, 5, 0},
        {"right change 0 -> 2", FinishOnRightChange, FinishOnRightChange, "", 2, 0, 5, 5, -1},
        {"right change 2 -> 2", FinishOnRightChange, FinishOnRightChange, "", 3, 2, 5, 5, 0},
        {"move in x", FinishOnMove, FinishOnMove, "", 0, 0, 6, 5, -1},
        {"move in y", FinishOnMove, FinishOnMove, "", 0, 0, 5, 4, -1},
        {"no move", FinishOnMove, FinishOnMove, "", 0, 0, 5, 5, 0},
        {"mouse bits dropped without a driver", FinishOnLeftDown, 0, "", 1, 0, 5, 5, 0},
        {"play call, a key", 15, 15, "7", 0, 0, 5, 5, -1},
        {"play call, nothing", 15, 15, "", 0, 0, 5, 5, 0},
    };
    for (const Case& c : cases) {
        Filter f;
        std::string key = c.key;
        EXPECT_EQ(f.run(key, 0, c.mode_word, c.effective, 0, c.button, c.previous_button, c.x, c.y), c.finished)
            << c.what;
        EXPECT_EQ(f.host.elapsed_ms(), 0u) << c.what << ": a text screen reads no clock";
    }
}

TEST(FilterKeystroke, PausesATenthOfASecondOnGraphicsScreensOnly) {
    const uint64_t starts_ms[] = {12 * 3'600'000, 12 * 3'600'000 + 3, kMsPerDay - 50};  // the last crosses midnight
    for (const uint64_t start_ms : starts_ms) {
        // Only the host is given here; the platform still takes its default initialiser and so
        // refers to this filter's own host.
        Filter f{HeadlessHost(test::script_at(start_ms))};
        std::string key;
        // Cursor kind -1 stands for a graphics screen. No key is there, so the look ends
        // unfinished and has to pause.
        EXPECT_EQ(f.run(key, 0, FinishOnChar, FinishOnChar, -1), 0);
        // The clock steps in hundredths: a start 3 ms into one reaches the tenth 3 ms sooner.
        EXPECT_GE(f.host.elapsed_ms() + start_ms % 10, 100u) << start_ms;
        EXPECT_LE(f.host.elapsed_ms(), 125u) << start_ms;
        EXPECT_EQ(f.host.reads(DeviceRead::Clock), f.host.elapsed_ms());
    }
    Filter f;
    std::string key = "a";
    EXPECT_EQ(f.run(key, 0, FinishOnChar, FinishOnChar, -1), -1);
    EXPECT_EQ(f.host.elapsed_ms(), 0u) << "a finished look does not pause";
}

TEST(WaitSeconds, EndsOnTheFirstReadingPastTheRequest) {
    struct Case {
        uint64_t start_ms;
        double seconds;
        uint64_t elapsed_ms;  // the last reading comes 1 ms before this
    };
    // The clock shows hundredths, so 4 s are first exceeded at 4.01 s, read at 4010 ms, and that
    // reading itself takes the last millisecond. With -1 the second reading already ends the wait,
    // at 1 ms.
    const Case cases[] = {
        {12 * 3'600'000, 4.0, 4011},    // 4.00 s is not yet more than 4
        {12 * 3'600'000, 0.0, 11},      // the clock's next step
        {kMsPerDay - 2000, 4.0, 4011},  // across midnight
        {12 * 3'600'000, -1.0, 2},
    };
    for (const Case& c : cases) {
        HeadlessHost host(test::script_at(c.start_ms));
        Platform platform(host, true);
        wait_seconds(platform, c.seconds);
        EXPECT_EQ(host.elapsed_ms(), c.elapsed_ms) << c.start_ms << " " << c.seconds;
    }
}

}  // namespace
}  // namespace karven
