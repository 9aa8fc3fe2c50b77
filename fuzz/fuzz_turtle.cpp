// Turtle command strings through draw_commands. A string the language refuses is a correct
// answer, as long as the refusal names a position inside the string and check_commands agrees;
// a crash, a hang, undefined behaviour or a pixel outside the attributes 0-15 is not.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/screen.h"
#include "platform/turtle.h"

namespace {

using karven::fuzz::require;

// Handle 0 a glyph, 1 a string that runs 0, 2 a string that refers to itself until the nesting
// limit stops it. Only chains: a string may not run one of its own callers twice.
const karven::CommandStrings& referenced_strings() {
    static const std::string glyph = "BU3NR2D6ND3H2";
    static const std::string nested = "C4S6X" + karven::string_reference(0) + "BR6";
    static const std::string itself = "R1X" + karven::string_reference(2);
    static const karven::CommandStrings strings = [] {
        karven::CommandStrings s;
        s.add(&glyph);
        s.add(&nested);
        s.add(&itself);
        return s;
    }();
    return strings;
}

bool is_x(char c) { return c == 'X' || c == 'x'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (karven::fuzz::count_fill_letters(data, size) > karven::fuzz::kMaxFills) return 0;
    const std::string_view commands(reinterpret_cast<const char*>(data), size);

    bool check_refused = false;
    size_t check_position = 0;
    std::string check_reason;
    try {
        karven::check_commands(commands);
    } catch (const karven::TurtleError& e) {
        check_refused = true;
        check_position = e.position();
        check_reason = e.reason();
    }

    karven::Screen screen;
    screen.set_mode(karven::VideoMode::Graphics640x350);
    const size_t pixel_count = screen.pixels().size();
    try {
        karven::draw_commands(screen, commands, &referenced_strings());
        require(!check_refused, "check_commands refused a string that draw_commands ran");
    } catch (const karven::TurtleError& e) {
        // A missing argument at the end is named by the position just past the last byte.
        require(e.position() <= size, "a refusal names a position outside the string");
        if (check_refused && e.position() == check_position) {
            require(e.reason() == check_reason, "check_commands and draw_commands refuse for different reasons");
        } else {
            // Only following a reference can fail where the form is right.
            require(e.position() < size && is_x(commands[e.position()]),
                    "draw_commands refused a string check_commands passed");
            require(!check_refused || e.position() < check_position, "draw_commands went past check's refusal");
        }
    }
    require(screen.pixels().size() == pixel_count, "the framebuffer changed size");
    require(karven::fuzz::scan(screen.pixels()).highest <= karven::kMaxAttribute, "a pixel above 15");
    return 0;
}
