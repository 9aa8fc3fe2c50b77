// Windows sends no signals: a console tells its programs of Ctrl+C, Ctrl+Break, its closing and
// the end of the session through a handler, which runs on a thread of its own. A program with
// windows hears of the session's end only through its windows' messages (WM_QUERYENDSESSION,
// WM_ENDSESSION), which a hook sees on their way to the window's own procedure.
#include <windows.h>

#include <atomic>

#include "platform/sdl/console_events.h"
#include "platform/sdl/stop_signals.h"

namespace karven::sdl {
namespace {

std::atomic<bool> g_stop_requested{false};
HANDLE g_run_over = nullptr;  // set once the run has ended and its recording is finished

HHOOK g_window_messages = nullptr;

BOOL WINAPI on_console_event(DWORD event) { return console_event(event); }

// The session ends once every program has answered WM_ENDSESSION; the run ends at the next
// device read, which comes within a tenth of a second, long before Windows ends the process.
LRESULT CALLBACK on_window_message(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
        if (message->message == WM_QUERYENDSESSION || (message->message == WM_ENDSESSION && message->wParam))
            g_stop_requested = true;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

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
    // The window is made on this thread.
    g_window_messages = SetWindowsHookExW(WH_CALLWNDPROC, on_window_message, nullptr, GetCurrentThreadId());
}

StopSignals::~StopSignals() {
    SetEvent(g_run_over);
    SetConsoleCtrlHandler(on_console_event, FALSE);
    if (g_window_messages != nullptr) UnhookWindowsHookEx(g_window_messages);
    g_window_messages = nullptr;
    // A handler still waiting returns now; the event stays, set, for one that comes late.
}

bool stop_requested() { return g_stop_requested; }

}  // namespace karven::sdl
