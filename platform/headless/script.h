// A headless run's script: the input of a whole run as timed events, read from text with one
// command a line. Every event has a time in milliseconds from the start of the run (the sum of
// the waits above it); the host applies an event at the first device read at or after its time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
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

// The key string of one press: one or two bytes (empty for none). Held in the event itself, so
// that a script of a million keys takes no more memory than their events.
class KeyString {
public:
    KeyString() = default;
    KeyString(std::string_view bytes);  // the first two bytes
    KeyString(const std::string& bytes) : KeyString(std::string_view(bytes)) {}
    KeyString(const char* bytes) : KeyString(std::string_view(bytes)) {}

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string str() const { return std::string(bytes_.data(), size_); }
    operator std::string() const { return str(); }
    friend bool operator==(const KeyString& a, const KeyString& b) {
        return a.size_ == b.size_ && a.bytes_ == b.bytes_;
    }

private:
    std::array<char, 2> bytes_{};
    uint8_t size_ = 0;
};
std::ostream& operator<<(std::ostream& out, const KeyString& key);

struct ScriptEvent {
    uint64_t time_ms = 0;
    int32_t line = 0;  // where the command stands, for messages
    ScriptEventKind kind = ScriptEventKind::Key;
    bool on = false;
    uint8_t button = 0;
    KeyString key;
    int16_t x = 0;
    int16_t y = 0;
    uint32_t path = 0;  // a screen file's name: Script::paths[path]
};

struct Script {
    uint32_t clock_ms = 0;  // time of day at the start, ms since midnight (whole hundredths)
    bool mouse_installed = true;
    // The language that `lang` names ("en"), for the karven command to check and apply; "" when
    // the script names none. language_line is where it stands, for the message about a bad one.
    std::string language;
    int language_line = 0;
    std::vector<ScriptEvent> events;  // in script order, so in order of time
    std::vector<std::string> paths;   // the screen files' names, in script order
    uint64_t end_ms = 0;              // the sum of all waits, a click's 0.2 s included
};

// Hostile input cannot exhaust memory or time: longer scripts, scripts with more commands and
// scripts whose waits add up to more than a month (a run's time grows with its virtual time)
// are refused.
inline constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr size_t kMaxScriptCommands = 1'000'000;
inline constexpr uint64_t kMaxScriptSeconds = 2'678'400;  // 31 days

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
