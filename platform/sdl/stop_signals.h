// The system's requests that the program stop: while a StopSignals lives, SIGINT, SIGTERM and
// SIGHUP (the terminal closed), or on Windows Ctrl+C, Ctrl+Break, the console closed, logging off
// and shutting down, set stop_requested(), and the run ends at the next device read.
#pragma once

#include <array>

namespace karven::sdl {

class StopSignals {
public:
    StopSignals();
    // On Windows a console that closes, or a session that ends, takes the process when its
    // handler returns: the handler waits for this, so the recording is finished first.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    // The handlers of SIGINT, SIGTERM and SIGHUP before, given back at the end.
    std::array<void (*)(int), 3> previous_{};
};

bool stop_requested();

}  // namespace karven::sdl
