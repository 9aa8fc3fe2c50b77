// The icon file of the Windows programs: the desktop icon's pictures, one PNG image for each
// size, behind the directory Windows reads them by.
#pragma once

#include <cstdint>
#include <vector>

namespace karven {

struct IconImage {
    int size = 0;              // width and height, 1 to 256
    std::vector<uint8_t> png;  // the picture as a PNG file
};

// The bytes of the .ico file holding the images in their order; empty when there are none,
// more than 65535, or one's size is not 1 to 256.
std::vector<uint8_t> windows_icon_file(const std::vector<IconImage>& images);

}  // namespace karven
