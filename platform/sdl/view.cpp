#include "platform/sdl/view.h"

#include <algorithm>
#include <cmath>

namespace karven::sdl {

namespace {
// The ratio at which a mickey is a pixel across; down, the game's ratio is twice that.
constexpr double kMickeysPerPixelX = 8.0 / 8.0;
constexpr double kMickeysPerPixelY = 16.0 / 8.0;
}  // namespace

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

MotionToMickeys::Mickeys MotionToMickeys::convert(int dx, int dy, const Rect& picture, int mouse_w, int mouse_h) {
    if (picture.w <= 0 || picture.h <= 0) return {};
    rest_x_ += dx * (static_cast<double>(mouse_w) / picture.w) * kMickeysPerPixelX;
    rest_y_ += dy * (static_cast<double>(mouse_h) / picture.h) * kMickeysPerPixelY;
    Mickeys m;
    m.x = static_cast<int>(std::trunc(rest_x_));
    m.y = static_cast<int>(std::trunc(rest_y_));
    rest_x_ -= m.x;
    rest_y_ -= m.y;
    return m;
}

}  // namespace karven::sdl
