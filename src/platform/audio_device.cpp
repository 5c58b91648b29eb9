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
    if (isOpen())
        setPlaying(false);
    else
        error_ = SDL_GetError();
}

AudioDevice::~AudioDevice() {
    if (!isOpen())
        return;
    if (held_)
        SDL_UnlockAudioDevice(id_);  // its thread has to wake to end
    SDL_CloseAudioDevice(id_);
}

// A paused device's thread goes on feeding silence to the system. Holding the device's lock puts it to sleep instead,
// so that a paused game costs nothing.
void AudioDevice::setPlaying(bool playing) {
    if (!isOpen())
        return;
    SDL_PauseAudioDevice(id_, !playing);
    if (playing == held_) {
        playing ? SDL_UnlockAudioDevice(id_) : SDL_LockAudioDevice(id_);
        held_ = !playing;
    }
}

bool AudioDevice::isPlaying() const {
    return SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_PLAYING;
}
