#include "platform/sdl/view.h"

#include <algorithm>

namespace karven::sdl {

Rect letterbox(int window_w, int window_h) {
    Rect r;
    if (window_w <= 0 || window_h <= 0) return r;
    // In 64 bits: three quarters of the widest window, or four thirds of the tallest, pass the int range
    // on the way.
    const long long w = window_w;
    const long long h = window_h;
    if (w * 3 <= h * 4) {
        r.w = window_w;
        r.h = static_cast<int>(w * 3 / 4);
    } else {
        r.h = window_h;
        r.w = static_cast<int>(h * 4 / 3);
    }
    r.x = (window_w - r.w) / 2;
    r.y = (window_h - r.h) / 2;
    return r;
}

int largest_scale(int area_w, int area_h) { return std::max(1, std::min(area_w / 640, area_h / 480)); }

Rect whole_letterbox(int window_w, int window_h) {
    if (window_w < 640 || window_h < 480) return letterbox(window_w, window_h);
    const int scale = largest_scale(window_w, window_h);
    Rect r;
    r.w = 640 * scale;
    r.h = 480 * scale;
    r.x = (window_w - r.w) / 2;
    r.y = (window_h - r.h) / 2;
    return r;
}

}  // namespace karven::sdl
