/*
 * Estimates the cycles of a copy or unpacking call from the registers, the wait states and, for
 * the unpackers, a length stored in memory. gbaBiosCallCost looks up the waits at R0 and R1 and
 * picks a formula by call, and loopCost multiplies the turns by the cycles of one turn. It has to
 * run before the call itself, which may write over what it reads.
 */
#include "gba/bios/call_cost.h"

#include "gba/bios/call_registers.h"
#include "gba/bios/copy_calls.h"
#include "gba/bios/unpack_calls.h"
#include "processor/bus.h"
#include "processor/wait_states.h"

using namespace bios;

namespace {

using Cost = std::optional<s32>;

// The wait states of the memory at an address.
struct Waits {
    // Eight words take one non-sequential access and seven sequential ones: with waits of 5 and 2
    // that is 5 + 7 * 2 = 19.
    explicit Waits(u32 address)
        : half(gbaWaitNonSeq16[waitRegionOf(address)]), word(gbaWaitNonSeq32[waitRegionOf(address)]),
          eightWords(word + 7 * gbaWaitSeq32[waitRegionOf(address)]) {}

    s32 half;
    s32 word;
    s32 eightWords;
};

// Zero turns still give a value, 0; only a source that mayRead refuses gives none.
Cost loopCost(u32 turns, u32 testedLength, s32 cyclesPerTurn) {
    return mayRead(r0, testedLength) ? Cost(turns * cyclesPerTurn) : std::nullopt;
}

Cost cpuSetCost(Waits source, Waits destination) {
    const u32 turns = (r2 & kCopyCountMask) / 2;
    const bool fill = r2 & kCopyFill;
    if (r2 & kCopyWords)
        return loopCost(turns / 2, turns, destination.word + (fill ? 7 : source.word + 10));
    return loopCost(turns, turns, destination.half + (fill ? 8 : source.half + 11));
}

Cost cpuFastSetCost(Waits source, Waits destination) {
    const u32 turns = (r2 & kCopyCountMask) / 32;
    return loopCost(turns, turns, destination.eightWords + (r2 & kCopyFill ? 13 : source.eightWords + 23));
}

Cost bitUnPackCost(Waits source) {
    const u16 sourceBytes = gbaReadHalf(r2);
    return loopCost(sourceBytes, sourceBytes, source.half + 32);
}

// The header's upper 24 bits hold the unpacked length: 0x00100010 gives 0x1000 bytes, or 0x800
// turns at two bytes each.
Cost unpackCost(u32 bytesPerTurn, s32 cyclesPerTurn) {
    const u32 turns = (gbaReadWord(r0) >> 8) / bytesPerTurn;
    return loopCost(turns, turns & kTestedSizeMask, cyclesPerTurn);
}

}  // namespace

std::optional<s32> gbaBiosCallCost(BiosCall call) {
    const Waits source(r0);
    const Waits destination(r1);
    switch (call) {
    case BiosCall::CpuSet: return cpuSetCost(source, destination);
    case BiosCall::CpuFastSet: return cpuFastSetCost(source, destination);
    case BiosCall::BitUnPack: return bitUnPackCost(source);
    case BiosCall::LZ77UnCompWram: return unpackCost(1, destination.half + 9);
    case BiosCall::LZ77UnCompVram: return unpackCost(1, destination.half + 19);
    case BiosCall::HuffUnComp: return unpackCost(1, 2 * source.half + 29);
    case BiosCall::RLUnCompWram: return unpackCost(1, source.half + destination.half + 11);
    // A turn makes a halfword here, from two source reads and one write, hence two bytes per turn.
    case BiosCall::RLUnCompVram: return unpackCost(2, 2 * source.half + destination.half + 34);
    case BiosCall::Diff8bitUnFilterWram: return unpackCost(1, source.half + destination.half + 13);
    case BiosCall::Diff8bitUnFilterVram: return unpackCost(2, 2 * source.half + destination.half + 39);
    case BiosCall::Diff16bitUnFilter: return unpackCost(2, source.half + destination.half + 13);
    default: return std::nullopt;
    }
}
