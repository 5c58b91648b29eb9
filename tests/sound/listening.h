// Setting a mixer up, and hearing it out.
#pragma once

#include "sound/chip_registers.h"
#include "sound/sound_mixer.h"
#include "support/signal.h"

constexpr SoundTime kFrameTicks = 1 << 17;  // 344 samples at the full rate
constexpr int kFramesPerSecond = chip::kClockRate / kFrameTicks;

inline void prepare(Sound_Mixer& mixer, int rate = 44100) {
    mixer.setSampleRate(rate, 250);
    mixer.setClockRate(chip::kClockRate);
}

// Ends that many frames, and gives all their sound.
inline std::vector<s16> hear(Sound_Mixer& mixer, int frames, auto&& beforeEachEnd) {
    std::vector<s16> sound;
    for (int frame = 0; frame < frames; ++frame) {
        beforeEachEnd();
        mixer.endFrame(kFrameTicks);
        const size_t start = sound.size();
        sound.resize(start + mixer.samplesAvailable());
        mixer.readSamples(std::span(sound).subspan(start));
    }
    return sound;
}

inline std::vector<s16> hear(Sound_Mixer& mixer, int frames) {
    return hear(mixer, frames, [] {});
}
