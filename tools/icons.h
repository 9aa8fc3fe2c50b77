// The game's icon in every size that the desktop, the page and Windows ask for: the Transmitter
// picture as the screen shows it, and at 16, 24 and 32 pixels a simpler mast drawn for that size,
// which the picture's thin lines would blur into a smudge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karven {

inline constexpr int kLargestIcon = 1024;

// picture: width * height * 3 bytes, row by row from the top, the Transmitter as the game draws
// it (the background in its corners, the mast in the middle of its top row). Returns size * size
// * 4 bytes of red, green, blue and alpha, opaque: up to 32 pixels the mast drawn for the size
// (a size between the drawn ones scales the next larger drawing down), above that the picture
// with its pixels as tall as the 4:3 screen shows them, its full height, centred across on its
// background colour. Each pixel is the average of the area it covers. Empty when the size is not
// 1 to kLargestIcon or the picture does not hold width * height pixels.
std::vector<uint8_t> icon_rgba(const std::vector<uint8_t>& picture, int width, int height, int size);

// The sizes of a --sizes value, "16 24 32": false with a message when one is not a whole number
// from 1 to `largest` or there is none.
bool read_icon_sizes(const char* text, int largest, std::vector<int>& sizes, std::string& error);

// The icon tools' arguments: --out PATH --sizes "SIZE...", both needed, sizes up to `largest`.
struct IconArguments {
    int largest = kLargestIcon;
    std::string out;
    std::vector<int> sizes;
};
// false with a message when the words are not those.
bool read_icon_arguments(int argc, const char* const* argv, IconArguments& arguments, std::string& error);

}  // namespace karven
