/*
 * Checks that a script drives simulated time and input devices repeatably, without real waiting.
 * Each device read first gets the script events that are due and then lets one millisecond pass,
 * so the number of a read is also its time. Most tests build a ScriptedRun and poll its platform,
 * comparing what each read returns. The later ones run whole programs and check the exit status
 * for a normal return, an error or a run that outlasts its script.
 */
#include "platform/headless/headless_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/devices.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "tests/support/script_events.h"

namespace karven {
namespace {

using test::parsed;

// A host and its platform, driven read by read.
struct ScriptedRun {
    explicit ScriptedRun(const std::string& text)
        : script(parsed(text)), host(script), platform(host, script.mouse_installed) {}
    // Members are built in this order, whatever the initialiser list says: the host needs the
    // script, and the platform needs both.
    Script script;
    HeadlessHost host;
    Platform platform;
};

TEST(HeadlessHostTest, ReadingsStartAtTheClockAndAreWholeHundredthsOneMillisecondPerRead) {
    struct Case {
        const char* clock;
        uint32_t hundredths;  // the clock in whole hundredths of the day
    };
    const Case cases[] = {
        {"0", 0},        {"43200", 4'320'000},    {"43200.37", 4'320'037}, {"86399.99", 8'639'999},
        {"10.05", 1005}, {"86399.98", 8'639'998},  // across midnight
    };
    for (const Case& c : cases) {
        ScriptedRun run(std::string("clock ") + c.clock + "\nwait 1");
        std::vector<float> readings;
        for (int i = 0; i < 30; ++i) readings.push_back(run.platform.seconds_since_midnight());
        EXPECT_EQ(readings[0], std::stof(c.clock)) << c.clock;
        for (int i = 0; i < 30; ++i) {
            // Ten reads make one hundredth, and the value is taken before the read's own
            // millisecond passes. From 86399.98, reads 0 to 9 give 8639998, reads 10 to 19 give
            // 8639999, and read 20 wraps to 0.
            const uint32_t expected = (c.hundredths + static_cast<uint32_t>(i / 10)) % 8'640'000;
            EXPECT_EQ(readings[i], clock_seconds(expected)) << c.clock << " read " << i;
        }
    }
}

// Every kind of device read lets one millisecond pass.
TEST(HeadlessHostTest, EveryDeviceReadTakesOneMillisecond) {
    ScriptedRun run("clock 10.05\nwait 100");
    const uint64_t before = run.host.now_ms();
    run.platform.read_key();
    run.platform.console_input();
    run.platform.mouse_status();
    run.platform.seconds_since_midnight();
    // The clock starts at 10.05 seconds, so now_ms is compared with its earlier value, while
    // elapsed_ms counts from the start of the run.
    EXPECT_EQ(run.host.now_ms(), before + 4);
    EXPECT_EQ(run.host.elapsed_ms(), 4u);
}

TEST(HeadlessHostTest, EventsComeBeforeTheReadAtTheirTimeInScriptOrder) {
    ScriptedRun run(
        "wait 0.005\n"
        "key a\n"
        "bytes 0 72\n"
        "scrolllock on\n"
        "scrolllock off\n"
        "move 10 20\n"
        "move 30 40\n"
        "wait 0.001\n"
        "scrolllock on\n");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(run.platform.read_key(), "") << i;  // reads at 0..4 ms
    EXPECT_EQ(run.platform.read_key(), "a");                                  // the read at 5 ms
    // On and then off at 5 ms leaves it off. This must be checked before the mouse read below,
    // which comes at 6 ms and brings the last scrolllock on.
    EXPECT_FALSE(run.platform.scroll_lock);
    const MouseStatus mouse = run.platform.mouse_status();
    EXPECT_EQ(mouse.x, 30);
    EXPECT_EQ(mouse.y, 40);
    // The two-byte key waited behind "a". The braces keep the leading zero byte, at which a C
    // string would end.
    EXPECT_EQ(run.platform.read_key(), std::string({'\0', 72}));
    EXPECT_TRUE(run.platform.scroll_lock);
}

TEST(HeadlessHostTest, EventsAddedFromCodeComeAfterThoseOfTheirTimeAndTheWatcherSeesEachRead) {
    ScriptedRun run("wait 0.002\nkey a\nkey b");
    std::string seen;  // at every read: its kind, and the events applied by then
    run.host.on_read([&](DeviceRead what, const HostView&) {
        seen += what == DeviceRead::Keyboard ? 'k' : 'c';
        seen += std::to_string(run.host.events_applied());
        // The watcher runs after the events of its read are applied, so this late key has to wait
        // for the next read.
        if (run.host.elapsed_ms() == 1) run.host.add(test::key_at(0, "l"));  // its time has passed
    });
    run.host.add(test::key_at(2, "c"));
    run.host.add(test::key_at(1, "x"));
    std::vector<std::string> keys;
    for (int i = 0; i < 6; ++i) keys.push_back(run.platform.read_key());
    // The read at 0 ms finds nothing and the one at 1 ms gets x. At 2 ms the late l comes first,
    // then a and b from the script, then c, which was added for the same time; the keys queue and
    // leave one per read.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "x", "l", "a", "b", "c"}));
    EXPECT_EQ(seen, "k0k1k5k5k5k5");
    EXPECT_EQ(run.host.reads(DeviceRead::Keyboard), 6u);
    EXPECT_EQ(run.host.events_waiting(), 0u);
}

// The buttons each read sees: a click moves the pointer and holds its button for two tenths, and
// the buttons go down and up on their own.
TEST(HeadlessHostTest, ButtonsAreHeldAsTheScriptSays) {
    struct Case {
        const char* script;
        std::vector<std::pair<int, int>> seen;  // (read, buttons)
        int x, y;                               // the pointer after the last of them
        const char* typed;
    };
    // In the first script the left click holds from 0 to 199 ms and the right one from 200 to 399,
    // so x is typed at 400; a click without a position leaves the pointer alone. In the second,
    // both buttons down give 1 + 2 = 3, and the pointer stays at its starting place.
    const Case cases[] = {
        {"click left 100 50\nclick right\nkey x", {{0, 1}, {199, 1}, {200, 2}, {399, 2}, {400, 0}}, 100, 50, "x"},
        {"down left\ndown right\nwait 0.001\nup left\nwait 0.001\nup right", {{0, 3}, {1, 2}, {2, 0}}, 320, 175, ""},
    };
    for (const Case& c : cases) {
        ScriptedRun run(c.script);
        std::vector<int> buttons;
        // One read per millisecond makes the index into buttons the time in milliseconds.
        for (int i = 0; i <= c.seen.back().first; ++i) buttons.push_back(run.platform.mouse_status().buttons);
        for (const auto& [read, held] : c.seen)
            EXPECT_EQ(buttons[static_cast<size_t>(read)], held) << c.script << " read " << read;
        EXPECT_EQ(run.platform.mouse.x(), c.x) << c.script;
        EXPECT_EQ(run.platform.mouse.y(), c.y) << c.script;
        EXPECT_EQ(run.platform.keyboard.pop(), c.typed) << c.script;
    }
}

TEST(HeadlessHostTest, NomouseLeavesTheDriverOut) {
    ScriptedRun run("nomouse\nclick left 5 5");
    EXPECT_FALSE(run.platform.mouse.installed());
    EXPECT_EQ(run.platform.mouse.reset(), 0);
    // With a mouse installed, this read at 0 ms would fall within the click and show button 1.
    EXPECT_EQ(run.platform.mouse_status().buttons, 0);
}

// A program that polls the clock forever, as a busy wait does.
int never_ends(Platform& platform) {
    // The loop has no exit of its own; only an exception thrown out of the read ends it.
    for (;;) platform.seconds_since_midnight();
}

TEST(HeadlessHostTest, AProgramThatEndsGivesItsStatus) {
    // The program makes no read, so it ends with its own status although the script's key at one
    // second was never reached.
    EXPECT_EQ(run_headless(parsed("wait 1\nkey a"), [](Platform&) { return 0; }), 0);
    EXPECT_EQ(run_headless(parsed(""),
                           [](Platform& p) {
                               p.read_key();
                               return 0;
                           }),
              0);
}

TEST(HeadlessHostTest, AProgramStillRunningTenSecondsAfterTheScriptIsStopped) {
    for (const char* text : {"", "wait 2.5", "wait 1\nkey a\nwait 1.5", "click left"}) {
        const Script script = parsed(text);
        HeadlessHost host(script);
        Platform platform(host, true);
        int status = -1;
        try {
            never_ends(platform);
        } catch (const HostStop& stop) {
            status = stop.exit_status;
        }
        EXPECT_EQ(status, kExitTimeLimit) << text;
        // The limit counts from the end of the script, not from its last event: "wait 2.5" stops
        // at 12500 ms and the empty script at 10000.
        EXPECT_EQ(host.elapsed_ms(), script.end_ms + 10'000) << text;
    }
    // Here the stop comes back as a return value instead of an exception.
    EXPECT_EQ(run_headless(parsed("wait 1"), never_ends), kExitTimeLimit);
}

TEST(HeadlessHostTest, ErrorsAndFailedScreenFilesEndTheRun) {
    // The return type must be written out, since a body that only throws would be deduced as void.
    EXPECT_EQ(run_headless(parsed(""), [](Platform&) -> int { throw ProgrammingError("set_pixel: colour 99"); }),
              kExitProgrammingError);
    EXPECT_EQ(run_headless(parsed("screen /nonexistent-karven-folder/a.pgm"), never_ends), kExitScreenFile);
}

TEST(HeadlessHostTest, TheBellIsCounted) {
    ScriptedRun run("");
    run.platform.beep();
    run.platform.beep();
    EXPECT_EQ(run.host.beeps(), 2u);
    // The bell is not a device read, so it takes no simulated time.
    EXPECT_EQ(run.host.elapsed_ms(), 0u);
}

}  // namespace
}  // namespace karven
