#include "platform/sdl/beeper.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace karven::sdl {

namespace {
constexpr int kFrequencyHz = 880;
constexpr int kDurationMs = 200;
constexpr int16_t kAmplitude = 6000;
}  // namespace

struct Beeper::Audio {
    Subsystem subsystem{SDL_INIT_AUDIO};
    AudioDevice device;
    std::vector<int16_t> samples;  // one beep at the device's rate
};

Beeper::Beeper() = default;
Beeper::~Beeper() = default;

void Beeper::beep() {
    if (failed_) return;
    if (!audio_) {
        auto audio = std::make_unique<Audio>();
        if (!audio->subsystem.ok()) {
            failed_ = true;
            return;
        }
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        SDL_AudioSpec have{};
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (id == 0) {
            failed_ = true;
            return;
        }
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
