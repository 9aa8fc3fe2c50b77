// Which desktop display the window opens on, and what to say when there is none: DISPLAY names
// an X display, WAYLAND_DISPLAY a Wayland one.
#pragma once

#include <string>

namespace karven::sdl {

// The video driver to ask SDL for when the user has not named one: the one whose display is
// named, both or neither left to SDL's own order (nullptr); with no display named, the
// console's "kmsdrm", so that no other driver is tried and complains.
const char* video_driver_for(const char* x11_display, const char* wayland_display);

// Why no window opened, naming the display that could not be opened (nullptr or "" when the
// variable is not set).
std::string no_display_message(const char* x11_display, const char* wayland_display);

}  // namespace karven::sdl
