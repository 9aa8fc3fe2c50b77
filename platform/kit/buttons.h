// Mouse buttons as they reach the driver. The desktop reports every change at once, but the
// program only sees the buttons when it looks at the mouse: a change waits until the program
// has looked since the change before, so that a quick click is never lost between two looks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/host.h"

namespace karven {

class ButtonQueue {
public:
    static constexpr size_t kCapacity = 16;  // further changes are dropped

    // On a desktop event: a button (1 left, 2 right) pressed or released.
    void press(int button) { hold(last() | button); }
    void release(int button) { hold(last() & ~button); }
    // On a desktop event: the buttons held now, bit 0 left, bit 1 right.
    void hold(int buttons);

    // At every device read: the buttons for the driver when a change is due, else nothing.
    std::optional<int> take(DeviceRead what);

    int buttons() const { return buttons_; }  // as the driver has them

private:
    int last() const { return queue_.empty() ? buttons_ : queue_.back(); }

    std::deque<int> queue_;  // button states not yet given to the driver
    int buttons_ = 0;
    bool looked_ = true;  // the program has looked at the mouse since the last change
};

}  // namespace karven
