#include "platform/mouse_driver.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace karven {
namespace {

// The driver's own arrow: a white arrow with a black outline, the tip at the top-left pixel.
constexpr PointerShape kArrow = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
    0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
    0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

// A program that hides the pointer endlessly must not run the counter out of range.
constexpr int kLowestShowCount = INT16_MIN;

// Movement after the ratio, in whole pixels; what is not worth a pixel yet stays in rest.
int pixels_from_mickeys(int mickeys, int ratio, int& rest) {
    // A ratio below 1 can only come from a call that skipped the checks; it moves as 1 does.
    const long long per_8_pixels = std::max(ratio, 1);
    const long long total = static_cast<long long>(rest) + static_cast<long long>(mickeys) * 8;
    const long long pixels = total / per_8_pixels;
    rest = static_cast<int>(total - pixels * per_8_pixels);
    return static_cast<int>(std::clamp<long long>(pixels, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

MouseDriver::MouseDriver(bool installed) : installed_(installed), shape_(kArrow) {}

int16_t MouseDriver::reset() {
    if (!installed_) return 0;
    // The buttons held belong to the hand on the mouse, not to the driver's settings.
    const int buttons = buttons_;
    const uint64_t version = version_;
    *this = MouseDriver(installed_);
    buttons_ = buttons;
    version_ = version + 1;
    return -1;
}

void MouseDriver::show() {
    if (!installed_ || show_count_ >= 0) return;
    ++show_count_;
    if (show_count_ == 0) ++version_;
}

void MouseDriver::hide() {
    if (!installed_ || show_count_ <= kLowestShowCount) return;
    if (show_count_ == 0) ++version_;
    --show_count_;
}

MouseStatus MouseDriver::status() const {
    if (!installed_) return {};
    return {static_cast<int16_t>(buttons_), static_cast<int16_t>(x_), static_cast<int16_t>(y_)};
}

void MouseDriver::set_position(int x, int y) {
    if (!installed_) return;
    const int old_x = x_, old_y = y_;
    x_ = x;
    y_ = y;
    clamp();
    if (x_ != old_x || y_ != old_y) ++version_;
}

void MouseDriver::set_x_range(int lo, int hi) {
    if (!installed_) return;
    if (lo > hi) std::swap(lo, hi);
    min_x_ = lo;
    max_x_ = hi;
    set_position(x_, y_);
}

void MouseDriver::set_y_range(int lo, int hi) {
    if (!installed_) return;
    if (lo > hi) std::swap(lo, hi);
    min_y_ = lo;
    max_y_ = hi;
    set_position(x_, y_);
}

void MouseDriver::set_graphics_pointer(int hot_x, int hot_y, const PointerShape& shape) {
    if (!installed_) return;
    if (hot_x != hot_x_ || hot_y != hot_y_ || shape != shape_ || text_pointer_) ++version_;
    hot_x_ = hot_x;
    hot_y_ = hot_y;
    shape_ = shape;
    text_pointer_ = false;
}

void MouseDriver::set_text_pointer(uint16_t screen_mask, uint16_t pointer_mask) {
    if (!installed_) return;
    if (screen_mask != text_screen_mask_ || pointer_mask != text_pointer_mask_ || !text_pointer_) ++version_;
    text_screen_mask_ = screen_mask;
    text_pointer_mask_ = pointer_mask;
    text_pointer_ = true;
}

void MouseDriver::set_ratio(int horizontal, int vertical) {
    if (!installed_) return;
    ratio_x_ = horizontal;
    ratio_y_ = vertical;
}

void MouseDriver::host_move_to(int x, int y) { set_position(x, y); }

void MouseDriver::host_motion(int mickeys_x, int mickeys_y) {
    if (!installed_) return;
    const int dx = pixels_from_mickeys(mickeys_x, ratio_x_, mickey_rest_x_);
    const int dy = pixels_from_mickeys(mickeys_y, ratio_y_, mickey_rest_y_);
    set_position(static_cast<int>(std::clamp<long long>(static_cast<long long>(x_) + dx, INT_MIN, INT_MAX)),
                 static_cast<int>(std::clamp<long long>(static_cast<long long>(y_) + dy, INT_MIN, INT_MAX)));
}

void MouseDriver::host_buttons(int buttons) {
    if (!installed_) return;
    buttons_ = buttons & 3;
}

void MouseDriver::clamp() {
    x_ = std::clamp(x_, min_x_, max_x_);
    y_ = std::clamp(y_, min_y_, max_y_);
}

}  // namespace karven
