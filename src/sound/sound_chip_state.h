// The sound chip as a save state holds it: 32-bit words throughout, flags as 0 or 1.
#pragma once

#include "sound/chip_registers.h"

#include <array>

struct SoundChipState {
    static constexpr u32 kTag = 0x50414247;  // "GBAP"

    u32 tag = kTag;
    u32 version = 0;
    std::array<u8, chip::kRegisterFileSize> regs{};
    s32 frameTime = 0;
    s32 framePhase = 0;
    s32 sweepFrequency = 0;
    s32 sweepDelay = 0;
    s32 sweepEnabled = 0;
    s32 sweepNegate = 0;
    s32 noiseDivider = 0;
    s32 waveSampleBuffer = 0;

    // Square 1, square 2, wave, noise.
    std::array<s32, 4> delay{};
    std::array<s32, 4> lengthCounter{};
    std::array<s32, 4> phase{};
    std::array<s32, 4> enabled{};

    // Square 1, square 2, noise.
    std::array<s32, 3> envDelay{};
    std::array<s32, 3> envVolume{};
    std::array<s32, 3> envEnabled{};

    bool operator==(const SoundChipState&) const = default;
};

static_assert(sizeof(SoundChipState) == 204);
