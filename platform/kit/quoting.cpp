/*
 * Makes names and other text fit to print in messages. One test for control bytes serves both the
 * escaping and the check of file names, so a name refused for such a byte is shown with it
 * escaped.
 */
#include "platform/kit/quoting.h"

#include <algorithm>

namespace karven {

namespace {

// The cast matters where char is signed: the bytes of UTF-8 letters would be negative there and
// pass for control bytes.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

std::string quoted(std::string_view text, size_t shown) {
    std::string out = "'";
    // A cut falls between characters, not inside one of UTF-8's.
    size_t end = std::min(shown, text.size());
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    const std::string_view part = text.substr(0, end);
    for (const char c : part) {
        if (is_control(c)) {
            static constexpr char kHex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    if (part.size() < text.size()) out += "…";
    return out + "'";
}

bool has_control_byte(std::string_view text) {
    for (const char c : text) {
        if (is_control(c)) return true;
    }
    return false;
}

std::string file_name_problem(std::string_view what, std::string_view name) {
    if (name.empty()) return std::string(what) + " has an empty name";
    for (size_t i = 0; i < name.size(); ++i) {
        if (!is_control(name[i])) continue;
        // A long name is shown from a little before its first control byte.
        const size_t from = i > 30 ? i - 20 : 0;
        // With the control byte at index 31 the excerpt starts at 11, so the byte is its 21st,
        // well inside the 60 shown.
        std::string shown = quoted(name.substr(from), 60);
        // Position 1 is just after the opening quote.
        if (from > 0) shown.insert(1, "…");
        return std::string(what) + " " + shown + " has a control character in its name";
    }
    return {};
}

}  // namespace karven
