// The seam between the program and the outside world. The program polls: every clock reading,
// every key read and every look at the mouse is one device read, and each goes through the host
// first, so that a host can deliver the input that has arrived, show the screen, and (for the
// clock) sleep until something happens. The headless host answers from a script and a virtual
// clock; the window host from the desktop.
#pragma once

#include <cstdint>

namespace karven {

struct Platform;
class Screen;
class MouseDriver;

// What a host shows, read only: the screen's attributes and palette, and the mouse driver's
// pointer (shape, hot spot, position, visibility).
struct HostView {
    const Screen& screen;
    const MouseDriver& pointer;
};

enum class DeviceRead : uint8_t { Clock, Keyboard, Mouse };

inline constexpr uint32_t kHundredthsPerDay = 8'640'000;

class Host {
public:
    virtual ~Host() = default;

    // Called at every device read, before the platform answers it: input that has arrived by
    // now goes into the platform's keyboard buffer, Scroll Lock state and mouse driver. Returns
    // the time of day at this read in hundredths of a second since midnight (0 .. 8'639'999);
    // only clock readings use it. May end the run by throwing HostStop.
    virtual uint32_t device_read(DeviceRead what, Platform& platform) = 0;

    // Sounds the console bell.
    virtual void beep() = 0;
};

// Thrown by a host to end the run from outside the program (the headless time limit, the
// window closed, a signal). main catches it and exits with the status.
struct HostStop {
    int exit_status = 0;
};

}  // namespace karven
