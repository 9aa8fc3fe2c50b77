#include "platform/platform.h"

namespace karven {

Platform::Platform(Host& h, bool mouse_installed) : host(h), mouse(mouse_installed) {}

std::string Platform::read_key() {
    host.device_read(DeviceRead::Keyboard, *this);
    return keyboard.pop();
}

int Platform::console_input() {
    host.device_read(DeviceRead::Keyboard, *this);
    return keyboard.pop_byte();
}

float Platform::seconds_since_midnight() {
    return clock_seconds(host.device_read(DeviceRead::Clock, *this) % kHundredthsPerDay);
}

MouseStatus Platform::mouse_status() {
    host.device_read(DeviceRead::Mouse, *this);
    return mouse.status();
}

}  // namespace karven
