// The bell where the sound device cannot be opened: the audio library's complaints stay off the
// terminal, and --verbose gives one line of our own.
#include "platform/sdl/beeper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace karven::sdl {
namespace {

TEST(Beeper, WithoutASoundDeviceSaysAtMostOneLineOfItsOwn) {
    // ALSA's card 99 is never there; ALSA itself prints a line when asked for it.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:99", 1);
    for (const bool verbose : {false, true}) {
        testing::internal::CaptureStderr();
        {
            Beeper beeper(verbose);
            beeper.beep();
            beeper.beep();  // the second finds the bell silent and tries no more
        }
        const std::string said = testing::internal::GetCapturedStderr();
        if (verbose) {
            EXPECT_EQ(said.rfind("karven: no sound: ", 0), 0u) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
}

}  // namespace
}  // namespace karven::sdl
