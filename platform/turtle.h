// The turtle command language: connected strokes drawn from the pen of the Screen, with scale,
// rotation (with the 640 x 350 aspect correction), prefixes B and N, colour, flood fill and
// references to other command strings. Pictures and every glyph of the stroke font are drawn
// with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace karven {

class Screen;

// A command string the language refuses. position is the 0-based byte offset in the string
// where the fault lies.
class TurtleError : public ProgrammingError {
public:
    TurtleError(size_t position, const std::string& reason);
    size_t position() const { return position_; }
    // What is wrong, without the position.
    const std::string& reason() const { return reason_; }

private:
    size_t position_;
    std::string reason_;
};

// The strings that X commands can run. A 16-bit handle names a string held by the caller; the
// string is read when the X runs, so it sees the string's contents at that moment.
class CommandStrings {
public:
    // The handle of s, which must outlive every draw_commands call that refers to it.
    uint16_t add(const std::string* s);
    // The string of a handle, or nullptr for a handle never given out.
    const std::string* find(uint16_t handle) const;

private:
    std::vector<const std::string*> strings_;
};

// The three reference bytes that follow X: the type byte 3 and the handle, low byte first.
std::string string_reference(uint16_t handle);

// Runs the command string on the screen, starting at the pen, leaving pen, colour and turtle
// state as the commands set them. Throws TurtleError for a string the language refuses; what was
// drawn before the fault stays drawn.
// max_fill_runs, when not 0, bounds what the string's fills may cost: a fill that takes the runs
// of pixels they paint (Screen::fill_runs) past it is refused.
void draw_commands(Screen& screen, std::string_view commands, const CommandStrings* strings = nullptr,
                   uint64_t max_fill_runs = 0);

// Throws the TurtleError that draw_commands would throw for the string, drawing nothing and
// changing no state. X references are checked in form only, not followed.
void check_commands(std::string_view commands);

}  // namespace karven
