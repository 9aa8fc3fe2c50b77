// A headless run's script: the input of a whole run as timed events, read from text with one
// command a line. Every event has a time in milliseconds from the start of the run (the sum of
// the waits above it); the host applies an event at the first device read at or after its time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/seconds.h"

namespace karven {

enum class ScriptEventKind : uint8_t {
    Key,         // key: the key string of one press (one or two bytes)
    ScrollLock,  // on: the Scroll Lock state from now on
    Move,        // x, y: the mouse moved to this pixel
    Down,        // button: pressed (1 left, 2 right)
    Up,          // button: released
    Screen,      // path: the screen written to a .pgm or .png file
    End,         // the run ends here, as a closed window ends it (status 0)
};

struct ScriptEvent {
    uint64_t time_ms = 0;
    ScriptEventKind kind = ScriptEventKind::Key;
    int line = 0;  // where the command stands, for messages
    std::string key;
    bool on = false;
    int x = 0;
    int y = 0;
    int button = 0;
    std::string path;
};

struct Script {
    uint32_t clock_ms = 0;  // time of day at the start, ms since midnight (whole hundredths)
    bool mouse_installed = true;
    // The language that `lang` names ("en"), for the karven command to check and apply; "" when
    // the script names none. language_line is where it stands, for the message about a bad one.
    std::string language;
    int language_line = 0;
    std::vector<ScriptEvent> events;  // in script order, so in order of time
    uint64_t end_ms = 0;              // the sum of all waits, a click's 0.2 s included
};

// Hostile input cannot exhaust memory: longer scripts and scripts with more commands are
// refused. A wait may be of any length; times beyond kFarFutureMs are held there.
inline constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr size_t kMaxScriptCommands = 1'000'000;

// Reads a script from its text. Returns false, with "line N: what is wrong" in error, for the
// first line that is not a command or is out of its range.
bool parse_script(std::string_view text, Script& script, std::string& error);

// Reads the text of a script file, or of standard input when path is "-". Returns false with a
// message in error when it cannot be read or is longer than kMaxScriptBytes.
bool read_script_text(const std::string& path, std::string& text, std::string& error);

// What --help says of scripts: every command with its arguments and what it does, the key
// names and the limits.
std::string script_help();

}  // namespace karven
