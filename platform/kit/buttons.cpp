#include "platform/kit/buttons.h"

namespace karven {

void ButtonQueue::hold(int buttons) {
    buttons &= 3;
    if (buttons != last() && queue_.size() < kCapacity) queue_.push_back(buttons);
}

std::optional<int> ButtonQueue::take(DeviceRead what) {
    std::optional<int> change;
    if (!queue_.empty() && looked_) {
        buttons_ = queue_.front();
        queue_.pop_front();
        looked_ = false;
        change = buttons_;
    }
    if (what == DeviceRead::Mouse) looked_ = true;
    return change;
}

}  // namespace karven
