// Where the Advance has put the sound chip's registers.
#pragma once

#include "gba/io_registers.h"
#include "sound/chip_registers.h"

constexpr u32 kFirstChipOffset = io::SG10_L;
constexpr u32 kChipOffsetsEnd = io::WAVE_RAM + chip::kWaveBankSize;

// The chip's address for a byte of the I/O area, or 0 for a byte that is not the chip's.
constexpr u16 chipAddressOf(u32 offset) {
    using namespace chip;
    switch (offset) {
    case io::SG10_L: return NR10;
    case io::SG10_H: return NR11;
    case io::SG10_H + 1: return NR12;
    case io::SG11: return NR13;
    case io::SG11 + 1: return NR14;
    case io::SG20: return NR21;
    case io::SG20 + 1: return NR22;
    case io::SG21: return NR23;
    case io::SG21 + 1: return NR24;
    case io::SG30_L: return NR30;
    case io::SG30_H: return NR31;
    case io::SG30_H + 1: return NR32;
    case io::SG31: return NR33;
    case io::SG31 + 1: return NR34;
    case io::SG40: return NR41;
    case io::SG40 + 1: return NR42;
    case io::SG41: return NR43;
    case io::SG41 + 1: return NR44;
    case io::SGCNT0_L: return NR50;
    case io::SGCNT0_L + 1: return NR51;
    case io::SGCNT1: return NR52;
    default: return offset >= io::WAVE_RAM && offset < kChipOffsetsEnd ? kWaveRam + (offset - io::WAVE_RAM) : 0;
    }
}
