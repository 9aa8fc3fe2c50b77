#include "platform/kit/buttons.h"

namespace karven {

void ButtonQueue::hold(int buttons, bool seen) {
    buttons &= 3;
    const int down = buttons & ~desktop();
    const int up = desktop() & ~buttons;
    held_ &= ~up;
    unseen_ &= ~up;
    if (seen) {
        held_ |= down;
        pressed_ |= down;
    } else {
        unseen_ |= down;
    }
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
