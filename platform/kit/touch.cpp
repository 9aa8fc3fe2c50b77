#include "platform/kit/touch.h"

#include <algorithm>
#include <cmath>

namespace karven {
namespace {

double distance(TouchPoint a, TouchPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

int TouchTaps::find(long long id) const {
    for (int k = 0; k < count_; ++k) {
        if (fingers_[k].id == id) return k;
    }
    return -1;
}

double TouchTaps::spread() const { return count_ >= 2 ? distance(now_[0], now_[1]) : -1; }

void TouchTaps::down(long long id, TouchPoint at, double now_ms) {
    if (!touching_) {
        touching_ = true;
        clicked_ = false;
        moved_ = false;
        most_ = 0;
        count_ = 0;
        spread_ = -1;
        since_ms_ = now_ms;
        place_ = at;
    }
    int k = find(id);
    if (k < 0) {
        // More fingers than are counted still make it a touch of many; they are not followed.
        if (count_ == kFingers) {
            most_ = std::max(most_, count_ + 1);
            return;
        }
        k = count_++;
    }
    fingers_[k] = {id, at};
    now_[k] = at;
    most_ = std::max(most_, count_);
    if (k == 1) spread_ = spread();
}

void TouchTaps::move(long long id, TouchPoint at) {
    const int k = find(id);
    if (!touching_ || k < 0) return;
    now_[k] = at;
    if (distance(at, fingers_[k].from) > kSlop) moved_ = true;
    if (k <= 1 && spread_ >= 0 && std::fabs(spread() - spread_) > kSlop) moved_ = true;
}

int TouchTaps::up(long long id, double now_ms) {
    const int k = find(id);
    if (!touching_ || k < 0) return 0;
    // The fingers keep their order, so that the first two stay the pair that pinches.
    for (int j = k; j + 1 < count_; ++j) {
        fingers_[j] = fingers_[j + 1];
        now_[j] = now_[j + 1];
    }
    --count_;
    if (k <= 1) spread_ = -1;  // one of the pair has gone: no pinch is measured any more
    if (count_ > 0) return 0;
    // A press held long clicks the right button even when nobody looked while it was held.
    const int long_press = held(now_ms);
    touching_ = false;
    if (long_press != 0) return long_press;
    return clicked_ || moved_ ? 0 : most_ >= 2 ? 2 : 1;
}

int TouchTaps::held(double now_ms) {
    if (!touching_ || clicked_ || moved_ || !(now_ms - since_ms_ >= kLongPressMs)) return 0;
    clicked_ = true;
    return 2;
}

std::optional<double> TouchTaps::long_press_at() const {
    if (!touching_ || clicked_ || moved_) return std::nullopt;
    return since_ms_ + kLongPressMs;
}

}  // namespace karven
