// Text from outside the program (script words, arguments, file names) as messages show it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace karven {

// text in single quotes, cut short after `shown` bytes, at the start of a character ("…" marks
// the cut), with every
// control byte (0 to 31, and 127) written as \xNN: a NUL or an escape sequence in a name shows
// as what it is instead of ending the message or driving the terminal.
std::string quoted(std::string_view text, size_t shown = 40);

// A file name as messages show it: quoted, cut after 200 bytes.
inline std::string quoted_path(std::string_view path) { return quoted(path, 200); }

// True when text holds a control byte. A file name with one is refused before anything is
// written: "a\0.png" would pass for a .png name and write the file "a".
bool has_control_byte(std::string_view text);

// "" for a file name that may be written, or what is wrong with it: empty, or holding a control
// byte. what names the file in the message ("the screen file").
std::string file_name_problem(std::string_view what, std::string_view name);

}  // namespace karven
