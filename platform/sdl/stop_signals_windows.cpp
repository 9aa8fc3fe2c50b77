// Windows sends no signals: a console tells its programs of Ctrl+C, Ctrl+Break, its closing and
// the end of the session through a handler, which runs on a thread of its own.
#include <windows.h>

#include <atomic>

#include "platform/sdl/console_events.h"
#include "platform/sdl/stop_signals.h"

namespace karven::sdl {
namespace {

std::atomic<bool> g_stop_requested{false};
HANDLE g_run_over = nullptr;  // set once the run has ended and its recording is finished

BOOL WINAPI on_console_event(DWORD event) { return console_event(event); }

}  // namespace

int console_event(unsigned long event) {
    g_stop_requested = true;
    switch (event) {
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // Windows ends the process when this returns, and gives it some 5 seconds at most.
            if (g_run_over != nullptr) WaitForSingleObject(g_run_over, 4500);
            return TRUE;
        default: return TRUE;
    }
}

StopSignals::StopSignals() {
    g_stop_requested = false;
    if (g_run_over == nullptr) g_run_over = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(g_run_over);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

StopSignals::~StopSignals() {
    SetEvent(g_run_over);
    SetConsoleCtrlHandler(on_console_event, FALSE);
    // A handler still waiting returns now; the event stays, set, for one that comes late.
}

bool stop_requested() { return g_stop_requested; }

}  // namespace karven::sdl
