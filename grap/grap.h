// GRAP: the stroke-text routine. draw_text draws a code page 866 string with the built-in stroke
// font (or a font file) at any position, colour, size and direction, optionally on a filled
// background box, and reports the outcome in status.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace karven {

class Screen;

inline constexpr int kCellWidth = 6;   // glyph units from one character to the next
inline constexpr int kCellHeight = 8;  // glyph units from one line to the next

// The packed glyph of a character code: 1 to 38 bytes, two stroke symbols per byte.
std::span<const uint8_t> select_glyph(uint8_t code);
// The glyph string of a packed glyph, high four bits of each byte first.
std::string unpack_glyph(std::span<const uint8_t> packed);
// The same into strokes, reusing its storage.
void unpack_glyph(std::span<const uint8_t> packed, std::string& strokes);

// status: -1 done; 1 font file not found; 2 look-up failed or a directory; 3 font file shorter
// than 517 bytes; 4 font file invalid; 5 colour or background out of range; 6 scale or angle
// out of range; 7 font file name longer than 79 characters.
void draw_text(Screen& screen, const std::string& font_file, const std::string& text, const float& x, const float& y,
               const int16_t& colour, const int16_t& background, const float& scale, const float& angle,
               int16_t& status);

}  // namespace karven
