#include "platform/sdl/view.h"

#include <algorithm>

namespace karven::sdl {

Rect letterbox(int window_w, int window_h) {
    Rect r;
    if (window_w <= 0 || window_h <= 0) return r;
    if (static_cast<long long>(window_w) * 3 <= static_cast<long long>(window_h) * 4) {
        r.w = window_w;
        r.h = window_w * 3 / 4;
    } else {
        r.h = window_h;
        r.w = window_h * 4 / 3;
    }
    r.x = (window_w - r.w) / 2;
    r.y = (window_h - r.h) / 2;
    return r;
}

int largest_scale(int area_w, int area_h) { return std::max(1, std::min(area_w / 640, area_h / 480)); }

}  // namespace karven::sdl
