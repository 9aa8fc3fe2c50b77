#include "platform/kit/touch.h"

#include <algorithm>

namespace karven {

void TouchTaps::down(int fingers, double now_ms) {
    if (!touching_) {
        touching_ = true;
        clicked_ = false;
        fingers_ = 0;
        since_ms_ = now_ms;
    }
    fingers_ = std::max({fingers_, fingers, 1});
}

int TouchTaps::up(int fingers, double now_ms) {
    if (!touching_ || fingers > 0) return 0;
    // A press held long clicks the right button even when nobody looked while it was held.
    const int long_press = held(now_ms);
    const int click = long_press != 0 ? long_press : clicked_ ? 0 : fingers_ >= 2 ? 2 : 1;
    touching_ = false;
    return click;
}

int TouchTaps::held(double now_ms) {
    if (!touching_ || clicked_ || !(now_ms - since_ms_ >= kLongPressMs)) return 0;
    clicked_ = true;
    return 2;
}

std::optional<double> TouchTaps::long_press_at() const {
    if (!touching_ || clicked_) return std::nullopt;
    return since_ms_ + kLongPressMs;
}

}  // namespace karven
