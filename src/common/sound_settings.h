// The sound options, and the block of samples that passes from a machine to the shell.
#pragma once

#include "common/types.h"

#include <array>

constexpr int kFullSampleRate = 44100;
constexpr int kSoundBlocksPerSecond = 60;
constexpr int kBytesPerStereoSample = 4;
constexpr int kLargestSoundBlock = kFullSampleRate / kSoundBlocksPerSecond * kBytesPerStereoSample;
constexpr int kAllSoundChannels = 0x30F;

inline int soundRateDivisor = 2;      // 1, 2 or 4
inline int soundChannelMask = 0x3FF;  // bits 0 to 3: the chip's channels; bits 8 and 9: direct sound
inline int soundVolumeIndex = 0;      // into `kSoundVolumes`
inline bool soundOffOption = false;   // the user wants no output device opened

inline constexpr std::array kSoundVolumes{1.0, 2.0, 3.0, 4.0, 0.25, 0.5};

inline bool soundOutputOn = false;      // an output is open and wants samples
inline bool soundOutputPaused = false;  // the next block resumes it

// Left and right interleaved; the first `soundOutputBytes` bytes count.
inline std::array<s16, kLargestSoundBlock / sizeof(s16)> soundSamples{};
inline int soundOutputBytes = kLargestSoundBlock;

// The machine's cycles in a sound frame, and how many of them are left.
inline s32 soundCyclesPerFrame = 167772;
inline s32 soundCyclesLeft = 167772;

inline int soundSampleRate() {
    return kFullSampleRate / soundRateDivisor;
}

// What an output sets `soundOutputBytes` to when it opens.
inline int soundBlockBytes() {
    return soundSampleRate() / kSoundBlocksPerSecond * kBytesPerStereoSample;
}
