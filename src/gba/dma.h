// The four DMA channels. A transfer moves all its data at once; the time it took is then spent by the frame loop.
#pragma once

#include "common/types.h"

#include <array>

constexpr int kDmaChannelCount = 4;
constexpr u32 kAllDmaChannels = 0xF;

// What a channel waits for: bits 12 and 13 of its control register.
enum class DmaTiming { Immediate, VBlank, HBlank, SoundFifo };

// The working addresses: loaded from the registers when a channel is enabled, and advanced by its transfers.
inline std::array<u32, kDmaChannelCount> gbaDmaSource{};
inline std::array<u32, kDmaChannelCount> gbaDmaDest{};

// The length of the transfer in progress, or 0. An EEPROM tells its commands apart by it.
inline u32 gbaDmaRunningCount = 0;

inline s32 gbaDmaPendingCycles = 0;

// After a transfer its last value lingers on the bus, and reads of nothing see it.
inline bool gbaDmaBusActive = false;
inline u32 gbaDmaBusValue = 0;

// Runs each enabled channel that waits for `reason` and whose bit (1 << n) is in the mask.
void gbaCheckDma(DmaTiming reason, u32 channelMask);

void gbaWriteDmaCount(int channel, u16 value);
void gbaWriteDmaControl(int channel, u16 value);
void gbaResetDma();
