/*
 * Blends a tint into the caller's RGB buffer in place for cells with a step above 0, then paints
 * the one outline last, so that no neighbour's tint covers it.
 */
#include "platform/kit/hints.h"

#include <algorithm>
#include <array>

namespace karven {
namespace {

// A heat ramp from pale yellow to red, each step laid over the field's colours at 5/8.
constexpr std::array<std::array<int, 3>, 6> kTint = {
    {{0, 0, 0}, {255, 255, 170}, {255, 225, 0}, {255, 150, 0}, {255, 70, 0}, {215, 0, 0}}};
constexpr int kShare = 160;  // in 256ths
constexpr std::array<uint8_t, 3> kOutline = {255, 255, 255};

// The weights add up to 256, so the result stays within a byte: 0 under a tint of 255 gives 40800
// >> 8 = 159, and 255 under 255 stays 255.
void blend(uint8_t* pixel, const std::array<int, 3>& tint) {
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>((pixel[i] * (256 - kShare) + tint[i] * kShare) >> 8);
}

}  // namespace

void draw_hints(std::vector<uint8_t>& rgb, int width, int height, const Hints& hints) {
    // The pixel lookup below checks no bounds, so a buffer too short for the size is left
    // untouched.
    if (rgb.size() < static_cast<size_t>(width) * height * 3) return;
    const auto at = [&](int x, int y) { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; };
    for (const HintCell& cell : hints.cells) {
        if (cell.step <= 0) continue;
        const std::array<int, 3>& tint = kTint[static_cast<size_t>(std::min(cell.step, 5))];
        // Clipping both ends first keeps the lookup inside the picture; where cells overlap, the
        // tints add up.
        for (int y = std::max(cell.y, 0); y < std::min(cell.y + cell.height, height); ++y) {
            for (int x = std::max(cell.x, 0); x < std::min(cell.x + cell.width, width); ++x) blend(at(x, y), tint);
        }
    }
    if (hints.outlined < 0 || hints.outlined >= static_cast<int>(hints.cells.size())) return;
    const HintCell& cell = hints.cells[static_cast<size_t>(hints.outlined)];
    for (int y = cell.y - 2; y < cell.y + cell.height + 2; ++y) {
        for (int x = cell.x - 2; x < cell.x + cell.width + 2; ++x) {
            // The ring lies outside the cell, leaving its tint visible: x 20 and width 10 give
            // columns 18, 19, 30 and 31.
            const bool edge = y < cell.y || y >= cell.y + cell.height || x < cell.x || x >= cell.x + cell.width;
            if (!edge || x < 0 || y < 0 || x >= width || y >= height) continue;
            std::copy(kOutline.begin(), kOutline.end(), at(x, y));
        }
    }
}

}  // namespace karven
