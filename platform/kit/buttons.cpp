#include "platform/kit/buttons.h"

namespace karven {

void ButtonQueue::press(int button) { hold(held_ | button); }

void ButtonQueue::release(int button) { hold(held_ & ~button); }

void ButtonQueue::hold(int buttons) {
    buttons &= 3;
    pressed_ |= buttons & ~held_;
    held_ = buttons;
}

std::optional<int> ButtonQueue::take(DeviceRead what) {
    std::optional<int> change;
    if (looked_) {
        // A button the driver has down that was pressed again went up in between: the driver
        // sees it go up first, and down at the next change.
        const int again = pressed_ & given_;
        const int next = again != 0 ? (held_ | pressed_) & ~again : held_ | pressed_;
        pressed_ &= again;
        if (next != given_) {
            given_ = next;
            looked_ = false;
            change = next;
        }
    }
    if (what == DeviceRead::Mouse) looked_ = true;
    return change;
}

}  // namespace karven
