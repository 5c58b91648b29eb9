// The processor's arithmetic: each operation takes its operands, sets F and gives its result.
#pragma once

#include "gb/cpu/processor.h"

#include <bit>

namespace dmg::alu {

// The halves of a register pair; the host is little-endian.
inline u8& low(u16& pair) {
    return reinterpret_cast<u8*>(&pair)[0];
}
inline u8& high(u16& pair) {
    return reinterpret_cast<u8*>(&pair)[1];
}

inline u8& a() {
    return high(dmgRegAF);
}
inline u8& f() {
    return low(dmgRegAF);
}

inline unsigned carry() {
    return f() & flag::C ? 1 : 0;
}

inline u8 zeroFlag(u8 result) {
    return result == 0 ? flag::Z : 0;
}

// H and C of a sum or difference: the carries into bits 4 and 8 are where it differs from the operands' exclusive or.
inline u8 carryFlags(unsigned left, unsigned right, unsigned result) {
    const unsigned carries = left ^ right ^ result;
    return (carries << 1 & flag::H) | (carries >> 4 & flag::C);
}

// In the order of their encoding.
enum class Operation { Add, Adc, Sub, Sbc, And, Xor, Or, Cp };
enum class Shift { Rlc, Rrc, Rl, Rr, Sla, Sra, Swap, Srl };

template <Operation Op> void accumulate(u8 operand) {
    using enum Operation;
    const unsigned carryIn = Op == Adc || Op == Sbc ? carry() : 0;
    unsigned result;
    u8 flags;
    if constexpr (Op == Add || Op == Adc) {
        result = a() + operand + carryIn;
        flags = carryFlags(a(), operand, result);
    } else if constexpr (Op == Sub || Op == Sbc || Op == Cp) {
        result = a() - operand - carryIn;
        flags = flag::N | carryFlags(a(), operand, result);
    } else {
        result = Op == And ? a() & operand : Op == Xor ? a() ^ operand : a() | operand;
        flags = Op == And ? flag::H : 0;
    }
    f() = flags | zeroFlag(result);
    if constexpr (Op != Cp)
        a() = result;
}

template <Shift Op> u8 shifted(u8 value) {
    switch (Op) {
    case Shift::Rlc: return std::rotl(value, 1);
    case Shift::Rrc: return std::rotr(value, 1);
    case Shift::Rl: return value << 1 | carry();
    case Shift::Rr: return value >> 1 | carry() << 7;
    case Shift::Sla: return value << 1;
    case Shift::Sra: return s8(value) >> 1;
    case Shift::Swap: return std::rotl(value, 4);
    case Shift::Srl: return value >> 1;
    }
}

template <Shift Op> u8 shift(u8 value) {
    constexpr bool kLeftwards = Op == Shift::Rlc || Op == Shift::Rl || Op == Shift::Sla;
    constexpr u8 kBitShiftedOut = Op == Shift::Swap ? 0 : kLeftwards ? 0x80 : 0x01;
    const u8 result = shifted<Op>(value);
    f() = zeroFlag(result) | (value & kBitShiftedOut ? flag::C : 0);
    return result;
}

inline u8 increment(u8 value) {
    const u8 result = value + 1;
    f() = (f() & flag::C) | zeroFlag(result) | ((result & 0x0F) == 0 ? flag::H : 0);
    return result;
}

inline u8 decrement(u8 value) {
    const u8 result = value - 1;
    f() = (f() & flag::C) | zeroFlag(result) | flag::N | ((result & 0x0F) == 0x0F ? flag::H : 0);
    return result;
}

inline void testBits(u8 bits) {
    f() = (f() & flag::C) | zeroFlag(bits) | flag::H;
}

// The adder is eight bits wide and works twice; the flags are those of the high bytes.
inline void addToHl(u16 operand) {
    const unsigned sum = dmgRegHL + operand;
    f() = (f() & flag::Z) | carryFlags(dmgRegHL >> 8, operand >> 8, sum >> 8);
    dmgRegHL = sum;
}

// Here they are those of the low bytes, to which the offset's sign means nothing.
inline u16 offsetSp(u8 offset) {
    f() = carryFlags(low(dmgRegSP), offset, low(dmgRegSP) + offset);
    return dmgRegSP + s8(offset);
}

// Turns the sum or difference of two decimal bytes into a decimal byte. After a subtraction only the flags can tell
// that a digit borrowed.
inline void decimalAdjust() {
    const bool subtracted = f() & flag::N;
    const bool tens = f() & flag::C || (!subtracted && a() > 0x99);
    const bool units = f() & flag::H || (!subtracted && (a() & 0x0F) > 9);
    const int correction = (tens ? 0x60 : 0) | (units ? 0x06 : 0);
    a() += subtracted ? -correction : correction;
    f() = zeroFlag(a()) | (f() & flag::N) | (tens ? flag::C : 0);
}

}  // namespace dmg::alu
