// PNG files of RGB pictures, for the headless host's screen files and the window's
// screenshots, and of RGBA pictures, for the desktop icons: 8 bits a channel, marked as sRGB, with no chunk that
// depends on when or where the file is written, so that the same picture always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karven {

// width * height * 3 bytes, row by row from the top, as a PNG; false with the encoder's message
// in error when rgb is too short for the size or the picture cannot be encoded.
bool encode_png(const std::vector<uint8_t>& rgb, int width, int height, std::vector<uint8_t>& png, std::string& error);
// The same for width * height * 4 bytes of red, green, blue and alpha (0 transparent).
bool encode_png_rgba(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& png,
                     std::string& error);

}  // namespace karven
