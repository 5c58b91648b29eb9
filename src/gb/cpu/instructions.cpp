// An opcode is three fields, xxyyyzzz: the quarter of the table, then usually an operation or a destination, then an
// operand. Each handler is the one decoder below, worked out for its opcode at compile time.
#include "gb/cpu/instructions.h"

#include "gb/bus.h"
#include "gb/cpu/alu.h"
#include "gb/model.h"
#include "gb/registers.h"
#include "gb/timing.h"

#include <utility>

void dmgPush(u16 value) {
    dmgWriteByte(--dmgRegSP, value >> 8);
    dmgWriteByte(--dmgRegSP, value & 0xFF);
}

namespace {

using namespace dmg;
using namespace dmg::alu;

// Operands.

enum Operand { B, C, D, E, H, L, AtHl, A };
enum Pair { BC, DE, HL, SP };

constexpr std::array kPairs{&dmgRegBC, &dmgRegDE, &dmgRegHL, &dmgRegSP};
constexpr std::array kStackedPairs{&dmgRegBC, &dmgRegDE, &dmgRegHL, &dmgRegAF};

template <int R> u8& byteRegister() {
    return R == A ? a() : R % 2 ? low(*kPairs[R / 2]) : high(*kPairs[R / 2]);
}

template <int R> u8 load() {
    return R == AtHl ? dmgReadByte(dmgRegHL) : byteRegister<R>();
}

template <int R> void store(u8 value) {
    if constexpr (R == AtHl)
        dmgWriteByte(dmgRegHL, value);
    else
        byteRegister<R>() = value;
}

// (BC), (DE), (HL+) and (HL-).
template <int P> u16 pointer() {
    return P < HL ? *kPairs[P] : P == HL ? dmgRegHL++ : dmgRegHL--;
}

inline u8 nextByte() {
    return dmgFetchByte(dmgRegPC++);
}

inline u16 nextWord() {
    const u8 lowByte = nextByte();
    return lowByte | nextByte() << 8;
}

inline u16 pop() {
    const u8 lowByte = dmgReadByte(dmgRegSP++);
    return lowByte | dmgReadByte(dmgRegSP++) << 8;
}

// Branches.

void jumpRelative() {
    const s8 offset = nextByte();
    dmgRegPC += offset;
}

void jump() {
    dmgRegPC = nextWord();
}

void callTo(u16 target) {
    dmgPush(dmgRegPC);
    dmgRegPC = target;
}

void call() {
    callTo(nextWord());
}

void ret() {
    dmgRegPC = pop();
}

// The conditions are NZ, Z, NC and C. A branch that is not taken steps over its operand unread.
template <int Condition, void Branch(), int OperandBytes, int ExtraCycles> int branchIf() {
    const bool flagSet = f() & (Condition < 2 ? flag::Z : flag::C);
    if (flagSet != bool(Condition & 1)) {
        dmgRegPC += OperandBytes;
        return 0;
    }
    Branch();
    return ExtraCycles;
}

// Control. These change what the run loop must look out for, so they end its quiet run.

void setCpuFlags(u16 flags) {
    dmgEndQuiet();
    dmgCpuFlags = flags;
}

void halt() {
    if (dmgCpuFlags & cpu::Enabling) {  // a waiting interrupt gets its turn first, and returns to the HALT
        setCpuFlags((dmgCpuFlags & ~(cpu::Enabling | cpu::EnableDelay)) | cpu::Ime);
        --dmgRegPC;
    } else if (!(dmgCpuFlags & cpu::Ime) && dmgEnabledRequests()) {
        setCpuFlags(dmgCpuFlags | cpu::RepeatFetch);
    } else {
        setCpuFlags(dmgCpuFlags | cpu::Halted);
    }
}

void stop() {
    constexpr u8 kSwitchArmed = 0x01;
    constexpr u8 kDoubleSpeed = 0x80;
    nextByte();
    if (dmgColourMode && dmgMemory[io::KEY1] & kSwitchArmed) {
        dmgSwitchSpeed();
        dmgMemory[io::KEY1] = dmgDoubleSpeed ? kDoubleSpeed : 0;
    }
}

void enableInterrupts() {
    if (!(dmgCpuFlags & cpu::EnableDelay))
        setCpuFlags(dmgCpuFlags | cpu::Enabling | cpu::EnableDelayUnit);
}

void returnFromInterrupt() {
    ret();
    setCpuFlags(dmgCpuFlags | cpu::Ime);
}

// An undefined opcode runs for ever, deaf to interrupts, while the picture and the sound go on.
void lockUp() {
    --dmgRegPC;
    setCpuFlags(0);
}

// The one opcode that takes no time: the run call ends on it.
void trap() {
    --dmgRegPC;
    dmgEndQuiet();
}

// The decoder.

void storeSp() {
    const u16 address = nextWord();
    dmgWriteByte(address, low(dmgRegSP));
    dmgWriteByte(address + 1, high(dmgRegSP));
}

// RLCA, RRCA, RLA, RRA, DAA, CPL, SCF and CCF.
template <int Y> void adjustAccumulator() {
    if constexpr (Y < 4) {
        a() = shift<Shift(Y)>(a());
        f() &= flag::C;
    } else if constexpr (Y == 4) {
        decimalAdjust();
    } else if constexpr (Y == 5) {
        a() = ~a();
        f() |= flag::N | flag::H;
    } else {
        f() = (f() & flag::Z) | (Y == 6 || !carry() ? flag::C : 0);
    }
}

// clang-format off
template <u8 Op> int firstQuarter() {
    constexpr int y = Op >> 3 & 7, p = y / 2, z = Op & 7, column = Op & 15;

    if constexpr (Op == 0x08)          storeSp();
    else if constexpr (Op == 0x10)     stop();
    else if constexpr (Op == 0x18)     jumpRelative();
    else if constexpr (z == 0 && y)    return branchIf<y - 4, jumpRelative, 1, 1>();
    else if constexpr (column == 0x1)  *kPairs[p] = nextWord();
    else if constexpr (column == 0x9)  addToHl(*kPairs[p]);
    else if constexpr (column == 0x2)  dmgWriteByte(pointer<p>(), a());
    else if constexpr (column == 0xA)  a() = dmgReadByte(pointer<p>());
    else if constexpr (column == 0x3)  ++*kPairs[p];
    else if constexpr (column == 0xB)  --*kPairs[p];
    else if constexpr (z == 4)         store<y>(increment(load<y>()));
    else if constexpr (z == 5)         store<y>(decrement(load<y>()));
    else if constexpr (z == 6)         store<y>(nextByte());
    else if constexpr (z == 7)         adjustAccumulator<y>();
    return 0;
}

template <u8 Op> int lastQuarter() {
    constexpr int y = Op >> 3 & 7, p = y / 2, z = Op & 7, column = Op & 15;

    if constexpr (z == 0 && y < 4)       return branchIf<y, ret, 0, 3>();
    else if constexpr (z == 2 && y < 4)  return branchIf<y, jump, 2, 1>();
    else if constexpr (z == 4 && y < 4)  return branchIf<y, call, 2, 3>();
    else if constexpr (z == 6)           accumulate<Operation(y)>(nextByte());
    else if constexpr (z == 7)           callTo(y * 8);
    else if constexpr (Op == 0xF1)       dmgRegAF = pop() & (0xFF00 | flag::All);
    else if constexpr (column == 0x1)    *kStackedPairs[p] = pop();
    else if constexpr (column == 0x5)    dmgPush(*kStackedPairs[p]);
    else if constexpr (Op == 0xC3)       jump();
    else if constexpr (Op == 0xC9)       ret();
    else if constexpr (Op == 0xCD)       call();
    else if constexpr (Op == 0xD9)       returnFromInterrupt();
    else if constexpr (Op == 0xE0)       dmgWriteByte(kRegisters + nextByte(), a());
    else if constexpr (Op == 0xE2)       dmgWriteByte(kRegisters + load<C>(), a());
    else if constexpr (Op == 0xEA)       dmgWriteByte(nextWord(), a());
    else if constexpr (Op == 0xF0)       a() = dmgReadByte(kRegisters + nextByte());
    else if constexpr (Op == 0xF2)       a() = dmgReadByte(kRegisters + load<C>());
    else if constexpr (Op == 0xFA)       a() = dmgReadByte(nextWord());
    else if constexpr (Op == 0xE8)       dmgRegSP = offsetSp(nextByte());
    else if constexpr (Op == 0xF8)       dmgRegHL = offsetSp(nextByte());
    else if constexpr (Op == 0xE9)       dmgRegPC = dmgRegHL;
    else if constexpr (Op == 0xF9)       dmgRegSP = dmgRegHL;
    else if constexpr (Op == 0xF3)       setCpuFlags(dmgCpuFlags | cpu::Disabling);
    else if constexpr (Op == 0xFB)       enableInterrupts();
    else if constexpr (Op == 0xFC)       trap();
    else                                 lockUp();
    return 0;
}

template <u8 Op> int unprefixed() {
    constexpr int x = Op >> 6, y = Op >> 3 & 7, z = Op & 7;

    if constexpr (x == 0)           return firstQuarter<Op>();
    else if constexpr (Op == 0x76)  halt();
    else if constexpr (x == 1)      store<y>(load<z>());
    else if constexpr (x == 2)      accumulate<Operation(y)>(load<z>());
    else                            return lastQuarter<Op>();
    return 0;
}

template <u8 Op> int prefixed() {
    constexpr int x = Op >> 6, y = Op >> 3 & 7, z = Op & 7;

    if constexpr (x == 0)       store<z>(shift<Shift(y)>(load<z>()));
    else if constexpr (x == 1)  testBits(load<z>() & 1 << y);
    else if constexpr (x == 2)  store<z>(load<z>() & ~(1 << y));
    else                        store<z>(load<z>() | 1 << y);
    return 0;
}

// A conditional instruction is listed as not taken.
constexpr u8 kCycles[256] = {
    1, 3, 2, 2, 1, 1, 2, 1, 5, 2, 2, 2, 1, 1, 2, 1,
    1, 3, 2, 2, 1, 1, 2, 1, 3, 2, 2, 2, 1, 1, 2, 1,
    2, 3, 2, 2, 1, 1, 2, 1, 2, 2, 2, 2, 1, 1, 2, 1,
    2, 3, 2, 2, 3, 3, 3, 1, 2, 2, 2, 2, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,
    2, 2, 2, 2, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,
    2, 3, 3, 4, 3, 4, 2, 4, 2, 4, 3, 2, 3, 6, 2, 4,
    2, 3, 3, 1, 3, 4, 2, 4, 2, 4, 3, 1, 3, 1, 2, 4,
    3, 3, 2, 1, 1, 4, 2, 4, 4, 1, 4, 1, 1, 1, 2, 4,
    3, 3, 2, 1, 1, 4, 2, 4, 3, 2, 4, 1, 0, 1, 2, 4,
};
// clang-format on

// The prefix included. An operand in memory is read, and written back unless it is only tested.
constexpr int prefixedCycles(u8 op) {
    return (op & 7) != AtHl ? 2 : op >> 6 == 1 ? 3 : 4;
}

template <size_t... Op> constexpr DmgInstructionTable makeInstructions(std::index_sequence<Op...>) {
    return {DmgInstruction{unprefixed<Op>, kCycles[Op]}..., DmgInstruction{prefixed<Op>, prefixedCycles(Op)}...};
}

}  // namespace

constexpr DmgInstructionTable dmgInstructions = makeInstructions(std::make_index_sequence<256>{});
