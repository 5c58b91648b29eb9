// What an access costs beyond its own cycle, and the cartridge's prefetch buffer, which reads ahead while the processor
// is busy elsewhere. Every wait routine also moves the buffer along, so the order of the calls matters.
#pragma once

#include "common/types.h"

#include <algorithm>
#include <array>

// Wait cycles by address bits 24 to 27.
using WaitTable = std::array<u8, 16>;

constexpr WaitTable kBootWaitNonSeq16{0, 0, 2, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 0};
constexpr WaitTable kBootWaitNonSeq32{0, 0, 5, 0, 0, 1, 1, 0, 7, 7, 9, 9, 13, 13, 4, 0};
constexpr WaitTable kBootWaitSeq16{0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 4, 4, 8, 8, 4, 0};
constexpr WaitTable kBootWaitSeq32{0, 0, 5, 0, 0, 1, 1, 0, 5, 5, 9, 9, 17, 17, 4, 0};

inline WaitTable gbaWaitNonSeq16 = kBootWaitNonSeq16;  // also for bytes
inline WaitTable gbaWaitNonSeq32 = kBootWaitNonSeq32;
inline WaitTable gbaWaitSeq16 = kBootWaitSeq16;
inline WaitTable gbaWaitSeq32 = kBootWaitSeq32;

// The low byte has a one for each halfword in the buffer, from the bottom up. The bit above says that the buffer ran
// full and stopped, so that the cartridge must be addressed anew once it has been emptied.
inline u32 gbaPrefetchCounter = 0;
constexpr u32 kPrefetchHalfwords = 0xFF;
constexpr u32 kPrefetchStopped = 0x100;

inline bool gbaPrefetchEnabled = false;  // by WAITCNT
inline bool gbaPrefetchActive = false;   // the buffer fills during the executing instruction's data accesses

void gbaResetWaitStates();

// Takes a value written to WAITCNT.
void gbaSetWaitControl(u16 value);

constexpr u32 waitRegionOf(u32 address) {
    return (address >> 24) & 0xF;
}

constexpr bool isOnCartridgeBus(u32 address) {
    return waitRegionOf(address) - 0x8 <= 0xD - 0x8;
}

constexpr bool isInsideConsole(u32 address) {
    return waitRegionOf(address) - 0x2 <= 0x7 - 0x2;
}

inline void fillPrefetch(u32 halfwords) {
    const u32 filled = ((gbaPrefetchCounter + 1) << halfwords) - 1;
    gbaPrefetchCounter = filled > kPrefetchHalfwords ? kPrefetchStopped | (filled & kPrefetchHalfwords) : filled;
}

// Takes that many halfwords out of the buffer, if it holds them.
template <u32 Halfwords> bool takePrefetched() {
    constexpr u32 kWanted = (1 << Halfwords) - 1;
    if ((gbaPrefetchCounter & kWanted) != kWanted)
        return false;
    gbaPrefetchCounter =
        (gbaPrefetchCounter & kPrefetchStopped) | (gbaPrefetchCounter & kPrefetchHalfwords) >> Halfwords;
    return true;
}

// Every load and store begins with this: only an empty buffer starts to fill.
inline void beginDataAccess() {
    gbaPrefetchActive = gbaPrefetchEnabled & (gbaPrefetchCounter == 0);
}

inline s32 dataWait(const WaitTable& table, u32 address) {
    const s32 wait = table[waitRegionOf(address)];
    if (!isInsideConsole(address)) {
        gbaPrefetchCounter = 0;
        gbaPrefetchActive = false;
    } else if (gbaPrefetchActive) {
        fillPrefetch(std::max(wait, 1));
    }
    return wait;
}

inline s32 gbaDataWaitNonSeq32(u32 address) {
    return dataWait(gbaWaitNonSeq32, address);
}

inline s32 gbaDataWaitSeq32(u32 address) {
    return dataWait(gbaWaitSeq32, address);
}

// All the waits of `count` consecutive words in one of the console's RAMs, where no access is slower than another.
inline s32 gbaRamBurstWait(u32 address, u32 count) {
    constexpr u32 kMoreThanFits = 9;
    const u32 wait = gbaWaitSeq32[waitRegionOf(address)];
    if (gbaPrefetchActive)
        fillPrefetch(std::min(count * std::max(wait, 1u), kMoreThanFits));
    return count * wait;
}

inline s32 nonSequentialCodeWait(const WaitTable& table, u32 address) {
    if (gbaPrefetchCounter != 0) {
        if (isOnCartridgeBus(address)) {
            if (takePrefetched<2>())
                return 0;
            if (takePrefetched<1>())
                return gbaWaitSeq16[waitRegionOf(address)] - 1;
        }
        gbaPrefetchCounter = 0;
    }
    return table[waitRegionOf(address)];
}

inline s32 gbaCodeWaitNonSeq16(u32 address) {
    return nonSequentialCodeWait(gbaWaitNonSeq16, address);
}

inline s32 gbaCodeWaitNonSeq32(u32 address) {
    return nonSequentialCodeWait(gbaWaitNonSeq32, address);
}

inline s32 gbaCodeWaitSeq16(u32 address) {
    const u32 region = waitRegionOf(address);
    if (!isOnCartridgeBus(address)) {
        gbaPrefetchCounter = 0;
    } else if (gbaPrefetchCounter != 0) {
        if (takePrefetched<1>())
            return 0;
        if (gbaPrefetchCounter & kPrefetchStopped) {
            gbaPrefetchCounter = 0;
            return gbaWaitNonSeq16[region];
        }
    }
    return gbaWaitSeq16[region];
}

inline s32 gbaCodeWaitSeq32(u32 address) {
    const u32 region = waitRegionOf(address);
    if (isOnCartridgeBus(address) && gbaPrefetchCounter != 0) {
        if (takePrefetched<2>())
            return 0;
        if (takePrefetched<1>())
            return gbaWaitSeq16[region];
        if (gbaPrefetchCounter & kPrefetchStopped) {
            gbaPrefetchCounter = 0;
            return gbaWaitNonSeq32[region];
        }
    }
    return gbaWaitSeq32[region];
}
