// karven-icon-picture: prints the Transmitter picture as the player sees it on the field, for
// the page's icons: "WIDTH HEIGHT" on the first line, then one line a row of RRGGBB colours.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/pictures.h"

int main() {
    const std::vector<uint8_t> rgb = karven::transmitter_picture_rgb();
    std::printf("%d %d\n", karven::kPictureWidth, karven::kPictureHeight);
    for (int y = 0; y < karven::kPictureHeight; ++y) {
        for (int x = 0; x < karven::kPictureWidth; ++x) {
            const size_t at = 3 * static_cast<size_t>(y * karven::kPictureWidth + x);
            std::printf("%02x%02x%02x", rgb[at], rgb[at + 1], rgb[at + 2]);
        }
        std::printf("\n");
    }
    return 0;
}
