/*
 * Runs whole get_input calls on a scripted host: keys, buttons and moves are queued with their
 * times, the call loops until one satisfies its mode word, and the results come back in the fields
 * of Input. What happens during the loop is watched from callbacks on device reads, because the
 * cursor and the pointer are gone again once the call returns. The tests cover waiting, blinking,
 * refused calls, text screens and calls that end after one look.
 */
#include "kurs/kurs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "klav/klav.h"
#include "platform/headless/headless_host.h"
#include "platform/platform.h"
#include "tests/support/script_events.h"

namespace karven {
namespace {

// Pixel bounds with both ends included: 296 to 303 is eight pixels wide.
struct Box {
    int left, top, right, bottom;
};

// Holds the arguments of get_input between calls, so a test can set values beforehand, see which
// ones were overwritten, and call again on the same screen and mouse.
struct Input {
    explicit Input(bool installed = true, VideoMode mode = VideoMode::Graphics640x350) : platform(host, installed) {
        mouse_present = installed ? -1 : 0;
        platform.screen.set_mode(mode);
        // Neighbouring pixels differ in colour, so a saved area put back at the wrong place or
        // only in part would not compare equal. On a plain screen such an error would stay hidden.
        if (mode == VideoMode::Graphics640x350)  // a busy picture, so that what is put back shows
            for (int y = 0; y < 350; ++y)
                for (int x = 0; x < 640; ++x) platform.screen.set_pixel({x, y}, (x * 7 + y * 3) % 16);
    }
    void call(int16_t height, int16_t mode_word, int16_t kind = -1, int16_t colour = 4) {
        get_input(platform, mouse_present, row, column, height, mode_word, button, pointer_y, pointer_x, colour, kind,
                  key);
    }
    // The buttons (bit 0 left, bit 1 right) pressed at at_ms.
    void hold_at(uint64_t at_ms, int buttons) {
        // Adds one event for each button, so 3 gives two presses at the same time. No release
        // follows, and the button is still down at whichever look comes next.
        for (const int button : {1, 2}) {
            if (buttons & button) host.add(test::down_at(at_ms, button));
        }
    }
    bool box_is(const Box& b, int colour) const {
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.left; x <= b.right; ++x)
                if (platform.screen.get_pixel({x, y}) != colour) return false;
        return true;
    }

