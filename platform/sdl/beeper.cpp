#include "platform/sdl/beeper.h"

#include <SDL.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace karven::sdl {

namespace {
constexpr int kFrequencyHz = 880;
constexpr int kDurationMs = 200;
constexpr int16_t kAmplitude = 6000;

#ifdef _WIN32
// Windows' sound drivers print nothing on the standard error stream.
class QuietStderr {
public:
    QuietStderr() {}
};
#else
// Sends the standard error stream to /dev/null while it lives: the audio libraries print their
// complaints there (ALSA eight lines when there is no sound card).
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
#endif

}  // namespace

struct Beeper::Audio {
    std::unique_ptr<Subsystem> subsystem;  // started with the standard error stream quiet
    AudioDevice device;
    SDL_AudioSpec have{};          // what the device plays
    std::vector<int16_t> samples;  // one beep at the device's rate
};

Beeper::Beeper(bool verbose) : verbose_(verbose) {}
Beeper::~Beeper() = default;

void Beeper::beep() {
    if (failed_) return;
    if (!audio_) {
        auto audio = std::make_unique<Audio>();
        SDL_AudioDeviceID id = 0;
        {
            QuietStderr quiet;
            audio->subsystem = std::make_unique<Subsystem>(SDL_INIT_AUDIO);
            if (audio->subsystem->ok()) {
                SDL_AudioSpec want{};
                want.freq = 44100;
                want.format = AUDIO_S16SYS;
                want.channels = 1;
                want.samples = 1024;
                id = SDL_OpenAudioDevice(nullptr, 0, &want, &audio->have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            }
        }
        if (id == 0) {
            failed_ = true;
            if (verbose_) std::fprintf(stderr, "karven: no sound: %s\n", SDL_GetError());
            return;
        }
        const SDL_AudioSpec& have = audio->have;
        audio->device.reset(id);
        const int count = have.freq * kDurationMs / 1000;
        const int half_period = std::max(1, have.freq / (2 * kFrequencyHz));
        audio->samples.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            audio->samples[static_cast<size_t>(i)] = (i / half_period) % 2 == 0 ? kAmplitude : -kAmplitude;
        }
        SDL_PauseAudioDevice(id, 0);
        audio_ = std::move(audio);
    }
    const SDL_AudioDeviceID id = audio_->device.id();
    const Uint32 bytes = static_cast<Uint32>(audio_->samples.size() * sizeof(int16_t));
    // A burst of bells sounds as one long tone, not as a queue that lasts beyond it.
    if (SDL_GetQueuedAudioSize(id) > 2 * bytes) return;
    SDL_QueueAudio(id, audio_->samples.data(), bytes);
}

}  // namespace karven::sdl
