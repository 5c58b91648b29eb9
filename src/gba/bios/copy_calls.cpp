/*
 * Carries out the copy and fill calls by moving one unit at a time over the bus, working on copies
 * of R0 and R1, and fills the sound table, which does advance R0.
 */
#include "gba/bios/copy_calls.h"

#include "gba/bios/builtin_image.h"
#include "gba/bios/call_registers.h"
#include "processor/bus.h"

using namespace bios;

namespace {

// Above the last region nothing answers, and the firmware's copy loop reads its own prefetched opcodes.
constexpr u32 kLastMappedAddress = 0x0EFFFFFF;
constexpr u32 kSetOpenBus = 0x1CAD1CAD;
constexpr u32 kFastSetOpenBus = 0xBAFFFFFB;

constexpr u32 kFastSetBlock = 8;

bool mayCopy() {
    return mayRead(r0, (r2 & 0x7FFFF) * 4);
}

// A fill reads its source once for each `fillRun` units.
template <class Unit> void transfer(u32 count, u32 fillRun, u32 openBus) {
    const u32 alignment = sizeof(Unit) == 4 ? ~3u : ~0u;
    u32 source = r0 & alignment;
    u32 destination = r1 & alignment;
    const bool fill = r2 & kCopyFill;
    const u32 run = fill ? fillRun : 1;

    // A CpuSet fill of zero units has a run of zero, which could not advance the loop, but the
    // test fails before the first turn.
    for (u32 done = 0; done < count; done += run) {
        const Unit value = source > kLastMappedAddress ? openBus : gbaRead<Unit>(source);
        for (u32 unit = 0; unit < run; ++unit, destination += sizeof(Unit))
            gbaWrite<Unit>(destination, value);
        if (!fill)
            source += sizeof(Unit);
    }
}

}  // namespace

void gbaBiosCpuSet() {
    if (!mayCopy())
        return;
    const u32 count = r2 & kCopyCountMask;
    if (r2 & kCopyWords)
        transfer<u32>(count, count, kSetOpenBus);
    else
        transfer<u16>(count, count, kSetOpenBus);
}

void gbaBiosCpuFastSet() {
    // Rounds up to whole blocks: a count of 9 gives (9 + 7) / 8 = 2 blocks, so 16 words are
    // written.
    const u32 blocks = ((r2 & kCopyCountMask) + kFastSetBlock - 1) / kFastSetBlock;
    if (mayCopy())
        transfer<u32>(blocks * kFastSetBlock, kFastSetBlock, kFastSetOpenBus);
}

void gbaBiosSoundJumpList() {
    constexpr int kEntries = 36;
    // R0 ends 36 * 4 = 144 bytes on, just behind the table.
    for (int entry = 0; entry < kEntries; ++entry, r0 += 4)
        gbaWriteWord(r0, kBiosReturnAddress);
}
