// What a person sees: the screen's attributes through the palette as 8-bit RGB, with the mouse
// driver's pointer drawn over it where it is visible (the screen mask ANDed and the pointer mask
// XORed on the attributes under it, at its hot spot). Shared by the screen files and the hosts.
#pragma once

#include <cstdint>
#include <vector>

namespace karven {

class Screen;
class MouseDriver;

// The attributes with the pointer drawn in: width() * height() bytes, row by row from the top,
// into attributes (its storage is reused).
void compose_attributes(const Screen& screen, const MouseDriver& mouse, std::vector<uint8_t>& attributes);

// width() * height() * 3 bytes, row by row from the top, red, green, blue.
std::vector<uint8_t> compose_rgb(const Screen& screen, const MouseDriver& mouse);
// The same with a fourth byte, 255 (opaque), after each pixel's three: a canvas's own layout.
std::vector<uint8_t> compose_rgba(const Screen& screen, const MouseDriver& mouse);

}  // namespace karven
