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
    // On a desktop event: buttons (1 left, 2 right) pressed or released. A press the program is
    // not to see (where its pointer cannot stand under the hand, or the click that brought the
    // window forward) stays unseen, and so does its release.
    void press(int buttons, bool seen = true) { hold(desktop() | buttons, seen); }
    void release(int buttons) { hold(desktop() & ~buttons); }
    // On a desktop event: the buttons held now, bit 0 left, bit 1 right; seen as for press.
    void hold(int buttons, bool seen = true);

    // At every device read: the buttons for the driver when they change, else nothing. A change
    // waits until the program has looked at the mouse since the change before.
    std::optional<int> take(DeviceRead what);

    int buttons() const { return given_; }  // as the driver has them
    int held() const { return held_; }      // down on the desktop, and seen

private:
    int desktop() const { return held_ | unseen_; }

    int held_ = 0;        // down on the desktop, pressed where the program sees it
    int unseen_ = 0;      // down on the desktop, pressed where it does not
    int pressed_ = 0;     // pressed on the desktop since the driver was last given a change
    int given_ = 0;       // given to the driver
    bool looked_ = true;  // the program has looked at the mouse since the last change
};

}  // namespace karven
