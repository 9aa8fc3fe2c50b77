// The console bell: a short square-wave beep through SDL audio. The audio device is opened at
// the first beep; where there is none, the bell is silent, and what the audio libraries say
// about it stays off the terminal.
#pragma once

#include <memory>

namespace karven::sdl {

class Beeper {
public:
    // verbose: say in one line on standard error why there is no sound.
    explicit Beeper(bool verbose);
    ~Beeper();
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    // Queues one beep and returns at once.
    void beep();

private:
    struct Audio;
    std::unique_ptr<Audio> audio_;
    bool verbose_;
    bool failed_ = false;
};

}  // namespace karven::sdl
