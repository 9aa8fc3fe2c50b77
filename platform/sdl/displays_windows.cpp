// Windows has one desktop and one video driver of its own: DISPLAY and WAYLAND_DISPLAY, which a
// Unix shell may leave in the environment, name nothing here.
#include "platform/sdl/displays.h"

namespace karven::sdl {

const char* video_driver_for(const char*, const char*) { return "windows"; }

std::string no_display_message(const char*, const char*) {
    return "cannot open a window on the Windows desktop (is this a service or a session without one?); "
           "karven --headless SCRIPT plays without one";
}

}  // namespace karven::sdl
