// Loads and stores of one register or of a list, as both states make them.
#pragma once

#include "processor/bus.h"
#include "processor/instruction.h"
#include "processor/status.h"

#include <bit>
#include <type_traits>

// `T` is what lies in memory: u8, s8, u16, s16 or u32.
template <class T> u32 loadExtended(u32 address) {
    const u32 value = gbaRead<std::make_unsigned_t<T>>(address);
    if constexpr (std::is_unsigned_v<T>)
        return value;
    // A signed halfword from an odd address is the signed byte there.
    return sizeof(T) == 1 || bit(address, 0) ? signExtended(value, 8) : signExtended(value, 16);
}

// The waits of a single transfer: the fetch that follows it, then the access itself.
template <class State, class T> s32 transferWaits(u32 address) {
    const s32 fetch = State::nonSeqWait(armNextInsnAddr);
    return fetch + (sizeof(T) == 4 ? gbaDataWaitNonSeq32(address) : gbaDataWaitNonSeq16(address));
}

constexpr s32 kLoadCycles = 3;
constexpr s32 kStoreCycles = 2;

// The host may have no instruction for this.
inline constexpr auto armBitCountTable = [] {
    std::array<u8, 256> counts{};
    for (u32 value = 0; value < counts.size(); ++value)
        counts[value] = std::popcount(value);
    return counts;
}();

// How a block transfer treats its base register. Whichever way that moves, the lowest register of the list goes to the
// lowest address.
struct BlockMode {
    bool before;  // the base is stepped before each word, not after it
    bool up;
    bool writeBack;
    bool userBank;  // User mode's registers take the place of the current ones
};

template <BlockMode Mode> struct Block {
    u32 firstAddress;
    u32 newBase;

    Block(u32 base, u32 list) {
        const u32 size = 4 * (armBitCountTable[list & 0xFF] + armBitCountTable[list >> 8]);
        newBase = Mode.up ? base + size : base - size;
        firstAddress = alignedFor<u32>((Mode.up ? base : newBase) + (Mode.before == Mode.up ? 4 : 0));
    }

    static u32& listed(u32 number) {
        if (Mode.userBank && number >= 8 && number < arm::SP && armCurrentMode == arm::FiqMode)
            return reg(arm::OtherHighRegisters + number - 8);
        if (Mode.userBank && (number == arm::SP || number == arm::LR) && armModeHasSpsr())
            return reg(arm::UserBank + number - arm::SP);
        return reg(number);
    }

    // Calls `move(number, address)` for each register of the list, and returns the cycles of all the accesses.
    template <class Move> s32 transfer(u32 list, Move move) const {
        beginDataAccess();
        s32 cycles = 0;
        const WaitTable* waits = &gbaWaitNonSeq32;
        for (u32 address = firstAddress; list != 0; list &= list - 1, address += 4) {
            move(std::countr_zero(list), address);
            cycles += 1 + dataWait(*waits, address);
            waits = &gbaWaitSeq32;
        }
        return cycles;
    }
};

// The base is written back after the first store, so only as the lowest register is it stored unchanged.
template <class State, BlockMode Mode> Cost storeMultiple(u32 base, u32 list) {
    const Block<Mode> block(reg(base), list);
    const s32 cycles = block.transfer(list, [&](u32 number, u32 address) {
        gbaWriteWord(address, block.listed(number) + (State::kIsArm && number == arm::PC ? 4 : 0));
        if (Mode.writeBack)
            reg(base) = block.newBase;
    });
    return cycles + 1 + State::nonSeqWait(armNextInsnAddr);
}

// Returns the cycles of the accesses alone. A base that is loaded keeps the loaded value.
template <BlockMode Mode> s32 loadRegisters(u32 base, u32 list) {
    const Block<Mode> block(reg(base), list);
    const s32 cycles =
        block.transfer(list, [&](u32 number, u32 address) { block.listed(number) = gbaReadWord(address); });
    if (Mode.writeBack && !bit(list, base))
        reg(base) = block.newBase;
    return cycles;
}

// For a list without R15.
template <class State, BlockMode Mode> Cost loadMultiple(u32 base, u32 list) {
    const s32 cycles = loadRegisters<Mode>(base, list);
    return cycles + 2 + State::nonSeqWait(armNextInsnAddr);
}
