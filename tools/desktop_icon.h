// The desktop's icons of the game: its Transmitter picture scaled to a square, for the icon
// theme's sizes (16 x 16 to 256 x 256).
#pragma once

#include <cstdint>
#include <vector>

namespace karven {

// rgb: width * height * 3 bytes, row by row from the top. Returns size * size * 4 bytes of red,
// green, blue and alpha: the picture scaled to the full width (height in proportion, centred),
// each pixel the average of the picture's area it covers, transparent above and below. Empty
// when a size is not above 0 or rgb does not hold width * height pixels.
std::vector<uint8_t> desktop_icon_rgba(const std::vector<uint8_t>& rgb, int width, int height, int size);

}  // namespace karven
