// Owning handles for the SDL objects the window host keeps, so that every way out of a run
// (the program's end, a closed window, an error) gives them back in the right order.
#pragma once

#include <SDL.h>

#include <memory>

namespace karven::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One initialised SDL subsystem, shut down again when it goes.
class Subsystem {
public:
    explicit Subsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~Subsystem() {
        if (flags_ != 0) SDL_QuitSubSystem(flags_);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    bool ok() const { return flags_ != 0; }

private:
    Uint32 flags_;
};

// Closes an opened audio device.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() {
        if (id_ != 0) SDL_CloseAudioDevice(id_);
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    SDL_AudioDeviceID id() const { return id_; }
    void reset(SDL_AudioDeviceID id) {
        if (id_ != 0) SDL_CloseAudioDevice(id_);
        id_ = id;
    }

private:
    SDL_AudioDeviceID id_ = 0;
};

}  // namespace karven::sdl