    // Must come before the platform, which the constructor builds from it.
    HeadlessHost host{test::script_at()};
    Platform platform;
    int16_t mouse_present = -1;
    int16_t row = 1, column = 1, button = 0, pointer_y = 0, pointer_x = 0;
    // A text no case expects, so even an empty result proves that the call wrote the key.
    std::string key = "unchanged";
};

const std::string kUp("\0H", 2);

// Mode word 15 waits for a key of either sort or for a button going down, and height 0 asks for no
// cursor. An event at 450 ms falls between two looks about 100 ms apart, so the fifth or sixth
// look should find it.
TEST(GetInput, ThePlayCallWaitsForAKeyOrAButtonWithThePointerShown) {
    struct Case {
        const char* what;
        uint64_t at_ms;
        std::string key;
        int buttons;
        std::string want_key;
        int16_t want_button;
    };
    const Case cases[] = {
        {"digit", 450, "7", 0, "7", 0},
        {"keypad right", 450, std::string("\0M", 2), 0, std::string("\0M", 2), 0},
        {"left button", 450, "", 1, "", 1},
        {"right button", 450, "", 2, "", 2},
    };
    for (const Case& c : cases) {
        Input in;
        const std::vector<uint8_t> before = in.platform.screen.pixels();
        if (!c.key.empty()) in.host.add(test::key_at(c.at_ms, c.key));
        if (c.buttons) in.hold_at(c.at_ms, c.buttons);
        // The move is due at time 0, so the pointer stands at 100, 200 from the first look and the
        // results must report that place.
        in.host.add(test::move_at(0, 100, 200));
        int looks = 0, hidden_looks = 0;
        // Visibility is sampled at the moment of each mouse read, since the pointer is hidden
        // again by the time the call returns.
        in.host.on_read([&](DeviceRead what, const HostView& v) {
            if (what != DeviceRead::Mouse) return;
            ++looks;
            if (!v.pointer.visible()) ++hidden_looks;
        });

        in.call(0, 15);
        EXPECT_EQ(in.key, c.want_key) << c.what;
        EXPECT_EQ(in.button, c.want_button) << c.what;
        EXPECT_EQ(in.pointer_x, 100) << c.what;
        EXPECT_EQ(in.pointer_y, 200) << c.what;
        EXPECT_GE(looks, 4) << c.what << ": a look every tenth of a second";
        EXPECT_LE(looks, 6) << c.what;
        EXPECT_EQ(hidden_looks, 0) << c.what;
        EXPECT_FALSE(in.platform.mouse.visible()) << c.what;
        EXPECT_EQ(in.platform.screen.pixels(), before) << c.what << ": no cursor without a height";
    }
}

// With the 0x200 bit the row and column are text cells; without it they hold the x and y of a
// point. The box is where the cursor should then appear.
TEST(GetInput, TheCursorBlinksAndTheScreenUnderItComesBack) {
    struct Case {
        const char* what;
        int16_t row_or_x, column_or_y, height, mode_word;
        Box box;
    };
    // Column 38 starts at 37 * 8 = 296, and a cursor of height 2 takes the last two of the cell's
    // 14 lines, 12 and 13. For the point 100, 50 the cell is centred, so x runs from 97 to 104 and
    // the lowest three lines are 54 to 56. At 638, 345 the cell would reach 642 and 351 and is cut
    // at the screen's edges.
    const Case cases[] = {
        {"the exit question", 1, 38, 2, 0x60D, {296, 12, 303, 13}},
        {"a point, three rows", 100, 50, 3, 0x001, {97, 54, 104, 56}},
        {"a full cell at the corner", 25, 80, 14, 0x201, {632, 336, 639, 349}},
        {"half off the screen", 638, 345, 14, 0x001, {635, 338, 639, 349}},
    };
    for (const Case& c : cases) {
        Input in;
        in.row = c.row_or_x;
        in.column = c.column_or_y;
        const std::vector<uint8_t> before = in.platform.screen.pixels();
        // Looks come about every 100 ms from 0 on, so a key at 650 ms is found by the eighth,
        // which gives the eight letters expected below.
        in.host.add(test::key_at(650, "n"));
        std::string blinks;  // at every look: c cursor, s the saved screen
        bool pointer_always_shown = true;
        in.host.on_read([&](DeviceRead what, const HostView& v) {
            if (what == DeviceRead::Keyboard) blinks += in.box_is(c.box, 4) ? 'c' : 's';
            if (what == DeviceRead::Mouse) pointer_always_shown = pointer_always_shown && v.pointer.visible();
        });

        in.call(c.height, c.mode_word);
        EXPECT_EQ(in.key, (c.mode_word & UpperCase) ? "N" : "n") << c.what;
        EXPECT_EQ(blinks, "cscscscs") << c.what;
        // The bits in 0x1FC are the finish tests for the mouse. 0x60D has two of them and shows
        // the pointer; 0x001 and 0x201 have none, and the pointer stays hidden although the mouse
        // is still read.
        EXPECT_EQ(pointer_always_shown, (c.mode_word & 0x1FC) != 0) << c.what;
        EXPECT_FALSE(in.platform.mouse.visible()) << c.what;
        EXPECT_EQ(in.platform.screen.pixels(), before) << c.what;
    }
}

// A mouse driver counts hides, so after two of them a single show would not be enough. The second
// call must bring the pointer back whatever count the first one left.
TEST(GetInput, AnotherCallShowsThePointerAgain) {
    Input in;
    in.host.add(test::key_at(0, "n"));
    in.call(2, 0x60D);  // leaves two hides behind
    // The host's time runs on from the first call, so the second key is placed relative to it; a
    // fixed early time would already be past.
    in.host.add(test::key_at(in.host.elapsed_ms() + 300, "7"));
    bool shown = true;
    in.host.on_read([&](DeviceRead what, const HostView& v) {
        if (what == DeviceRead::Mouse) shown = shown && v.pointer.visible();
    });
    in.call(0, 15);
    EXPECT_EQ(in.key, "7");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(in.platform.mouse.visible());
}

// A refused call reports only through ErrorKey. The version counters catch writes to the screen or
// mouse even when these would leave the same contents.
TEST(GetInput, ACallThatDoesNotFitTheDisplayTouchesNothing) {
    struct Case {
        const char* what;
        VideoMode mode;
        int16_t height, mode_word, kind;
        bool error;
    };
    // Height 15 is refused only where a key is waited for; the second case asks for a button alone
    // and has to run as usual.
    const Case cases[] = {
        {"height 15 waiting for a key", VideoMode::Graphics640x350, 15, 0x001, -1, true},
        {"height 15 waiting for a button only", VideoMode::Graphics640x350, 15, 0x004, -1, false},
        {"graphics kind on the text screen", VideoMode::Text80x25, 0, 0x001, -1, true},
        {"text kind on the graphics screen", VideoMode::Graphics640x350, 0, 0x001, 0, true},
        {"text kind on the small graphics screen", VideoMode::Graphics320x200, 0, 0x001, 0, true},
        {"height 15 on the text screen", VideoMode::Text80x25, 15, 0x002, 0, true},
    };
    for (const Case& c : cases) {
        Input in(true, c.mode);
        // A button and a key are ready at once, so a call that was not refused would have
        // something to report.
        in.hold_at(0, 1);
        in.host.add(test::key_at(0, "a"));
        // Values outside the screen, which a call going ahead in text mode would clamp; that they
        // stay shows the refusal comes first.
        in.row = 0;
        in.column = 99;
        in.button = 2;
        in.pointer_x = in.pointer_y = 7;
        const TextCursor cursor = in.platform.text_cursor;
        const uint64_t screen_version = in.platform.screen.version();
        const uint64_t mouse_version = in.platform.mouse.version();

        in.call(c.height, c.mode_word, c.kind);
        // The 2 set above has become 1, which shows that this call did read the mouse.
        if (!c.error) {
            EXPECT_EQ(in.button, 1) << c.what;
            continue;
        }
        EXPECT_EQ(in.key, ErrorKey) << c.what;
        EXPECT_EQ(in.host.elapsed_ms(), 0u) << c.what << ": no device read";
        EXPECT_EQ(in.row, 0) << c.what;
        EXPECT_EQ(in.column, 99) << c.what;
        EXPECT_EQ(in.button, 2) << c.what;
        EXPECT_EQ(in.pointer_x, 7) << c.what;
        EXPECT_EQ(in.pointer_y, 7) << c.what;
        EXPECT_EQ(in.platform.text_cursor.type, cursor.type) << c.what;
        EXPECT_EQ(in.platform.screen.version(), screen_version) << c.what;
        EXPECT_EQ(in.platform.mouse.version(), mouse_version) << c.what;
    }
}

// On a text screen the kind is the display page, and the cell is forced into rows 1 to 25 and
// columns 1 to 80 and written back to the caller.
TEST(GetInput, TheTextScreenClampsTheCellAndShapesTheHardwareCursor) {
    struct Case {
        int16_t row, column, height, kind;
        int16_t want_row, want_column;
        uint16_t type;
    };
    // For a height above zero the type's high byte is 8 minus the height and the low byte is 7:
    // height 2 gives 0x0607, and 14 gives -6, which wraps to 0xFA. Height 0 gives 0x28, which is 8
    // with the 0x20 bit added.
    const Case cases[] = {
        {0, 99, 2, 0, 1, 80, 0x0607}, {30, -5, 0, 1, 25, 1, 0x2807}, {12, 40, 8, 3, 12, 40, 0x0007},
        {1, 1, 1, 0, 1, 1, 0x0707},   {1, 1, 14, 0, 1, 1, 0xFA07},   {1, 1, -1, 0, 1, 1, 0x4907},
    };
    for (const Case& c : cases) {
        Input in(true, VideoMode::Text80x25);
        in.row = c.row;
        in.column = c.column;
        in.host.add(test::key_at(40, "x"));
        in.call(c.height, FinishOnChar, c.kind);
        EXPECT_EQ(in.key, "x");
        EXPECT_EQ(in.row, c.want_row) << c.row;
        EXPECT_EQ(in.column, c.want_column) << c.column;
        EXPECT_EQ(in.platform.text_cursor.type, c.type) << c.height;
        EXPECT_EQ(in.platform.text_cursor.page, c.kind);
        // The hardware cursor counts from 0, the caller's cells from 1.
        EXPECT_EQ(in.platform.text_cursor.row, c.want_row - 1);
        EXPECT_EQ(in.platform.text_cursor.column, c.want_column - 1);
        EXPECT_EQ(in.host.reads(DeviceRead::Clock), 0u) << "a text screen waits without pausing";
    }
}

// A key of the wrong sort is taken from the keyboard and dropped, and the wait goes on. A lone
// zero byte counts as an extended key and is returned as two bytes.
TEST(GetInput, ExtendedKeys) {
    struct Case {
        const char* what;
        int16_t mode_word;
        std::vector<std::string> keys;  // 300 ms apart
        std::string want;
    };
    const Case cases[] = {
        {"cursor up finishes a call for extended keys", FinishOnExtendedKey, {kUp}, kUp},
        {"cursor up does not finish a call for characters", FinishOnChar, {kUp, "a"}, "a"},
        {"a lone zero byte", FinishOnExtendedKey, {std::string(1, '\0')}, std::string(2, '\0')},
        {"a character does not finish a call for extended keys", FinishOnExtendedKey, {"a", kUp}, kUp},
    };
    for (const Case& c : cases) {
        Input in;
        for (size_t i = 0; i < c.keys.size(); ++i) in.host.add(test::key_at(300 * i, c.keys[i]));
        in.call(0, c.mode_word);
        EXPECT_EQ(in.key, c.want) << c.what;
        // With two keys the call must last until the second at 300 ms; with one key the bound is
        // 0.
        EXPECT_GE(in.host.elapsed_ms(), 300 * (c.keys.size() - 1)) << c.what;
        EXPECT_TRUE(in.platform.keyboard.empty()) << c.what;
    }
}

// These calls end at the first look, because they carry no finish bit or because their condition
// already holds. Each device is then read at most once and nothing pauses.
TEST(GetInput, OneLookCalls) {
    struct Case {
        const char* what;
        bool installed;
        VideoMode mode;
        int16_t mode_word, kind;
        int buttons;
        std::string typed, want_key;
        int16_t want_button, want_x, want_y;
    };
    // The pointer's pixel becomes a cell by dividing and adding 1: 639 / 8 gives column 80 and 349
    // / 14 gives row 25. Text cells are 8 lines high, so the same y gives row 44, which is not
    // held to 25.
    const Case cases[] = {
        {"upper case alone, nothing there", true, VideoMode::Graphics640x350, 0x400, -1, 0, "", "", 0, 639, 349},
        {"upper case alone, a key there", true, VideoMode::Graphics640x350, 0x400, -1, 2, "q", "Q", 2, 639, 349},
        {"cells on the graphics screen", true, VideoMode::Graphics640x350, 0x600, -1, 0, "", "", 0, 80, 25},
        {"cells on the text screen", true, VideoMode::Text80x25, 0x600, 0, 0, "", "", 0, 80, 44},
        {"left up, and it is", true, VideoMode::Graphics640x350, FinishOnLeftUp, -1, 2, "", "", 2, 639, 349},
        {"without a driver nothing of the mouse is written", false, VideoMode::Graphics640x350, 0x605, -1, 1, "z", "Z",
         -3, -4, -5},
    };
    for (const Case& c : cases) {
        Input in(c.installed, c.mode);
        in.host.add(test::move_at(0, 639, 349));
        in.hold_at(0, c.buttons);
        if (!c.typed.empty()) in.host.add(test::key_at(0, c.typed));
        // Negative marks that no reading of the mouse yields, so values left unwritten without a
        // driver can be told from real ones.
        in.button = -3;
        in.pointer_x = -4;
        in.pointer_y = -5;
        in.call(0, c.mode_word, c.kind);
        EXPECT_EQ(in.key, c.want_key) << c.what;
        EXPECT_EQ(in.button, c.want_button) << c.what;
        EXPECT_EQ(in.pointer_x, c.want_x) << c.what;
        EXPECT_EQ(in.pointer_y, c.want_y) << c.what;
        EXPECT_EQ(in.host.reads(DeviceRead::Keyboard), 1u) << c.what;
        EXPECT_EQ(in.host.reads(DeviceRead::Mouse), c.installed ? 1u : 0u) << c.what;
        EXPECT_EQ(in.host.reads(DeviceRead::Clock), 0u) << c.what;
    }
}

}  // namespace
}  // namespace karven
