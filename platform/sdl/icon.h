// The window's icon: the Transmitter picture of the game's legend, an antenna mast with three
// pairs of branches on its base, 31 x 27 pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace karven::sdl {

inline constexpr int kIconWidth = 31;
inline constexpr int kIconHeight = 27;

// kIconWidth * kIconHeight * 3 bytes, row by row from the top, red, green, blue.
std::vector<uint8_t> transmitter_icon_rgb();

}  // namespace karven::sdl
