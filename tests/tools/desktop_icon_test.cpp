// The desktop icons: the picture scaled to the full width of a square, centred, transparent
// above and below, each pixel the average of the area it covers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tools/desktop_icon.h"

namespace karven {
namespace {

std::array<int, 4> at(const std::vector<uint8_t>& rgba, int size, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// A 31 x 27 picture, as the game's: red on the left 15 columns, blue on the rest.
std::vector<uint8_t> two_halves() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 27; ++y) {
        for (int x = 0; x < 31; ++x) {
            const bool left = x < 15;
            rgb.insert(rgb.end(), {uint8_t(left ? 240 : 0), 0, uint8_t(left ? 0 : 240)});
        }
    }
    return rgb;
}

TEST(DesktopIcon, FillsTheWidthAndCentresTheHeightBetweenTransparentBands) {
    const std::vector<uint8_t> rgb = two_halves();
    struct Case {
        int size, first_row, last_row;  // the rows the picture covers
    };
    for (const Case c : {Case{16, 1, 14}, Case{32, 2, 29}, Case{48, 3, 44}, Case{256, 16, 238}}) {
        const std::vector<uint8_t> icon = desktop_icon_rgba(rgb, 31, 27, c.size);
        ASSERT_EQ(icon.size(), static_cast<size_t>(c.size) * c.size * 4) << c.size;
        EXPECT_EQ(at(icon, c.size, 0, c.first_row - 1)[3], 0) << c.size;
        EXPECT_EQ(at(icon, c.size, 0, c.last_row + 1)[3], 0) << c.size;
        EXPECT_EQ(at(icon, c.size, 0, c.first_row), (std::array<int, 4>{240, 0, 0, 255})) << c.size;
        EXPECT_EQ(at(icon, c.size, c.size - 1, c.last_row), (std::array<int, 4>{0, 0, 240, 255})) << c.size;
    }
    // At 62 pixels each picture column is two icon columns. At 47, icon column 22 covers the
    // picture's x from 14.51 to 15.17: 74% red, 26% blue.
    const std::vector<uint8_t> doubled = desktop_icon_rgba(rgb, 31, 27, 62);
    EXPECT_EQ(at(doubled, 62, 29, 31)[0], 240);
    EXPECT_EQ(at(doubled, 62, 30, 31)[2], 240);
    const std::vector<uint8_t> half = desktop_icon_rgba(rgb, 31, 27, 47);
    EXPECT_EQ(at(half, 47, 22, 23), (std::array<int, 4>{178, 0, 62, 255}));
}

TEST(DesktopIcon, RefusesAPictureOfAnotherSizeAndSizesOutOfRange) {
    const std::vector<uint8_t> rgb = two_halves();
    EXPECT_TRUE(desktop_icon_rgba(rgb, 31, 26, 32).empty());
    EXPECT_TRUE(desktop_icon_rgba(rgb, 0, 27, 32).empty());
    EXPECT_TRUE(desktop_icon_rgba(rgb, 31, 27, 0).empty());
    EXPECT_TRUE(desktop_icon_rgba(rgb, 31, 27, -16).empty());
    EXPECT_TRUE(desktop_icon_rgba(rgb, 31, 27, 5000).empty());
}

}  // namespace
}  // namespace karven
