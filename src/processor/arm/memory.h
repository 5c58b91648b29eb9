// ARM state: loads, stores and swaps.
#pragma once

#include "processor/shifter.h"
#include "processor/transfers.h"

namespace arm {

// How a single transfer finds its address.
struct Indexing {
    bool before;  // the offset counts for the access itself, not only for the base afterwards
    bool up;
    bool writeBack;
};

using Offset = u32 (*)(u32 opcode);

inline u32 wordImmediateOffset(u32 opcode) {
    return bits(opcode, 0, 12);
}

template <Shift Kind> u32 shiftedOffset(u32 opcode) {
    return shiftedRegister<Kind>(opcode).value;
}

inline u32 halfwordImmediateOffset(u32 opcode) {
    return bits(opcode, 8, 4) << 4 | bits(opcode, 0, 4);
}

inline u32 registerOffset(u32 opcode) {
    return reg(bits(opcode, 0, 4));
}

template <Indexing Mode, Offset OffsetOf> struct Addressing {
    u32& base;
    u32 newBase;
    u32 address;

    explicit Addressing(u32 opcode)
        : base(reg(bits(opcode, 16, 4))), newBase(Mode.up ? base + OffsetOf(opcode) : base - OffsetOf(opcode)),
          address(Mode.before ? newBase : base) {}

    void writeBack() const {
        if (Mode.writeBack)
            base = newBase;
    }
};

// A loaded R15 never changes the state. The refill is timed at the data's address.
template <class T> [[gnu::noinline]] Cost jumpToLoaded(u32 address) {
    jumpTo<Arm>(reg(PC));
    s32 cycles = kLoadCycles + 2 + gbaDataWaitSeq32(address);
    cycles += gbaDataWaitSeq32(address);
    return (cycles + transferWaits<Arm, T>(address)) | kJumped;
}

// A base that is loaded keeps the loaded value.
template <class T, Indexing Mode, Offset OffsetOf> Cost load(u32 opcode) {
    return fasterWhen(gbaIsPlainRead<T>(Addressing<Mode, OffsetOf>(opcode).address), [opcode]() -> Cost {
        const u32 rd = bits(opcode, 12, 4);
        const Addressing<Mode, OffsetOf> at(opcode);
        const u32 value = loadExtended<T>(at.address);
        at.writeBack();
        reg(rd) = value;
        beginDataAccess();
        if (rd == PC) [[unlikely]]
            return jumpToLoaded<T>(at.address);
        return kLoadCycles + transferWaits<Arm, T>(at.address);
    });
}

// A base that is stored goes out as the address that was used.
template <class T, Indexing Mode, Offset OffsetOf> Cost store(u32 opcode) {
    return fasterWhen(gbaIsPlainWrite<T>(Addressing<Mode, OffsetOf>(opcode).address), [opcode] {
        const Addressing<Mode, OffsetOf> at(opcode);
        beginDataAccess();
        if (Mode.before)
            at.writeBack();
        gbaWrite<T>(at.address, reg(bits(opcode, 12, 4)));
        if (!Mode.before)
            at.writeBack();
        return kStoreCycles + transferWaits<Arm, T>(at.address);
    });
}

// The bus stays locked between the two accesses, so nothing is read ahead. A byte is timed like a word.
template <class T> Cost swap(u32 opcode) {
    const u32 address = reg(bits(opcode, 16, 4));
    const u32 old = gbaRead<T>(address);
    gbaWrite<T>(address, reg(bits(opcode, 0, 4)));
    reg(bits(opcode, 12, 4)) = old;
    gbaPrefetchActive = false;
    const s32 cycles = 4 + transferWaits<Arm, u32>(address);
    return cycles + gbaDataWaitNonSeq32(address);
}

template <BlockMode Mode> Cost storeBlock(u32 opcode) {
    return storeMultiple<Arm, Mode>(bits(opcode, 16, 4), bits(opcode, 0, 16));
}

// With R15 in the list the S bit does not choose the user bank: it asks for the return from an exception.
template <BlockMode Mode> Cost loadBlock(u32 opcode) {
    const u32 base = bits(opcode, 16, 4);
    const u32 list = bits(opcode, 0, 16);
    if (!bit(list, PC))
        return loadMultiple<Arm, Mode>(base, list);

    constexpr bool kRestoreStatus = Mode.userBank;
    s32 cycles = 3 + loadRegisters<BlockMode{Mode.before, Mode.up, Mode.writeBack, false}>(base, list);
    if (kRestoreStatus)
        armRestoreStatus();
    const u32 target = jumpInCurrentState(reg(PC));
    cycles += Arm::seqWait(target);
    cycles += Arm::nonSeqWait(target);
    return cycles | kJumped | (kRestoreStatus ? kStatusChanged : 0);
}

}  // namespace arm
