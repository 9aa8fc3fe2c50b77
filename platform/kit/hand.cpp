#include "platform/kit/hand.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/mouse_driver.h"

namespace karven {
namespace {

// The hand's pixel on one axis: the whole part, or -1 for what is no number.
int pixel_of(double v) {
    if (!std::isfinite(v)) return v > 0 ? INT_MAX / 2 : -1;
    return static_cast<int>(std::floor(std::clamp(v, -1e6, 1e6)));
}

// About the mickeys that move the pointer d pixels at ratio mickeys per 8 pixels; at least one.
int mickeys_for(int d, int ratio) {
    if (d == 0) return 0;
    const long long m = static_cast<long long>(d) * std::max(ratio, 1) / 8;
    if (m == 0) return d > 0 ? 1 : -1;
    return static_cast<int>(std::clamp<long long>(m, -1'000'000, 1'000'000));
}

}  // namespace

Hand hand_over_picture(double window_x, double window_y, double left, double top, double width, double height,
                       int mode_height) {
    if (!(width > 0) || !(height > 0)) return {};
    return {(window_x - left) * 640.0 / width, (window_y - top) * mode_height / height};
}

HandPlace hand_place(const Hand& hand, const MouseDriver& pointer, int mode_height) {
    const int x = pixel_of(hand.x);
    const int y = pixel_of(hand.y);
    if (!pointer.installed() || x < 0 || y < 0 || x >= 640 || y >= mode_height) return HandPlace::OutsidePicture;
    const auto outside = [](int v, int lo, int hi) { return lo < hi && (v < lo || v > hi); };
    if (outside(x, pointer.min_x(), pointer.max_x()) || outside(y, pointer.min_y(), pointer.max_y())) {
        return HandPlace::OutsideRange;
    }
    return HandPlace::UnderPointer;
}

bool hand_apart(const Hand& hand, const MouseDriver& pointer, int mode_height, int width, int height) {
    if (hand_place(hand, pointer, mode_height) == HandPlace::OutsidePicture) return false;
    return std::abs(pixel_of(hand.x) - pointer.x()) > width || std::abs(pixel_of(hand.y) - pointer.y()) > height;
}

void follow_hand(const Hand& hand, HostInput& input, const MouseDriver& pointer) {
    if (!pointer.installed()) return;
    const int to_x = std::clamp(pixel_of(hand.x), pointer.min_x(), pointer.max_x());
    const int to_y = std::clamp(pixel_of(hand.y), pointer.min_y(), pointer.max_y());
    // The driver carries fractions of a pixel that the host cannot see: a few steps, each from
    // where the last one left the pointer, reach the place exactly where one mickey is at most a
    // pixel; at a faster ratio they stop as near as they come.
    int left = INT_MAX;
    for (int step = 0; step < 8; ++step) {
        const int dx = to_x - pointer.x();
        const int dy = to_y - pointer.y();
        const int distance = std::abs(dx) + std::abs(dy);
        if (distance == 0 || distance > left) return;
        left = distance;
        input.move_mouse(mickeys_for(dx, pointer.ratio_x()), mickeys_for(dy, pointer.ratio_y()));
    }
}

}  // namespace karven
