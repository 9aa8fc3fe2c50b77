#include "platform/sdl/icon.h"

#include <array>
#include <cstddef>

#include "platform/screen.h"

namespace karven::sdl {

std::vector<uint8_t> transmitter_icon_rgb() {
    // Attributes 12 and 14 through the palette a mode switch loads.
    constexpr uint8_t kBox = 12;
    constexpr uint8_t kMast = 14;
    std::array<uint8_t, kIconWidth * kIconHeight> attributes;
    attributes.fill(kBox);
    auto set = [&attributes](int x, int y) { attributes[static_cast<size_t>(y * kIconWidth + x)] = kMast; };
    for (int y = 17; y <= 22; ++y) {
        for (int x = 8; x <= 22; ++x) set(x, y);
    }
    for (int y = 0; y <= 15; ++y) set(15, y);
    // A pair of branches six pixels up-left and up-right from the mast at y = 13, 10 and 7.
    for (int fork_y : {13, 10, 7}) {
        for (int d = 1; d <= 6; ++d) {
            set(15 - d, fork_y - d);
            set(15 + d, fork_y - d);
        }
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(attributes.size() * 3);
    for (uint8_t a : attributes) {
        const std::array<uint8_t, 3> c = colour_rgb(kDefaultPalette[a]);
        rgb.insert(rgb.end(), c.begin(), c.end());
    }
    return rgb;
}

}  // namespace karven::sdl
