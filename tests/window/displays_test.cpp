/*
 * Runs one table of display names through both video_driver_for and no_display_message, so that
 * the driver chosen and the words shown on failure are checked against the same environment.
 */
#include "platform/sdl/displays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karven::sdl {
namespace {

// DISPLAY and WAYLAND_DISPLAY as the environment gives them: unset (nullptr), empty, or named.
TEST(Displays, TheDriverAndTheMessageFollowTheDisplaysNamed) {
    struct Case {
        const char* x11;
        const char* wayland;
        const char* driver;  // nullptr: SDL's own order
        std::string message;
    };
    const std::string tail = "; karven --headless SCRIPT plays without one";
    // An empty name counts as unset: ":5" with "" still picks x11, and its message leaves Wayland
    // out. With both named, no driver is forced and the message names both.
    const std::vector<Case> cases = {
        {nullptr, nullptr, "kmsdrm",
         "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)" + tail},
        {"", "", "kmsdrm", "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)" + tail},
        {":5", nullptr, "x11", "cannot open the X display ':5' that DISPLAY names" + tail},
        {":5", "", "x11", "cannot open the X display ':5' that DISPLAY names" + tail},
        {nullptr, "wayland-1", "wayland",
         "cannot open the Wayland display 'wayland-1' that WAYLAND_DISPLAY names" + tail},
        {":0", "wayland-0", nullptr,
         "cannot open the X display ':0' that DISPLAY names nor the Wayland display 'wayland-0' that WAYLAND_DISPLAY "
         "names" +
             tail},
    };
    for (const Case& c : cases) {
        const char* driver = video_driver_for(c.x11, c.wayland);
        // A null driver is turned into words first, as a std::string cannot be built from nullptr
        // and EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_EQ(driver == nullptr ? std::string("(SDL's order)") : std::string(driver),
                  c.driver == nullptr ? std::string("(SDL's order)") : std::string(c.driver))
            << (c.x11 ? c.x11 : "unset") << " / " << (c.wayland ? c.wayland : "unset");
        EXPECT_EQ(no_display_message(c.x11, c.wayland), c.message);
    }
}

}  // namespace
}  // namespace karven::sdl
