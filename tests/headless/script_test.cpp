/*
 * Turns script texts into a Script and checks its events, times, paths and settings, or the
 * message with which a text is refused. Time is a running sum in milliseconds: an event carries
 * the waits that came before it, and a click adds its own 200 ms. Accepted texts go through the
 * helper parsed; refused ones call parse_script directly, because they need its result and error.
 * The line writers used for recordings are checked against the same parser, so a change to the
 * syntax has to be made on both sides.
 */
#include "platform/headless/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/script_lines.h"
#include "tests/support/script_events.h"

namespace karven {
namespace {

using test::parsed;
using ::testing::HasSubstr;

// One line and the key it stands for, used in both directions. The key is a std::string because
// extended keys are two bytes beginning with zero, where a plain C string would end.
struct KeyCase {
    const char* line;
    std::string key;
};

TEST(ScriptTest, KeyCommandsGiveThePcKeyStrings) {
    // clang-format off
    const std::vector<KeyCase> cases = {
        {"key 3", "3"},           {"key n", "n"},          {"key N", "N"},
        {"key #", "#"},           {"key ~", "~"},          {"key Enter", "\r"},
        {"key Esc", "\x1b"},      {"key Space", " "},      {"key Backspace", "\b"},
        {"key Tab", "\t"},        {"key Up", {'\0', 72}},  {"key Down", {'\0', 80}},
        {"key Left", {'\0', 75}}, {"key Right", {'\0', 77}}, {"key Home", {'\0', 71}},
        {"key End", {'\0', 79}},  {"key PgUp", {'\0', 73}}, {"key PgDn", {'\0', 81}},
        {"key Ins", {'\0', 82}},  {"key Del", {'\0', 83}},  {"key F1", {'\0', 59}},
        {"key F10", {'\0', 68}},  {"bytes 169", "\xa9"},    {"bytes 0 59", {'\0', 59}},
        {"bytes 255 0", {'\xff', '\0'}},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        const Script script = parsed(c.line);
        ASSERT_EQ(script.events.size(), 1u) << c.line;
        // The bytes command gives a Key event too, so "bytes 0 59" and "key F1" cannot be told
        // apart after parsing.
        EXPECT_EQ(script.events[0].kind, ScriptEventKind::Key) << c.line;
        EXPECT_EQ(script.events[0].key, c.key) << c.line;
    }
}

// Every line a recording writes must read back as the event it records, keys by name where the
// script has a name.
TEST(ScriptTest, RecordedLinesReadBackAsTheSameEvents) {
    // The last two have no name in the script: a byte outside ASCII, and a zero byte followed by
    // 104. These must come out as decimal bytes.
    const std::vector<KeyCase> keys = {
        {"key 3", "3"},          {"key Enter", "\r"},   {"key Space", " "},           {"key Up", {'\0', 72}},
        {"key F10", {'\0', 68}}, {"bytes 169", "\xa9"}, {"bytes 0 104", {'\0', 104}},
    };
    for (const KeyCase& c : keys) {
        const std::string line = key_line(c.key);
        EXPECT_EQ(line, c.line);
        const Script script = parsed(line);
        ASSERT_EQ(script.events.size(), 1u) << line;
        EXPECT_EQ(script.events[0].key, c.key) << line;
    }
    // A key is one or two bytes. For any other length tried here key_line gives an empty string
    // rather than a line that the parser would refuse.
    EXPECT_EQ(key_line(""), "");
    EXPECT_EQ(key_line("abc"), "");

    // clock_line counts in hundredths of a second, wait_line in milliseconds. 8639999 is the last
    // hundredth of a day, and 4320037 becomes 43200.37 s, or 43200370 ms.
    EXPECT_EQ(clock_line(8'639'999), "clock 86399.99");
    EXPECT_EQ(parsed(clock_line(4'320'037)).clock_ms, 43'200'370u);
    // A window left open for days writes a wait longer than a day.
    EXPECT_EQ(wait_line(200'000'001), "wait 200000.001");
    EXPECT_EQ(parsed(wait_line(200'000'001)).end_ms, 200'000'001u);

    // The lines that MouseScrollLockAndScreenCommands reads.
    EXPECT_EQ(scroll_lock_line(true), "scrolllock on");
    EXPECT_EQ(scroll_lock_line(false), "scrolllock off");
    EXPECT_EQ(move_line(639, 349), "move 639 349");
    // The first argument chooses down or up, the second right or left.
    EXPECT_EQ(button_line(true, true), "down right");
    EXPECT_EQ(button_line(false, false), "up left");

    // What a recording names besides its events: its language, and where a closed window ended it.
    EXPECT_EQ(language_line("en"), "lang en");
    EXPECT_EQ(parsed(language_line("en") + "\nkey 1").language, "en");
    EXPECT_EQ(end_line(), "end");
    // A comment may follow end, though a command may not. The end is itself an event, at the time
    // reached by the waits before it.
    const Script ended = parsed("wait 2\n" + end_line() + "\n# the window was closed\n");
    ASSERT_EQ(ended.events.size(), 1u);
    EXPECT_EQ(ended.events[0].kind, ScriptEventKind::End);
    EXPECT_EQ(ended.events[0].time_ms, 2000u);
}

// The help lists the key names the parser takes: each of them reads as a key.
TEST(ScriptTest, HelpNamesEveryCommandAndKeyTheParserTakes) {
    const std::string help = script_help();
    const size_t names = help.find("Key names:");
    ASSERT_NE(names, std::string::npos);
    // The 10 skips the words "Key names:". The list stops at the line that begins "A script
    // holds", so rewording either phrase in the help breaks this test.
    std::istringstream words(help.substr(names + 10, help.find("\nA script holds") - names - 10));
    int count = 0;
    for (std::string name; words >> name; ++count) {
        EXPECT_EQ(parsed("key " + name).events.size(), 1u) << name;
    }
    // Fifteen named keys and F1 to F10. The loop sees only names that are in the help, so a name
    // dropped from it is noticed here.
    EXPECT_EQ(count, 25);
    for (const char* usage : {"clock SECONDS", "nomouse", "wait SECONDS", "key K", "bytes N [N]", "scrolllock on|off",
                              "move X Y", "down left|right", "up left|right", "click left|right [X Y]",
                              "screen FILE.pgm|FILE.png", "lang LANG", "end"}) {
        // The line break and indent before the usage and the blank after it make sure that it
        // heads a line of its own, and is not found inside a sentence or a longer usage.
        EXPECT_THAT(help, HasSubstr("\n  " + std::string(usage) + " ")) << usage;
    }
    EXPECT_THAT(help, HasSubstr("at most 16 MiB and 1000000 commands"));
}

TEST(ScriptTest, MouseScrollLockAndScreenCommands) {
    const Script script = parsed(
        "scrolllock on\n"
        "scrolllock off\n"
        "move 639 349\n"
        "move 0 0\n"
        "down right\n"
        "up left\n"
        "screen out/a.pgm\n"
        "screen b.png\n");
    ASSERT_EQ(script.events.size(), 8u);
    EXPECT_EQ(script.events[0].kind, ScriptEventKind::ScrollLock);
    EXPECT_TRUE(script.events[0].on);
    EXPECT_FALSE(script.events[1].on);
    EXPECT_EQ(script.events[2].kind, ScriptEventKind::Move);
    EXPECT_EQ(script.events[2].x, 639);
    EXPECT_EQ(script.events[2].y, 349);
    EXPECT_EQ(script.events[4].kind, ScriptEventKind::Down);
    // Buttons are numbered 1 for left and 2 for right.
    EXPECT_EQ(script.events[4].button, 2);
    EXPECT_EQ(script.events[5].kind, ScriptEventKind::Up);
    EXPECT_EQ(script.events[5].button, 1);
    EXPECT_EQ(script.events[6].kind, ScriptEventKind::Screen);
    // An event holds an index into script.paths, not the name itself.
    EXPECT_EQ(script.paths[script.events[6].path], "out/a.pgm");
    EXPECT_EQ(script.paths[script.events[7].path], "b.png");
    EXPECT_EQ(script.events[7].line, 8);
    // Without nomouse and clock, the mouse is there and the clock starts at midnight.
    EXPECT_TRUE(script.mouse_installed);
    EXPECT_EQ(script.clock_ms, 0u);
}

TEST(ScriptTest, WaitsAddUpExactlyInMilliseconds) {
    const Script script = parsed(
        "clock 43200.37\n"
        "nomouse\n"
        "# a comment, then a blank line\n"
        "\n"
        "key a\n"
        "wait 0.001\n"
        "key b\n"
        "wait 1.5\n"
        "   wait\t2.25  \r\n"
        "key c\n"
        "wait 0.1\n"
        "wait 3\n");
    EXPECT_EQ(script.clock_ms, 43'200'370u);
    EXPECT_FALSE(script.mouse_installed);
    ASSERT_EQ(script.events.size(), 3u);
    EXPECT_EQ(script.events[0].time_ms, 0u);
    EXPECT_EQ(script.events[1].time_ms, 1u);
    // 1 + 1500 + 2250 ms. The second of those waits also shows that blanks, a tab and a carriage
    // return around the words do not matter.
    EXPECT_EQ(script.events[2].time_ms, 3751u);
    // Comments and blank lines count, so that messages can name the line an editor shows.
    EXPECT_EQ(script.events[2].line, 10);
    // 3751 + 100 + 3000.
    EXPECT_EQ(script.end_ms, 6851u);  // the waits after the last event count too
}

// Waits of any length are taken; times too far for any run to reach are held there, so no sum
// overflows.
TEST(ScriptTest, ClickIsMoveDownAndUpAfterTwoTenths) {
    const Script script = parsed(
        "wait 1\n"
        "click left 10 20\n"
        "click right\n"
        "key x\n");
    // Three events for the click with a position, two for the one without, which stays where the
    // pointer is, and one for the key.
    ASSERT_EQ(script.events.size(), 6u);
    const ScriptEvent* e = script.events.data();
    EXPECT_EQ(e[0].kind, ScriptEventKind::Move);
    EXPECT_EQ(e[0].time_ms, 1000u);
    EXPECT_EQ(e[0].x, 10);
    EXPECT_EQ(e[0].y, 20);
    EXPECT_EQ(e[1].kind, ScriptEventKind::Down);
    EXPECT_EQ(e[1].time_ms, 1000u);
    EXPECT_EQ(e[1].button, 1);
    EXPECT_EQ(e[2].kind, ScriptEventKind::Up);
    // The 200 ms of a click move the script's time on: the second click starts at 1200 and ends at
    // 1400, where the key follows with no wait between.
    EXPECT_EQ(e[2].time_ms, 1200u);
    EXPECT_EQ(e[3].kind, ScriptEventKind::Down);
    EXPECT_EQ(e[3].button, 2);
    EXPECT_EQ(e[3].time_ms, 1200u);
    EXPECT_EQ(e[4].kind, ScriptEventKind::Up);
    EXPECT_EQ(e[4].time_ms, 1400u);
    EXPECT_EQ(e[5].time_ms, 1400u);
    EXPECT_EQ(script.end_ms, 1400u);
}

TEST(ScriptTest, ClockTakesTheWholeDayAndNoMore) {
    EXPECT_EQ(parsed("clock 0").clock_ms, 0u);
    EXPECT_EQ(parsed("clock 86399.99").clock_ms, 86'399'990u);
    EXPECT_EQ(parsed("clock 7.5").clock_ms, 7'500u);
    // The last clock wins, and it may follow nomouse because neither of them is an event.
    EXPECT_EQ(parsed("nomouse\nclock 1\nclock 2").clock_ms, 2'000u);
}

// The text is a std::string so that a case can hold a zero byte; such cases are built with an
// explicit length.
struct Refusal {
    std::string text;
    std::string message;  // part of the message, with its line number
};

// A run's time grows with its virtual time: the waits of a script may add up to 31 days, and the
// line that passes that is refused, however its number is written.
TEST(ScriptTest, WaitsAddUpToAMonthAtMost) {
    EXPECT_EQ(parsed("wait 86400.001").end_ms, 86'400'001u);
    // 31 * 86400 = 2678400 seconds: the limit itself is still taken.
    EXPECT_EQ(parsed("wait 2678400\nkey a").events[0].time_ms, 2'678'400'000u);
    // The click's 0.2 s counts towards the limit. From 2678399.8 it ends exactly on it; from
    // 2678399.9, among the cases below, it passes it by a tenth.
    EXPECT_EQ(parsed("wait 2678399.8\nclick left").end_ms, 2'678'400'000u);
    // Size is judged by value, not by the number of digits, so leading zeros are harmless.
    EXPECT_EQ(parsed("wait " + std::string(100'000, '0') + "1.5").end_ms, 1'500u);
    const std::vector<Refusal> cases = {
        {"wait 2678400.001", "line 1: the waits add up to more than the limit of 2678400 seconds (31 days)"},
        {"wait 1000000\nkey a\nwait 1000000\nwait 1000000", "line 4: the waits add up to more than the limit"},
        {"wait 2678399.9\nclick left", "line 2: the waits add up to more than the limit"},
        {"wait 99999999999", "line 1: the waits add up to more than the limit"},
        {"wait 18446744073709551.615", "line 1: the waits add up to more than the limit"},
        {"wait " + std::string(100'000, '9'), "line 1: the waits add up to more than the limit"},
    };
    for (const Refusal& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(parse_script(c.text, script, error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.text;
        // The message stays short even when the refused number has 100000 digits.
        EXPECT_LT(error.size(), 200u);
    }
}

// The cases also fix the order of a script: clock, nomouse and lang come before the other
// commands, and end comes last. Numbers too large for an integer are reported as out of range, not
// as malformed.
TEST(ScriptTest, RefusedLinesAreNamedWithTheirNumber) {
    // Words are matched exactly, including case: KEY, "key up" and .PGM are refused. Control
    // characters appear in messages as \x escapes, so they never reach the terminal raw.
    const std::vector<Refusal> cases = {
        {"jump", "line 1: unknown command 'jump'"},
        {"# comment\n\n  \nkey a\nKEY a", "line 5: unknown command 'KEY'"},
        {"key", "line 1: key takes 1 argument"},
        {"key a b", "line 1: key takes 1 argument"},
        {"nomouse now", "line 1: nomouse takes 0 arguments"},
        {"move 1", "line 1: move takes 2 arguments"},
        {"bytes", "line 1: bytes takes 1 or 2 arguments"},
        {"bytes 1 2 3", "line 1: bytes takes 1 or 2 arguments"},
        {"click left 1", "line 1: click takes 1 or 3 arguments"},
        {"screen", "line 1: screen takes 1 argument"},
        {"move 640 0", "line 1: X must be 0 to 639"},
        {"move -1 0", "line 1: X must be 0 to 639"},
        {"move 0 350", "line 1: Y must be 0 to 349"},
        {"click right 0 99999999999999999999", "line 1: Y must be 0 to 349"},
        {"move a 0", "line 1: X must be a whole number"},
        {"wait 1\nclock 5", "line 2: clock must come before"},
        {"key 1\nnomouse", "line 2: nomouse must come before"},
        {"clock 1.234", "line 1: clock takes at most two decimals"},
        {"clock 86400", "line 1: clock must be at least 0 and below 86400"},
        {"clock -1", "line 1: clock must be at least 0 and below 86400"},
        {"clock 99999999999999999999999", "line 1: clock must be at least 0"},
        {"clock noon", "line 1: clock takes seconds since midnight"},
        {"clock 1.", "line 1: clock takes seconds since midnight"},
        {"wait 0.0001", "line 1: wait takes at most three decimals"},
        {"wait -1", "line 1: a wait cannot be negative"},
        {"wait -0.5", "line 1: a wait cannot be negative"},
        {"wait 1e3", "line 1: wait takes a number of seconds"},
        {"key Foo", "line 1: unknown key 'Foo'"},
        {"key up", "line 1: unknown key 'up'"},
        {"key F11", "line 1: unknown key 'F11'"},
        {"key \xc3\xa9", "line 1: unknown key"},
        {"key \x7f", "line 1: unknown key"},
        {"bytes 256", "line 1: a byte must be 0 to 255"},
        {"bytes 0 -1", "line 1: a byte must be 0 to 255"},
        {"scrolllock maybe", "line 1: scrolllock takes on or off"},
        {"down middle", "line 1: the button must be left or right"},
        {"click", "line 1: click takes 1 or 3 arguments"},
        {"screen a.bmp", "line 1: the screen file must end in .pgm or .png"},
        {"screen a.PGM", "line 1: the screen file must end in .pgm or .png"},
        {"screen .png", "line 1: the screen file must end in .pgm or .png"},
        // A name that passes for a .png but names another file, or holds a terminal's escape.
        {std::string("screen victim\0.png", 18), "line 1: the screen file 'victim\\x00.png' has a control character"},
        {"screen \x1b[2Ja.pgm", "line 1: the screen file '\\x1b[2Ja.pgm' has a control character"},
        {"screen a\x7f.png", "line 1: the screen file 'a\\x7f.png' has a control"},
        {"key \x01", "line 1: unknown key '\\x01'"},
        {std::string("jump\0", 5), "line 1: unknown command 'jump\\x00'"},
        {"wait --5", "line 1: wait takes a number of seconds, not '--5'"},
        {"key 1\nlang en", "line 2: lang must come before every other command but clock, nomouse and lang"},
        {"lang", "line 1: lang takes 1 argument"},
        {"lang EN", "line 1: lang takes a language code such as en, not 'EN'"},
        {"lang e-n", "line 1: lang takes a language code such as en"},
        {"end now", "line 1: end takes 0 arguments"},
        {"end\nkey 1", "line 2: key after end: end must be the last command"},
        {"end\nend", "line 2: end after end"},
    };
    for (const Refusal& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        Script script;
        std::string error;
        EXPECT_FALSE(parse_script(c.text, script, error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.text;
    }
}

TEST(ScriptTest, HostileInputIsRefusedWithoutHarm) {
    Script script;
    std::string error;
    const std::string long_word(1'000'000, 'x');
    EXPECT_FALSE(parse_script("wait 1\n" + long_word + "\n", script, error));
    EXPECT_THAT(error, HasSubstr("line 2: unknown command 'xxxx"));
    // A word of a million letters is quoted only in part.
    EXPECT_LT(error.size(), 200u);

    // Line breaks alone hold no commands, so only the limit on bytes can refuse this text, which
    // is one byte over it.
    EXPECT_FALSE(parse_script(std::string(kMaxScriptBytes + 1, '\n'), script, error));
    EXPECT_THAT(error, HasSubstr("longer than the limit of 16 MiB"));

    std::string many;
    // The <= makes one command too many. At 6 bytes a line the text is about 6 MB, well below the
    // limit on bytes, so the count is what refuses it.
    for (size_t i = 0; i <= kMaxScriptCommands; ++i) many += "key a\n";
    EXPECT_FALSE(parse_script(many, script, error));
    EXPECT_THAT(error, HasSubstr("line 1000001: more than the limit of 1000000 commands"));
    // A million commands were read before the refusal, yet none are left in the script: a failed
    // parse gives no partial result.
    EXPECT_TRUE(script.events.empty());

    // Signs before a number cost nothing: the parser reads them once, without recursion.
    for (const char* command : {"wait ", "clock "}) {
        EXPECT_FALSE(parse_script(command + std::string(100'000, '-') + "5", script, error));
        EXPECT_THAT(error, HasSubstr("line 1: ")) << command;
        EXPECT_LT(error.size(), 200u);
    }

    const char raw[] = "key a\n\0\xff\x01 garbage\n";
    // The length is given because the text holds a zero byte; the 1 taken off is the literal's own
    // terminator.
    const std::string binary(raw, sizeof raw - 1);
    EXPECT_FALSE(parse_script(binary, script, error));
    EXPECT_THAT(error, HasSubstr("line 2: unknown command"));
}

}  // namespace
}  // namespace karven
