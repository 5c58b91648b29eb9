// THUMB state: loads, stores and the stack.
#pragma once

#include "processor/thumb/arithmetic.h"
#include "processor/transfers.h"

namespace thumb {

using Address = u32 (*)(u32 opcode);

inline u32 registerIndexed(u32 opcode) {
    return source(opcode) + reg(bits(opcode, 6, 3));
}

// The offset counts in units of what is moved.
template <class T> u32 immediateIndexed(u32 opcode) {
    return source(opcode) + sizeof(T) * bits(opcode, 6, 5);
}

template <class T, Address AddressOf, class TimedAs = T> Cost load(u32 opcode) {
    const u32 address = AddressOf(opcode);
    return fasterWhen(gbaIsPlainRead<T>(address), [=] {
        destination(opcode) = loadExtended<T>(address);
        beginDataAccess();
        return kLoadCycles + transferWaits<Thumb, TimedAs>(address);
    });
}

template <class T, Address AddressOf, int RdField = 0> Cost store(u32 opcode) {
    const u32 address = AddressOf(opcode);
    return fasterWhen(gbaIsPlainWrite<T>(address), [=] {
        beginDataAccess();
        gbaWrite<T>(address, reg(bits(opcode, RdField, 3)));
        return kStoreCycles + transferWaits<Thumb, T>(address);
    });
}

// Constants and local variables lie in plain memory, so these two loads go past the bus. A constant is read from among
// the instructions, which spoils what was read ahead.
template <u32 Base> Cost loadRelative(u32 opcode) {
    const u32 address = wordsFrom<Base>(opcode);
    reg(bits(opcode, 8, 3)) = gbaPeek<u32>(address);
    beginDataAccess();
    if (Base == arm::PC)
        gbaPrefetchCounter = 0;
    return kLoadCycles + transferWaits<Thumb, u32>(address);
}

constexpr BlockMode kAscending{.before = false, .up = true, .writeBack = true, .userBank = false};
constexpr BlockMode kDescending{.before = true, .up = false, .writeBack = true, .userBank = false};

inline u32 lowRegisterList(u32 opcode) {
    return bits(opcode, 0, 8);
}

inline Cost storeBlock(u32 opcode) {
    return storeMultiple<Thumb, kAscending>(bits(opcode, 8, 3), lowRegisterList(opcode));
}

inline Cost loadBlock(u32 opcode) {
    return loadMultiple<Thumb, kAscending>(bits(opcode, 8, 3), lowRegisterList(opcode));
}

template <bool WithLr> Cost push(u32 opcode) {
    return storeMultiple<Thumb, kDescending>(arm::SP, lowRegisterList(opcode) | WithLr << arm::LR);
}

inline Cost pop(u32 opcode) {
    return loadMultiple<Thumb, kAscending>(arm::SP, lowRegisterList(opcode));
}

// Bit 0 of the popped address does not change the state.
inline Cost popAndReturn(u32 opcode) {
    const s32 cycles = loadRegisters<kAscending>(arm::SP, lowRegisterList(opcode) | 1 << arm::PC);
    const u32 target = jumpTo<Thumb>(reg(arm::PC));
    gbaPrefetchCounter = 0;
    return (cycles + 3 + 2 * Thumb::nonSeqWait(target)) | kJumped;
}

}  // namespace thumb
