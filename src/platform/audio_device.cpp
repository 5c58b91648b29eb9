#include "platform/audio_device.h"

#include <SDL.h>
#include <bit>

namespace {

// About; some of SDL's drivers run at the wrong speed unless a request is a power of two long.
constexpr int kRequestsPerSecond = 50;

}  // namespace

AudioDevice::AudioDevice(int sampleRate, Source source) : sdl_(SDL_INIT_AUDIO), source_(std::move(source)) {
    SDL_AudioSpec format{};
    format.freq = sampleRate;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = std::bit_ceil<unsigned>(sampleRate / kRequestsPerSecond);
    format.userdata = this;
    format.callback = [](void* device, u8* samples, int bytes) {
        static_cast<AudioDevice*>(device)->source_({samples, static_cast<size_t>(bytes)});
    };
    if (sdl_.started())
        id_ = SDL_OpenAudioDevice(nullptr, false, &format, nullptr, 0);
    if (!isOpen())
        error_ = SDL_GetError();
}

AudioDevice::~AudioDevice() {
    if (isOpen())
        SDL_CloseAudioDevice(id_);
}

void AudioDevice::setPlaying(bool playing) {
    SDL_PauseAudioDevice(id_, !playing);
}

bool AudioDevice::isPlaying() const {
    return SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_PLAYING;
}
