// The line rule and the circle rule walked step by step, written as plainly as they can be: the
// Screen's clipped versions must plot exactly these pixels. Only for shapes a walk can finish in
// a test. plot(x, y) receives every pixel the rule plots, on the screen or not.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/screen.h"

namespace karven::reference {

template <class Plot>
void walk_line(Point a, Point b, uint16_t style, Plot plot) {
    if (b.x < a.x) std::swap(a, b);
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = std::llabs(int64_t{b.y} - a.y);
    const int64_t s = b.y < a.y ? -1 : 1;
    const bool x_major = dx > dy;
    int64_t x = a.x;
    int64_t y = a.y;
    int64_t e = x_major ? 4 * dy - dx : 4 * dx - dy;
    for (int64_t i = 0; i <= (x_major ? dx : dy); ++i) {
        if ((style >> (15 - i % 16)) & 1) plot(x, y);
        const bool step = e >= 0;
        if (x_major) {
            e += step ? 4 * (dy - dx) : 4 * dy;
            y += step ? s : 0;
            ++x;
        } else {
            e += step ? 4 * (dx - dy) : 4 * dx;
            x += step ? 1 : 0;
            y += s;
        }
    }
}

// From the top of the arc, with the 640 x 350 squeeze of the vertical offsets.
template <class Plot>
void walk_circle(Point c, int64_t r, Plot plot) {
    auto squeezed = [](int64_t v) { return (187 * v + 128) >> 8; };
    int64_t x = 0, y = r, d = 1 - r;
    for (;;) {
        for (const int64_t sx : {x, -x}) {
            for (const int64_t sy : {squeezed(y), -squeezed(y)}) plot(c.x + sx, c.y + sy);
        }
        for (const int64_t sx : {y, -y}) {
            for (const int64_t sy : {squeezed(x), -squeezed(x)}) plot(c.x + sx, c.y + sy);
        }
        if (x >= y) break;
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
}

}  // namespace karven::reference
