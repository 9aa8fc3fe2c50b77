#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/displays.h"

namespace karven::sdl {
namespace {

// A shell of Unix tools, or wine, may leave DISPLAY and WAYLAND_DISPLAY set: Windows' own driver
// is asked for whatever they say, and the message names the desktop that failed.
TEST(Displays, WindowsOpensItsOwnDesktopWhateverDisplayTheEnvironmentNames) {
    const char* const names[][2] = {{nullptr, nullptr}, {":0", nullptr}, {nullptr, "wayland-0"}, {":0", "wayland-0"}};
    for (const auto& name : names) {
        EXPECT_STREQ(video_driver_for(name[0], name[1]), "windows");
        const std::string message = no_display_message(name[0], name[1]);
        EXPECT_NE(message.find("Windows desktop"), std::string::npos) << message;
        EXPECT_EQ(message.find("X display"), std::string::npos) << message;
        EXPECT_EQ(message.find("Wayland"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace karven::sdl
