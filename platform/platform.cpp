/*
 * Calls the host before each answer is taken, so that input it delivers during device_read is
 * already in the keyboard buffer or mouse driver when that is read.
 */
#include "platform/platform.h"

namespace karven {

Platform::Platform(Host& host, bool mouse_installed)
    : mouse(mouse_installed), host_(host), input_(keyboard, scroll_lock, mouse), view_{screen, mouse} {}

std::string Platform::read_key() {
    host_.device_read(DeviceRead::Keyboard, input_, view_);
    return keyboard.pop();
}

int Platform::console_input() {
    host_.device_read(DeviceRead::Keyboard, input_, view_);
    return keyboard.pop_byte();
}

// Here the answer is what device_read returns, not state the host changed.
float Platform::seconds_since_midnight() { return clock_seconds(host_.device_read(DeviceRead::Clock, input_, view_)); }

MouseStatus Platform::mouse_status() {
    host_.device_read(DeviceRead::Mouse, input_, view_);
    return mouse.status();
}

}  // namespace karven
