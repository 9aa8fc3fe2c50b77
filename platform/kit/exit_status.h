// The exit statuses of the karven command and its hosts besides the program's own (0).
#pragma once

namespace karven {

inline constexpr int kExitEnded = 0;              // the window was closed, or a script's end came
inline constexpr int kExitNoWindow = 1;           // no window: it cannot open, or this build has none
inline constexpr int kExitBadArguments = 2;       // the command line, or the page's address, is refused
inline constexpr int kExitScriptRefused = 2;      // a headless script is refused before the run
inline constexpr int kExitTimeLimit = 3;          // still running 10 virtual seconds after the script
inline constexpr int kExitScreenFile = 4;         // a screen file could not be written
inline constexpr int kExitOutputFailed = 4;       // standard output or the recording could not be written
inline constexpr int kExitProgrammingError = 70;  // an internal error stopped the program

}  // namespace karven
