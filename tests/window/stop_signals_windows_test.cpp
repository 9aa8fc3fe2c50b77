#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/sdl/console_events.h"
#include "platform/sdl/stop_signals.h"

namespace karven::sdl {
namespace {

// Ctrl+C and Ctrl+Break ask the run to stop, as SIGINT does elsewhere, and are handled at once:
// the console does not end the process.
TEST(StopSignalsOnWindows, CtrlCAndCtrlBreakAskTheRunToStop) {
    for (const DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_BREAK_EVENT}}) {
        StopSignals signals;
        EXPECT_FALSE(stop_requested());
        EXPECT_NE(console_event(event), 0);
        EXPECT_TRUE(stop_requested()) << "event " << event;
    }
    StopSignals again;
    EXPECT_FALSE(stop_requested()) << "a new run begins without the old request";
}

// Windows ends the process as soon as the handler returns from these: it holds the console's
// thread until the run has ended, so the recording is finished first.
TEST(StopSignalsOnWindows, ClosingTheConsoleOrEndingTheSessionWaitsForTheEndOfTheRun) {
    for (const DWORD event : {DWORD{CTRL_CLOSE_EVENT}, DWORD{CTRL_LOGOFF_EVENT}, DWORD{CTRL_SHUTDOWN_EVENT}}) {
        std::optional<StopSignals> signals(std::in_place);
        std::atomic<bool> returned{false};
        std::thread console([&] {
            console_event(event);
            returned = true;
        });
        while (!stop_requested()) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(returned) << "event " << event << " returned while the run went on";
        signals.reset();
        console.join();
    }
}

// A program with a window hears of the session's end only through its window's messages: asked
// whether the session may end, or told that it does, the run stops; told that it goes on, it
// does not.
TEST(StopSignalsOnWindows, TheSessionsEndReachesTheWindowAsMessages) {
    struct Case {
        UINT message;
        WPARAM wparam;
        bool stops;
    };
    for (const Case& c :
         {Case{WM_QUERYENDSESSION, 0, true}, Case{WM_ENDSESSION, TRUE, true}, Case{WM_ENDSESSION, FALSE, false}}) {
        StopSignals signals;
        HWND window = CreateWindowExW(0, L"STATIC", L"KARVEN", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        SendMessageW(window, c.message, c.wparam, 0);
        EXPECT_EQ(stop_requested(), c.stops) << "message " << c.message << ", " << c.wparam;
        DestroyWindow(window);
    }
}

}  // namespace
}  // namespace karven::sdl
