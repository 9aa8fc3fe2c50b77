// The game's icon: drawn for the small sizes, the picture as the screen shows it for the rest.
#include "tools/icons.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karven {
namespace {

using Colour = std::array<int, 4>;

Colour at(const std::vector<uint8_t>& rgba, int size, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

constexpr Colour kCorner = {10, 20, 30, 255};
constexpr Colour kTop = {200, 0, 0, 255};
constexpr Colour kBottom = {0, 0, 200, 255};

// A 31 x 27 picture, as the game's: its first column in the corner colour; elsewhere the top 13
// rows in one colour, the rest in another.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 31; ++x) {
            const Colour& c = x == 0 ? kCorner : y < 13 ? kTop : kBottom;
            rgb.insert(rgb.end(), {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])});
        }
    return rgb;
}

TEST(Icon, EverySizeIsAnOpaqueSquare) {
    for (const int size : {1, 15, 16, 20, 24, 32, 33, 48, 180, 1024}) {
        const std::vector<uint8_t> icon = icon_rgba(picture(), 31, 27, size);
        ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size * 4) << size;
        for (size_t i = 3; i < icon.size(); i += 4) ASSERT_EQ(icon[i], 255) << size;
    }
}

// 16, 24 and 32 pixels are drawn pixel by pixel in the picture's two colours (the corner's, and
// the mast's from the middle of the top row): a mast two pixels wide in the middle, from the
// first row down, and its foot a box across the lower part.
TEST(Icon, SmallSizesAreDrawnInThePicturesTwoColours) {
    for (const int size : {16, 24, 32}) {
        const std::vector<uint8_t> icon = icon_rgba(picture(), 31, 27, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Colour c = at(icon, size, x, y);
                ASSERT_TRUE(c == kCorner || c == kTop) << size << ": (" << x << ", " << y << ")";
            }
        for (const int x : {size / 2 - 1, size / 2}) {
            EXPECT_EQ(at(icon, size, x, 0), kCorner) << size;
            EXPECT_EQ(at(icon, size, x, 1), kTop) << size;
            EXPECT_EQ(at(icon, size, x, size * 5 / 8), kTop) << size;
        }
        EXPECT_EQ(at(icon, size, size / 4, size * 13 / 16), kTop) << size;
        EXPECT_EQ(at(icon, size, 0, size * 13 / 16), kCorner) << size;
    }
    // Between two drawn sizes the larger drawing is scaled down: its lines blend.
    const std::vector<uint8_t> twenty = icon_rgba(picture(), 31, 27, 20);
    bool blended = false;
    for (int i = 0; i < 20 * 20; ++i) {
        const Colour c = at(twenty, 20, i % 20, i / 20);
        blended = blended || (c != kCorner && c != kTop);
    }
    EXPECT_TRUE(blended);
}

// At 256 pixels each picture pixel is 256 / 27 / 1.3714 = 6.91 icon pixels wide and 9.48 high,
// as the 4:3 screen shows its 640 x 350 pixels: the picture spans icon columns 20.85 to 235.15,
// on the corner colour, and its row 13 begins at icon row 123.26.
TEST(Icon, LargeSizesShowThePictureAsTheScreenDoes) {
    const std::vector<uint8_t> icon = icon_rgba(picture(), 31, 27, 256);
    EXPECT_EQ(at(icon, 256, 128, 0), kTop);
    EXPECT_EQ(at(icon, 256, 128, 122), kTop);
    EXPECT_EQ(at(icon, 256, 128, 123), (Colour{52, 0, 148, 255}));
    EXPECT_EQ(at(icon, 256, 128, 124), kBottom);
    EXPECT_EQ(at(icon, 256, 128, 255), kBottom);
    EXPECT_EQ(at(icon, 256, 19, 10), kCorner);
    EXPECT_EQ(at(icon, 256, 234, 10), kTop);
    EXPECT_EQ(at(icon, 256, 235, 10), (Colour{40, 17, 25, 255}));
    EXPECT_EQ(at(icon, 256, 236, 10), kCorner);
    EXPECT_EQ(at(icon, 256, 255, 255), kCorner);
}

TEST(Icon, RefusesAPictureOfAnotherSizeAndSizesOutOfRange) {
    EXPECT_TRUE(icon_rgba(picture(), 31, 26, 32).empty());
    EXPECT_TRUE(icon_rgba(picture(), 0, 27, 32).empty());
    for (const int size : {0, -16, kLargestIcon + 1}) EXPECT_TRUE(icon_rgba(picture(), 31, 27, size).empty()) << size;
}

TEST(ReadIconSizes, TakesWholeNumbersInRange) {
    const struct {
        const char* text;
        const char* read;  // the sizes, or the message
    } cases[] = {
        {"16 24 32", "16,24,32,"},
        {" 48  ", "48,"},
        {"256", "256,"},
        {"", "--sizes names no size"},
        {"   ", "--sizes names no size"},
        {"16 x", "--sizes takes whole numbers from 1 to 256, not 'x'"},
        {"0", "--sizes takes whole numbers from 1 to 256, not '0'"},
        {"257", "--sizes takes whole numbers from 1 to 256, not '257'"},
        {"+5", "--sizes takes whole numbers from 1 to 256, not '+5'"},
        {"16,24", "--sizes takes whole numbers from 1 to 256, not '16,24'"},
        {"99999999999999999999", "--sizes takes whole numbers from 1 to 256, not '99999999999999999999'"},
    };
    for (const auto& c : cases) {
        std::vector<int> sizes;
        std::string error;
        std::string read;
        if (read_icon_sizes(c.text, 256, sizes, error)) {
            for (const int size : sizes) read += std::to_string(size) + ",";
        } else {
            read = error;
        }
        EXPECT_EQ(read, c.read) << "'" << c.text << "'";
    }
}

TEST(ReadIconArguments, NeedsAFolderAndSizes) {
    const struct {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"--out", "icons", "--sizes", "16 32"}, ""},
        {{"--sizes", "16"}, "--out PATH and --sizes are needed"},
        {{"--out", "icons"}, "--out PATH and --sizes are needed"},
        {{"--out", "a", "--out", "b", "--sizes", "16"}, "--out given twice"},
        {{"--out", "icons", "--sizes", "300"}, "--sizes takes whole numbers from 1 to 256, not '300'"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"karven-icons"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        IconArguments arguments;
        arguments.largest = 256;
        std::string error;
        const bool read = read_icon_arguments(static_cast<int>(argv.size()), argv.data(), arguments, error);
        EXPECT_EQ(read, error.empty());
        EXPECT_EQ(error, c.error) << c.words.size();
    }
}

}  // namespace
}  // namespace karven
