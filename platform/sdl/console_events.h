// Windows only: what the console's handler does with one of its events, CTRL_C_EVENT to
// CTRL_SHUTDOWN_EVENT (stop_signals_windows.cpp), called by the console on a thread of its own.
// Every event asks the run to stop; for the console closing and the session ending, after which
// Windows ends the process, it returns only once the StopSignals has ended (the recording
// finished), or after 4.5 seconds, within the time Windows allows. Returns nonzero: handled.
// (The session's end reaches a program with windows as their messages instead.)
#pragma once

namespace karven::sdl {

int console_event(unsigned long event);

}  // namespace karven::sdl
