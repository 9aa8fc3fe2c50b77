// Everything the program reaches of its machine: the screen, the keyboard, the clock, the random
// numbers, the bell, the mouse driver and the video services. The device reads go through the
// host, which is how input arrives and how time passes; the host sees the rest only through
// HostInput and HostView.
#pragma once

#include <cstdint>
#include <string>

#include "platform/devices.h"
#include "platform/host.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "platform/video.h"

namespace karven {

struct Platform {
    Platform(Host& host, bool mouse_installed);
    // The host holds on to the parts it was given: a Platform stays where it was made.
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Screen screen;
    KeyboardBuffer keyboard;
    MouseDriver mouse;
    TextCursor text_cursor;
    Random random;
    bool scroll_lock = false;

    // The oldest waiting key string, or "" at once when none waits (one key read).
    std::string read_key();
    // Direct console input: the next byte of the keyboard buffer, or -1 when none waits (one
    // key read).
    int console_input();
    // The keyboard's shift-state byte: bit 4 (0x10) is Scroll Lock.
    uint8_t shift_state() const { return scroll_lock ? 0x10 : 0x00; }
    // The time of day in seconds since midnight, with hundredths (one clock reading).
    float seconds_since_midnight();
    // A look at the mouse: the driver's buttons and position (one device read).
    MouseStatus mouse_status();
    void seed_random(double v) { random.seed(v); }
    float next_random() { return random.next(); }
    void beep() { host_.beep(); }

private:
    Host& host_;
    HostInput input_;  // what the host may change
    HostView view_;    // what it shows
};

}  // namespace karven
