// Hints drawn over the picture a person sees, never into the program's screen: rectangles tinted
// in five steps, and one of them outlined. The host draws them when the player asks; what they
// say comes from outside the host.
#pragma once

#include <cstdint>
#include <vector>

namespace karven {

struct HintCell {
    int x = 0;  // the rectangle, in pixels of the screen
    int y = 0;
    int width = 0;
    int height = 0;
    int step = 0;  // 0 untinted, 1..5 ever stronger
};

struct Hints {
    std::vector<HintCell> cells;
    int outlined = -1;  // the cell outlined, an index into cells; -1 for none
};

// Tints and outlines an RGB picture (3 bytes a pixel, row by row) of width x height; what falls
// outside it is left out.
void draw_hints(std::vector<uint8_t>& rgb, int width, int height, const Hints& hints);

}  // namespace karven
