// Mouse buttons as they reach the driver. The desktop reports every change at once, but the
// program only sees the buttons when it looks at the mouse. All changes that arrive between two
// looks reach the driver together, so both buttons pressed at once are seen as both; a press
// and release that both fall between two looks still reach the driver as a press, and the
// release a look later, so that no click is lost.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host.h"

namespace karven {

class ButtonQueue {
public:
    // On a desktop event: a button (1 left, 2 right) pressed or released.
    void press(int button);
    void release(int button);
    // On a desktop event: the buttons held now, bit 0 left, bit 1 right.
    void hold(int buttons);

    // At every device read: the buttons for the driver when they change, else nothing. A change
    // waits until the program has looked at the mouse since the change before.
    std::optional<int> take(DeviceRead what);

    int buttons() const { return given_; }  // as the driver has them
    int held() const { return held_; }       // as the desktop has them

private:
    int held_ = 0;     // on the desktop now
    int pressed_ = 0;  // pressed on the desktop since the driver was last given a change
    int given_ = 0;    // given to the driver
    bool looked_ = true;  // the program has looked at the mouse since the last change
};

}  // namespace karven
