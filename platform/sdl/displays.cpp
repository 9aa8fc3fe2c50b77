/*
 * Chooses a video driver name from two display variables and words the message for when no window
 * opens. Both go through named(), so null and an empty string count alike as not set.
 */
#include "platform/sdl/displays.h"

namespace karven::sdl {

namespace {

bool named(const char* display) { return display != nullptr && *display != '\0'; }

}  // namespace

const char* video_driver_for(const char* x11_display, const char* wayland_display) {
    if (named(x11_display) && named(wayland_display)) return nullptr;
    if (named(x11_display)) return "x11";
    if (named(wayland_display)) return "wayland";
    return "kmsdrm";
}

std::string no_display_message(const char* x11_display, const char* wayland_display) {
    std::string message;
    if (named(x11_display)) message = std::string("cannot open the X display '") + x11_display + "' that DISPLAY names";
    if (named(wayland_display)) {
        // With both set the text runs on: cannot open the X display ':0' that DISPLAY names nor
        // the Wayland display 'wayland-0' and so on.
        message += message.empty() ? "cannot open " : " nor ";
        message += std::string("the Wayland display '") + wayland_display + "' that WAYLAND_DISPLAY names";
    }
    if (message.empty()) message = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return message + "; karven --headless SCRIPT plays without one";
}

}  // namespace karven::sdl
