// The seam between the program and the outside world. The program polls: every clock reading,
// every key read and every look at the mouse is one device read, and each goes through the host
// first. There are three hosts: the headless host answers from a script on a virtual clock, the
// window host from the desktop, the web host from the page. A host is given only what it may
// change (HostInput) and a read-only view of what it shows (HostView).
#pragma once

#include <cstdint>
#include <string>

namespace karven {

class KeyboardBuffer;
class MouseDriver;
class Screen;

enum class DeviceRead : uint8_t { Clock, Keyboard, Mouse };

inline constexpr uint32_t kHundredthsPerDay = 8'640'000;

// What a host may change: the input that has arrived from outside.
class HostInput {
public:
    HostInput(KeyboardBuffer& keyboard, bool& scroll_lock, MouseDriver& mouse)
        : keyboard_(keyboard), scroll_lock_(scroll_lock), mouse_(mouse) {}

    // A key press: its key string (one byte, or 0 and a scan code) into the keyboard buffer.
    // False when the buffer is full and the key is dropped.
    bool push_key(std::string key);
    bool scroll_lock() const { return scroll_lock_; }
    void set_scroll_lock(bool on) { scroll_lock_ = on; }
    // The mouse, when a driver is installed (else these do nothing): the pointer moved to pixel
    // (x, y), kept inside the driver's range; the mouse moved by mickeys, the pointer following
    // at the driver's ratio; the buttons now held, bit 0 left, bit 1 right.
    void move_pointer_to(int x, int y);
    void move_mouse(int mickeys_x, int mickeys_y);
    void set_buttons(int buttons);

private:
    KeyboardBuffer& keyboard_;
    bool& scroll_lock_;
    MouseDriver& mouse_;
};

// What a host shows, read only: the screen's attributes and palette, and the mouse driver's
// pointer (shape, hot spot, position, range, visibility).
struct HostView {
    const Screen& screen;
    const MouseDriver& pointer;
};

class Host {
public:
    virtual ~Host() = default;

    // At every device read, before the program gets its answer: the host puts the input that has
    // arrived by now into input, and may show view and wait (a clock reading is where a host
    // sleeps). Returns the time of day at this read in hundredths of a second since midnight
    // (0 .. 8'639'999); only clock readings use it. May end the run by throwing HostStop.
    virtual uint32_t device_read(DeviceRead what, HostInput& input, const HostView& view) = 0;

    // When the program sounds the console bell.
    virtual void beep() = 0;
};

// Thrown from device_read to end the run from outside the program: by the headless host at its
// time limit or when a screen file cannot be written, by the window host when the window is
// closed or a signal comes. The host's own run function (run_headless, run_in_window) catches it
// with run_caught, and the run ends with exit_status.
struct HostStop {
    int exit_status = 0;
};

}  // namespace karven
