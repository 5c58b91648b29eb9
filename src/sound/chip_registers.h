// The sound chip's registers, by their addresses on the 8-bit models.
#pragma once

#include "common/types.h"

namespace chip {

enum Address : u16 {
    // clang-format off
    NR10 = 0xFF10, NR11, NR12, NR13, NR14,  // square 1
    NR21 = 0xFF16, NR22, NR23, NR24,        // square 2
    NR30 = 0xFF1A, NR31, NR32, NR33, NR34,  // wave
    NR41 = 0xFF20, NR42, NR43, NR44,        // noise
    // clang-format on
    NR50 = 0xFF24,  // master volume
    NR51 = 0xFF25,  // each channel's sides
    NR52 = 0xFF26,  // power, and which channels play
    kWaveRam = 0xFF30,
    kLastAddress = 0xFF3F,
};

constexpr u8 kPowerOn = 0x80;  // in NR52
constexpr u8 kTrigger = 0x80;  // in each channel's last register

constexpr int kChannelCount = 4;
constexpr int kRegistersPerChannel = 5;
constexpr int kWaveBankSize = 16;

// The register file: everything from NR10 on, then two banks of wave memory.
constexpr int indexOf(int address) {
    return address - NR10;
}
constexpr int kRegisterFileSize = indexOf(kWaveRam) + 2 * kWaveBankSize;

// Time is counted at four times the chip's own clock: the Advance's processor clock.
constexpr int kClockRate = 1 << 24;

// The frame sequencer paces lengths, sweep and envelopes.
constexpr int kSequencerPeriod = kClockRate / 512;
constexpr int kSequencerSteps = 8;
constexpr int kEnvelopeStep = 7;

}  // namespace chip

enum class ChipModel { Mono, Color, Advance };
