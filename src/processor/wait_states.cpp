#include "processor/wait_states.h"

namespace {

constexpr std::array<u8, 4> kFirstAccessWaits{4, 3, 2, 8};
constexpr u16 kPrefetchEnableBit = 1 << 14;
constexpr u32 kSaveMemoryRegion = 0xE;

// The ROM appears three times, each with three bits of its own in WAITCNT: two for a first access, one for the rest.
struct RomWindow {
    u32 firstRegion;
    u32 controlShift;
    u8 slowSequentialWait;
};
constexpr RomWindow kRomWindows[] = {{0x8, 2, 2}, {0xA, 5, 4}, {0xC, 8, 8}};

// The cartridge's bus is 16 bits wide, so a word takes two accesses.
void setCartridgeWaits(u32 region, u8 nonSequential, u8 sequential) {
    gbaWaitNonSeq16[region] = nonSequential;
    gbaWaitSeq16[region] = sequential;
    gbaWaitNonSeq32[region] = nonSequential + 1 + sequential;
    gbaWaitSeq32[region] = sequential + 1 + sequential;
}

void restartPrefetch(bool enabled) {
    gbaPrefetchCounter = 0;
    gbaPrefetchActive = false;
    gbaPrefetchEnabled = enabled;
}

}  // namespace

void gbaResetWaitStates() {
    gbaWaitNonSeq16 = kBootWaitNonSeq16;
    gbaWaitNonSeq32 = kBootWaitNonSeq32;
    gbaWaitSeq16 = kBootWaitSeq16;
    gbaWaitSeq32 = kBootWaitSeq32;
    restartPrefetch(false);
}

void gbaSetWaitControl(u16 value) {
    for (const RomWindow& window : kRomWindows) {
        const u32 bits = value >> window.controlShift;
        const u8 sequential = bits & 4 ? 1 : window.slowSequentialWait;
        setCartridgeWaits(window.firstRegion, kFirstAccessWaits[bits & 3], sequential);
        setCartridgeWaits(window.firstRegion + 1, kFirstAccessWaits[bits & 3], sequential);
    }
    setCartridgeWaits(kSaveMemoryRegion, kFirstAccessWaits[value & 3], kFirstAccessWaits[value & 3]);
    restartPrefetch(value & kPrefetchEnableBit);
}
