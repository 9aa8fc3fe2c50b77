// The console bell: a short square-wave beep through SDL audio. The audio device is opened at
// the first beep; where there is none, the bell is silent.
#pragma once

#include <memory>

namespace karven::sdl {

class Beeper {
public:
    Beeper();
    ~Beeper();
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    // Queues one beep and returns at once.
    void beep();

private:
    struct Audio;
    std::unique_ptr<Audio> audio_;
    bool failed_ = false;
};

}  // namespace karven::sdl
