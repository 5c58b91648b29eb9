// The model: each rule of the instruction set written out once, in the order in which it happens, with no tables, no
// fast paths and no shortcuts through the prefetch buffer.

#include "rules_model.h"

#include "processor/bus.h"
#include "processor/registers.h"
#include "processor/status.h"
#include "processor/wait_states.h"

#include <algorithm>
#include <bit>

namespace model {
namespace {

u32& r(u32 number) {
    return armRegisterFile[number];
}

bool bit(u32 value, u32 number) {
    return (value >> number) & 1;
}

u32 field(u32 opcode, u32 lowest, u32 count) {
    return (opcode >> lowest) & ((1u << count) - 1);
}

// The prefetch counter as a plain bit pattern, tidied only where the execute loop tidies it.
u32& c = gbaPrefetchCounter;

u32 regionOf(u32 address) {
    return (address >> 24) & 0xF;
}

bool inCartridge(u32 address) {
    return regionOf(address) >= 8 && regionOf(address) <= 13;
}

// Takes halfwords off the low end, one bit each, and leaves the bits above the low byte alone:
// 0x107 less two is 0x101.
void shiftBuffered(int halfwords) {
    c = (c & 0xFFFFFF00) | ((c & 0xFF) >> halfwords);
}

// The wait routines: D or C for a data access or a code fetch, N or S for non-sequential or sequential, and the width.
s32 dataWait(const WaitTable& table, u32 address) {
    const u32 region = regionOf(address);
    const s32 wait = table[region];
    if (region >= 2 && region <= 7) {
        // Appends as many ones at the low end as the access waits, at least one: c = 1 with a wait
        // of 3 gives (2 << 3) - 1 = 15, four halfwords. Nothing is appended unless prefetchRule
        // has switched the buffer on earlier in the same instruction.
        if (gbaPrefetchActive)
            c = ((c + 1) << std::max(wait, 1)) - 1;
    } else {
        c = 0;
        gbaPrefetchActive = false;
    }
    return wait;
}

s32 DN16(u32 address) {
    return dataWait(gbaWaitNonSeq16, address);
}

s32 DN32(u32 address) {
    return dataWait(gbaWaitNonSeq32, address);
}

s32 DS32(u32 address) {
    return dataWait(gbaWaitSeq32, address);
}

// A non-sequential fetch of either width takes two buffered halfwords for free. With just one
// there, it pays a sequential halfword wait less one; with none, the full wait from the table.
// That last path clears c, also for code outside the cartridge, so the place of this call among
// other waits matters.
s32 codeWaitNonSeq(const WaitTable& table, u32 address) {
    if (inCartridge(address) && (c & 1)) {
        if (c & 2) {
            shiftBuffered(2);
            return 0;
        }
        shiftBuffered(1);
        return gbaWaitSeq16[regionOf(address)] - 1;
    }
    c = 0;
    return table[regionOf(address)];
}

s32 CN16(u32 address) {
    return codeWaitNonSeq(gbaWaitNonSeq16, address);
}

s32 CN32(u32 address) {
    return codeWaitNonSeq(gbaWaitNonSeq32, address);
}

s32 CS16(u32 address) {
    const u32 region = regionOf(address);
    if (!inCartridge(address)) {
        c = 0;
    } else if (c & 1) {
        // Buffered halfwords are tested before the bit above them, so 0x101 serves this fetch for
        // free and leaves 0x100, and the next one then pays the non-sequential wait.
        shiftBuffered(1);
        return 0;
    } else if (c > 0xFF) {
        c = 0;
        return gbaWaitNonSeq16[region];
    }
    return gbaWaitSeq16[region];
}

// Unlike CS16, a fetch from outside the cartridge leaves c as it was. Inside it, two buffered
// halfwords make the word free, and one leaves a sequential halfword to pay for.
s32 CS32(u32 address) {
    const u32 region = regionOf(address);
    if (inCartridge(address)) {
        if ((c & 3) == 3) {
            shiftBuffered(2);
            return 0;
        }
        if (c & 1) {
            shiftBuffered(1);
            return gbaWaitSeq16[region];
        }
        if (c > 0xFF) {
            c = 0;
            return gbaWaitNonSeq32[region];
        }
    }
    return gbaWaitSeq32[region];
}

// The first step of every load and store: only an empty buffer starts to fill.
void prefetchRule() {
    if (c == 0)
        gbaPrefetchActive = gbaPrefetchEnabled;
}

// Devices, ports and save chips keep state of their own, which a comparison cannot restore.
void note(u32 address, bool write) {
    const u32 page = address >> 24;
    if (page == 0x4 || page == 0xD || page == 0xE || (write && page >= 0x8 && page <= 0xC))
        reachedDevice = true;
}

enum Kind { Word, Byte, Half, SignedByte, SignedHalf };

u32 load(Kind kind, u32 address) {
    note(address, false);
    switch (kind) {
    case Word: return gbaReadWord(address);
    case Byte: return gbaReadByte(address) & 0xFF;
    case Half: return gbaReadHalf(address);
    case SignedByte: return static_cast<s8>(gbaReadByte(address));
    default: {
        // An odd address yields the sign-extended low byte instead: a half of 0x1280 becomes
        // 0xFFFFFF80, while at an even address it stays 0x1280.
        const u32 half = gbaReadHalf(address) & 0xFFFF;
        return bit(address, 0) ? static_cast<s8>(half) : static_cast<s16>(half);
    }
    }
}

void store(Kind kind, u32 address, u32 value) {
    note(address, true);
    if (kind == Word)
        gbaWriteWord(address, value);
    else if (kind == Byte)
        gbaWriteByte(address, value & 0xFF);
    else
        gbaWriteHalf(address, value & 0xFFFF);
}

s32 dataWaitFor(Kind kind, u32 address) {
    return kind == Word ? DN32(address) : DN16(address);
}

// The words of a list, lowest register first at the lowest address. Returns the cycles of the accesses.
template <class Move> s32 eachListed(u32 list, u32 address, Move move) {
    s32 cycles = 0;
    bool first = true;
    for (u32 number = 0; number < 16; ++number) {
        if (!bit(list, number))
            continue;
        move(number, address);
        cycles += 1 + (first ? DN32(address) : DS32(address));
        first = false;
        address += 4;
    }
    return cycles;
}

// R15 is left one instruction past the target, and advancePipeline adds the second: after a refill
// at T the instruction there runs with R15 = T + 8. The words are peeked, so no cycles are
// counted, and the aligned target is returned for the caller to charge its fetches.
u32 refillArm(u32 target) {
    target &= ~3u;
    armNextInsnAddr = target;
    armPrefetchWords = {gbaPeek<u32>(target), gbaPeek<u32>(target + 4)};
    r(15) = target + 4;
    return target;
}

u32 refillThumb(u32 target) {
    target &= ~1u;
    armNextInsnAddr = target;
    armPrefetchWords = {gbaPeek<u16>(target), gbaPeek<u16>(target + 2)};
    r(15) = target + 2;
    return target;
}

// The raw target is in R15 and the state decides its width, so a mode change that may switch the
// state has to come before this call.
u32 refillCurrent() {
    return armIsArmState ? refillArm(r(15)) : refillThumb(r(15));
}

bool condition(u32 code) {
    const bool n = armFlagN, z = armFlagZ, carry = armFlagC, v = armFlagV;
    switch (code) {
    case 0x0: return z;
    case 0x1: return !z;
    case 0x2: return carry;
    case 0x3: return !carry;
    case 0x4: return n;
    case 0x5: return !n;
    case 0x6: return v;
    case 0x7: return !v;
    case 0x8: return carry && !z;
    case 0x9: return !carry || z;
    case 0xA: return n == v;
    case 0xB: return n != v;
    case 0xC: return !z && n == v;
    case 0xD: return z || n != v;
    case 0xE: return true;
    default: return false;
    }
}

// Leaves the cost to the loop.
s32 undefinedInstruction() {
    gbaRaiseUndefined();
    return 0;
}

s32 leaveTheModel() {
    outOfScope = true;
    return 1;
}

bool modeHasSpsr() {
    return armCurrentMode != arm::UserMode && armCurrentMode != arm::SystemMode;
}

struct Shifted {
    u32 value;
    bool carry;
};

// An amount from the instruction itself (0 means 32 for LSR and ASR, and RRX for ROR), or a register's low byte.
Shifted shift(u32 x, u32 type, u32 amount, bool byRegister) {
    const bool carry = armFlagC;
    if (!byRegister && amount == 0) {
        if (type == 0)
            return {x, carry};
        if (type == 3)
            return {u32{carry} << 31 | x >> 1, bit(x, 0)};
        amount = 32;
    }
    // From here 0 can only be a register's low byte, which changes neither value nor carry.
    // Amounts of 32 and more need cases of their own because C++ leaves such shifts of a u32
    // undefined: LSL of 1 by 32 gives 0 with carry set, by 33 gives 0 with carry clear.
    if (amount == 0)
        return {x, carry};
    switch (type) {
    case 0: return amount < 32 ? Shifted{x << amount, bit(x, 32 - amount)} : Shifted{0, amount == 32 && bit(x, 0)};
    case 1: return amount < 32 ? Shifted{x >> amount, bit(x, amount - 1)} : Shifted{0, amount == 32 && bit(x, 31)};
    case 2:
        return amount < 32 ? Shifted{static_cast<u32>(static_cast<s32>(x) >> amount), bit(x, amount - 1)}
                           : Shifted{bit(x, 31) ? 0xFFFFFFFFu : 0u, bit(x, 31)};
    default: {
        const u32 rotation = amount & 31;
        return rotation == 0 ? Shifted{x, bit(x, 31)} : Shifted{std::rotr(x, rotation), bit(x, rotation - 1)};
    }
    }
}

void setSignAndZero(u32 value) {
    armFlagN = bit(value, 31);
    armFlagZ = value == 0;
}

u32 add(u32 a, u32 b, u32 carryIn, bool setFlags) {
    // Bit 32 of the wide sum is the carry; overflow shows as the signed 64-bit sum differing from
    // the 32-bit result. 0x7FFFFFFF + 1 gives 0x80000000 with V set and C clear.
    const u64 wide = u64{a} + b + carryIn;
    const u32 result = wide;
    if (setFlags) {
        setSignAndZero(result);
        armFlagC = wide >> 32;
        armFlagV = s64{static_cast<s32>(a)} + static_cast<s32>(b) + carryIn != static_cast<s32>(result);
    }
    return result;
}

u32 subtract(u32 a, u32 b, u32 borrow, bool setFlags) {
    const u32 result = a - b - borrow;
    if (setFlags) {
        setSignAndZero(result);
        // C means that no borrow was needed: 5 - 5 sets it, 5 - 6 clears it. The 64-bit sum keeps
        // b = 0xFFFFFFFF with a borrow of 1 from wrapping to 0.
        armFlagC = u64{a} >= u64{b} + borrow;
        armFlagV = s64{static_cast<s32>(a)} - static_cast<s32>(b) - borrow != static_cast<s32>(result);
    }
    return result;
}

// ARM state.

s32 dataProcessing(u32 op) {
    const bool immediate = bit(op, 25), byRegister = !immediate && bit(op, 4);
    const u32 operation = field(op, 21, 4), rd = field(op, 12, 4), rn = r(field(op, 16, 4));
    const u32 rotation = 2 * field(op, 8, 4);
    const Shifted second = immediate ? Shifted{std::rotr(op & 0xFF, rotation),
                                               rotation == 0 ? armFlagC : bit(std::rotr(op & 0xFF, rotation), 31)}
                                     : shift(r(field(op, 0, 4)), field(op, 5, 2),
                                             byRegister ? r(field(op, 8, 4)) & 0xFF : field(op, 7, 5), byRegister);
    const bool test = operation >= 8 && operation <= 11;
    // S with R15 as destination sets no flags here; further down it restores the mode from the
    // SPSR instead.
    const bool setFlags = test || (bit(op, 20) && rd != 15);
    const u32 carry = armFlagC, b = second.value;

    u32 result;
    bool logical = true;
    switch (operation) {
    case 0x0:
    case 0x8: result = rn & b; break;
    case 0x1:
    case 0x9: result = rn ^ b; break;
    case 0xC: result = rn | b; break;
    case 0xD: result = b; break;
    case 0xE: result = rn & ~b; break;
    case 0xF: result = ~b; break;
    default:
        logical = false;
        switch (operation) {
        case 0x2:
        case 0xA: result = subtract(rn, b, 0, setFlags); break;
        case 0x3: result = subtract(b, rn, 0, setFlags); break;
        case 0x4:
        case 0xB: result = add(rn, b, 0, setFlags); break;
        case 0x5: result = add(rn, b, carry, setFlags); break;
        case 0x6: result = subtract(rn, b, 1 - carry, setFlags); break;
        default: result = subtract(b, rn, 1 - carry, setFlags); break;
        }
    }
    if (logical && setFlags) {
        setSignAndZero(result);
        armFlagC = second.carry;
    }
    if (test || rd != 15) {
        if (!test)
            r(rd) = result;
        // This fetch is charged at the following instruction's address. A return of 0 would make
        // the loop charge it at the address of the instruction itself.
        return (byRegister ? 2 : 1) + CS32(armNextInsnAddr);
    }
    r(15) = result;
    if (bit(op, 20) && modeHasSpsr())
        gbaChangeMode(r(arm::SPSR) & 0x1F, false, true);
    const u32 target = refillCurrent();
    s32 cycles = byRegister ? 4 : 3;
    // Each wait is its own statement because each can change c, and C++ does not fix the order in
    // which the operands of + are evaluated. The same holds for the waits further down.
    cycles += CS32(target);
    cycles += CS32(target);
    return cycles + CN32(target);
}

// From the multiplier's factor: one to four bytes before only its sign is left.
u32 multiplierBytes(u32 factor) {
    // Negative factors are inverted first, so leading ones count like leading zeros: 0xFFFFFF80
    // becomes 0x7F and takes one byte, 0x00012345 takes three.
    const u32 v = bit(factor, 31) ? ~factor : factor;
    return v >> 8 == 0 ? 1 : v >> 16 == 0 ? 2 : v >> 24 == 0 ? 3 : 4;
}

s32 multiply(u32 op) {
    // The factors are copied here, so a destination may be one of them. Rows up to 3 give 32 bits,
    // with bit 1 of the row adding a register; in the long forms bit 2 makes the product signed
    // and bit 1 adds the old 64-bit pair. C and V keep their values.
    const u32 row = field(op, 20, 8), rm = r(field(op, 0, 4)), rs = r(field(op, 8, 4));
    const bool setFlags = bit(row, 0);
    if (row <= 3) {
        const u32 result = rm * rs + (bit(row, 1) ? r(field(op, 12, 4)) : 0);
        r(field(op, 16, 4)) = result;
        if (setFlags)
            setSignAndZero(result);
    } else {
        const u32 low = field(op, 12, 4), high = field(op, 16, 4);
        u64 product = bit(row, 2) ? static_cast<u64>(s64{static_cast<s32>(rm)} * static_cast<s32>(rs)) : u64{rm} * rs;
        if (bit(row, 1))
            product += u64{r(high)} << 32 | r(low);
        r(low) = product;
        r(high) = product >> 32;
        if (setFlags) {
            armFlagN = product >> 63;
            armFlagZ = r(high) == 0 && r(low) == 0;
        }
    }
    const u32 m = multiplierBytes(rs) - 1;
    // An empty buffer gains one halfword for each multiplier byte after the first: a factor of
    // three bytes has m = 2 and c = 3, so CN32 in the cartridge is free and the total is 3.
    if (c == 0)
        c = (1u << m) - 1;
    return m + 1 + CN32(armNextInsnAddr);
}

s32 swap(u32 op) {
    const Kind kind = bit(op, 22) ? Byte : Word;
    const u32 address = r(field(op, 16, 4));
    // The old value goes to its register last, so one register can be both source and destination.
    // prefetchRule is not called, so the data waits add nothing to c; both are word waits, for a
    // byte too.
    const u32 old = load(kind, address);
    store(kind, address, r(field(op, 0, 4)));
    r(field(op, 12, 4)) = old;
    s32 cycles = 4 + CN32(armNextInsnAddr);
    cycles += DN32(address);
    return cycles + DN32(address);
}

s32 readStatus(u32 op, bool spsr) {
    if ((op & 0x0FFF0FFF) != (spsr ? 0x014F0000u : 0x010F0000u))
        return undefinedInstruction();
    if (!spsr)
        gbaPackCpsr();
    r(field(op, 12, 4)) = r(spsr ? arm::SPSR : arm::CPSR);
    return 0;
}

u32 withBytes(u32 old, u32 value, u32 chosen) {
    for (u32 byte = 0; byte < 4; ++byte)
        if (bit(chosen, byte))
            old = (old & ~(0xFFu << 8 * byte)) | (value & 0xFFu << 8 * byte);
    return old;
}

s32 writeStatus(u32 op, bool spsr, bool immediate) {
    const u32 pattern = (spsr ? 0x0160F000u : 0x0120F000u) | (immediate ? 0x02000000u : 0);
    if ((op & (immediate ? 0x0FF0F000u : 0x0FF0FFF0u)) != pattern)
        return undefinedInstruction();
    const u32 value = immediate ? std::rotr(op & 0xFF, 2 * field(op, 8, 4)) : r(field(op, 0, 4));
    const u32 chosen = field(op, 16, 4);
    if (spsr) {
        if (armCurrentMode > arm::UserMode && armCurrentMode < arm::SystemMode)
            r(arm::SPSR) = withBytes(r(arm::SPSR), value, chosen);
        return 0;
    }
    gbaPackCpsr();
    // User mode can change just the top byte. Bit 4 is forced on, so the mode number handed on is
    // at least 0x10.
    const u32 status = withBytes(r(arm::CPSR), value, armCurrentMode > arm::UserMode ? chosen : chosen & 8) | 0x10;
    gbaChangeMode(status & 0x1F, false, true);
    r(arm::CPSR) = status;
    gbaUnpackCpsr(true);
    if (bit(status, 5)) {
        // With the T bit set, what was fetched as ARM words has to be fetched again as halfwords,
        // and R15 stands 2 past the next instruction instead of 4.
        armPrefetchWords = {gbaPeek<u16>(armNextInsnAddr), gbaPeek<u16>(armNextInsnAddr + 2)};
        r(15) = armNextInsnAddr + 2;
    }
    return 0;
}

s32 exchangeToArm(u32 target) {
    armIsArmState = true;
    target = refillArm(target);
    s32 cycles = 3 + CN32(target);
    cycles += CS32(target);
    return cycles + CS32(target);
}

s32 branchAndExchange(u32 op) {
    if ((op & 0x0FFFFFF0) != 0x012FFF10)
        return undefinedInstruction();
    const u32 value = r(field(op, 0, 4));
    // Cleared before the waits, so none of the three fetches can use halfwords buffered for the
    // old path.
    c = 0;
    if (!bit(value, 0)) {
        const u32 target = refillArm(value);
        s32 cycles = 3 + CS32(target);
        cycles += CS32(target);
        return cycles + CN32(target);
    }
    armIsArmState = false;
    const u32 target = refillThumb(value);
    s32 cycles = 3 + CN16(target);
    cycles += CS16(target);
    return cycles + CS16(target);
}

s32 singleTransfer(u32 op, u32 offset, Kind kind) {
    prefetchRule();
    const bool before = bit(op, 24), writeBack = !before || bit(op, 21);
    const u32 rn = field(op, 16, 4), rd = field(op, 12, 4);
    const u32 newBase = bit(op, 23) ? r(rn) + offset : r(rn) - offset;
    const u32 address = before ? newBase : r(rn);
    if (!bit(op, 20)) {
        // A pre-indexed store writes the base back first, a post-indexed one afterwards, so when
        // rd is also the base, the former stores the new base and the latter the old one.
        if (before && writeBack)
            r(rn) = newBase;
        store(kind, address, r(rd));
        if (!before)
            r(rn) = newBase;
        // The code fetch is charged before the data access, so the halfwords this access adds to c
        // can help a later instruction, not this one.
        const s32 cycles = 2 + CN32(armNextInsnAddr);
        return cycles + dataWaitFor(kind, address);
    }
    r(rd) = load(kind, address);
    if (writeBack && rd != rn)
        r(rn) = newBase;
    s32 cycles = 3;
    u32 codeAt = armNextInsnAddr;
    if (rd == 15) {
        codeAt = refillArm(r(15));
        cycles += 2 + DS32(address);
        cycles += DS32(address);
    }
    cycles += CN32(codeAt);
    return cycles + dataWaitFor(kind, address);
}

// With S, a block transfer that is not a return from an exception uses User mode's registers.
u32& userRegister(u32 number) {
    // R8 to R12 are banked in FIQ mode alone, R13 and R14 in each mode with an SPSR. In IRQ mode
    // R14 maps to UserBank + 1, while R8 stays R8.
    if (number >= 8 && number <= 12 && armCurrentMode == arm::FiqMode)
        return r(arm::OtherHighRegisters + number - 8);
    if ((number == 13 || number == 14) && modeHasSpsr())
        return r(arm::UserBank + number - 13);
    return r(number);
}

s32 blockTransfer(u32 op) {
    prefetchRule();
    const bool before = bit(op, 24), up = bit(op, 23), s = bit(op, 22), writeBack = bit(op, 21), isLoad = bit(op, 20);
    const u32 rn = field(op, 16, 4), list = op & 0xFFFF, base = r(rn), size = 4 * std::popcount(list);
    const u32 newBase = up ? base + size : base - size;
    // A list is moved upwards, so this is its lowest address. Three registers at base 0x1000 start
    // at 0x1000 (IA), 0x1004 (IB), 0xFF8 (DA) or 0xFF4 (DB). Alignment applies to the accesses
    // only; newBase keeps the low bits.
    const u32 first = (up ? (before ? base + 4 : base) : (before ? base - size : base - size + 4)) & ~3u;
    const bool loadsPc = isLoad && bit(list, 15);
    const auto registerFor = [&](u32 number) -> u32& { return s && !loadsPc ? userRegister(number) : r(number); };

    if (!isLoad) {
        s32 cycles = eachListed(list, first, [&](u32 number, u32 address) {
            // R15 is stored as 12 past the instruction's address, one word more than it reads.
            // Write-back follows the first store, so a base listed first is stored old and one
            // listed later is stored new; an empty list writes nothing back.
            store(Word, address, number == 15 ? r(15) + 4 : registerFor(number));
            if (writeBack)
                r(rn) = newBase;
        });
        return cycles + 1 + CN32(armNextInsnAddr);
    }
    s32 cycles = eachListed(list, first, [&](u32 number, u32 address) { registerFor(number) = load(Word, address); });
    if (writeBack && !bit(list, rn))
        r(rn) = newBase;
    u32 codeAt = armNextInsnAddr;
    if (loadsPc) {
        // The mode changes after the loop, so the list went to the registers of the mode being
        // left, and before the refill, which depends on the state.
        if (s && modeHasSpsr())
            gbaChangeMode(r(arm::SPSR) & 0x1F, false, true);
        codeAt = refillCurrent();
        cycles += 1 + CS32(codeAt);
    }
    return cycles + 2 + CN32(codeAt);
}

s32 branch(u32 op) {
    // Shifting left by 8 and back by 6 extends the sign and multiplies by 4: an offset of 0xFFFFFE
    // becomes -8, which from R15 leads back to the branch itself.
    const u32 target = r(15) + (static_cast<s32>(op << 8) >> 6);
    if (bit(op, 24))
        r(14) = r(15) - 4;
    refillArm(target);
    s32 cycles = 3 + CS32(target);
    cycles += CS32(target);
    cycles += CN32(target);
    // Cleared after the waits, so unlike in branchAndExchange the fetches may still use up
    // buffered halfwords.
    c = 0;
    return cycles;
}

s32 armExecute(u32 op) {
    // Tests run from special to general, and the later ones rely on the earlier. 0xE12FFF1E has
    // row 0x12 and column 1, passes the range tests and reaches case 0x121.
    const u32 row = field(op, 20, 8), column = field(op, 4, 4);
    if (row >= 0xF0 || (row == 0x12 && column == 7) || (row == 0x7F && column == 0xF))
        return leaveTheModel();  // SWI and the breakpoints
    if (row >= 0xC0)
        return undefinedInstruction();
    if (row >= 0xA0)
        return branch(op);
    if (row >= 0x80)
        return blockTransfer(op);
    if (row >= 0x60 && bit(column, 0))
        return undefinedInstruction();
    if (row >= 0x40)
        return singleTransfer(
            op, row >= 0x60 ? shift(r(field(op, 0, 4)), field(op, 5, 2), field(op, 7, 5), false).value : op & 0xFFF,
            bit(row, 2) ? Byte : Word);
    if (row == 0x30 || row == 0x34)
        return undefinedInstruction();
    if (row == 0x32 || row == 0x36)
        return writeStatus(op, row == 0x36, true);
    if (row >= 0x20)
        return dataProcessing(op);
    if (column == 9) {
        if (row <= 0x03 || (row >= 0x08 && row <= 0x0F))
            return multiply(op);
        return row == 0x10 || row == 0x14 ? swap(op) : undefinedInstruction();
    }
    if (column == 0xB || column == 0xD || column == 0xF) {
        if (column != 0xB && !bit(row, 0))
            return undefinedInstruction();
        const u32 offset = bit(op, 22) ? field(op, 8, 4) << 4 | field(op, 0, 4) : r(field(op, 0, 4));
        return singleTransfer(op, offset, column == 0xB ? Half : column == 0xD ? SignedByte : SignedHalf);
    }
    switch (row << 4 | column) {
    case 0x100: return readStatus(op, false);
    case 0x140: return readStatus(op, true);
    case 0x120: return writeStatus(op, false, false);
    case 0x160: return writeStatus(op, true, false);
    case 0x121: return branchAndExchange(op);
    }
    if (row == 0x10 || row == 0x12 || row == 0x14 || row == 0x16)
        return undefinedInstruction();
    return dataProcessing(op);
}

// THUMB state.

u32 lowRegister(u32 op, u32 lowest) {
    return field(op, lowest, 3);
}

s32 thumbTransfer(u32 op, u32 address, Kind kind, bool isLoad, bool wordWait = false) {
    prefetchRule();
    if (isLoad)
        r(lowRegister(op, 0)) = load(kind, address);
    else
        store(kind, address, r(lowRegister(op, 0)));
    const s32 cycles = (isLoad ? 3 : 2) + CN16(armNextInsnAddr);
    return cycles + (wordWait ? DN32(address) : dataWaitFor(kind, address));
}

// The place of the non-sequential fetch matters in the cartridge: CN16 can take two buffered
// halfwords or clear c, and either changes what the CS16 calls find. c is cleared at the end,
// after these fetches have used it.
s32 thumbBranch(u32 target, bool nonSequentialFirst) {
    target = refillThumb(target);
    s32 cycles = 3;
    if (nonSequentialFirst)
        cycles += CN16(target);
    cycles += CS16(target);
    cycles += CS16(target);
    if (!nonSequentialFirst)
        cycles += CN16(target);
    c = 0;
    return cycles;
}

s32 aluOperation(u32 op) {
    const u32 rd = lowRegister(op, 0), d = r(rd), s = r(lowRegister(op, 3)), carry = armFlagC;
    const auto logical = [&](u32 result, bool store = true) {
        if (store)
            r(rd) = result;
        setSignAndZero(result);
        return 0;
    };
    const auto shiftBy = [&](u32 type) {
        const Shifted shifted = shift(d, type, s & 0xFF, true);
        r(rd) = shifted.value;
        armFlagC = shifted.carry;
        setSignAndZero(shifted.value);
        return 2 + CN16(armNextInsnAddr);
    };
    switch (field(op, 6, 4)) {
    case 0x0:
        logical(d & s);
        // R0 ANDed with itself keeps its value, so the comparison sees what it held before.
        if (op == 0x4000 && r(0) == 0xC0DED00D)
            gbaDebugPrint(r(2));
        return 0;
    case 0x1: return logical(d ^ s);
    case 0x2: return shiftBy(0);
    case 0x3: return shiftBy(1);
    case 0x4: return shiftBy(2);
    case 0x5: r(rd) = add(d, s, carry, true); return 0;
    case 0x6: r(rd) = subtract(d, s, 1 - carry, true); return 0;
    case 0x7: return shiftBy(3);
    case 0x8: return logical(d & s, false);
    case 0x9: r(rd) = subtract(0, s, 0, true); return 0;
    case 0xA: subtract(d, s, 0, true); return 0;
    case 0xB: add(d, s, 0, true); return 0;
    case 0xC: return logical(d | s);
    case 0xD: {
        const u32 m = multiplierBytes(d);
        // Unlike in multiply, ones are appended even to a buffer that is not empty, one for each
        // byte: d = 0x1234 has m = 2 and turns c = 1 into 7, at a cost of 3 plus the fetch.
        c = c << m | ((1u << m) - 1);
        logical(s * d);
        return m + 1 + CN16(armNextInsnAddr);
    }
    case 0xE: return logical(d & ~s);
    default: return logical(~s);
    }
}

s32 highRegisterOperation(u32 op) {
    const u32 operation = field(op, 8, 2);
    const bool h1 = bit(op, 7), h2 = bit(op, 6);
    if (operation == 3) {
        if (h1)
            return undefinedInstruction();
        const u32 value = r(field(op, 3, 4));
        c = 0;
        if (!bit(value, 0))
            return exchangeToArm(value);
        const u32 target = refillThumb(value);
        s32 cycles = 3 + CS16(target);
        cycles += CS16(target);
        return cycles + CN16(target);
    }
    if (!h1 && !h2)
        return undefinedInstruction();
    const u32 rd = lowRegister(op, 0) + 8 * h1, source = r(lowRegister(op, 3) + 8 * h2);
    if (operation == 1) {
        subtract(r(rd), source, 0, true);
        return 0;
    }
    r(rd) = operation == 0 ? r(rd) + source : source;
    if (rd != 15)
        return 0;
    const u32 target = refillThumb(r(15));
    // One CS16 result is counted twice, so the buffer gives up a single halfword for both.
    const s32 sequential = CS16(target);
    return 3 + 2 * sequential + CN16(target);
}

// Constants and stacked words are read as they lie, past the bus. A constant comes from among the instructions.
s32 directLoad(u32 op, u32 address, bool amongInstructions) {
    prefetchRule();
    note(address, false);
    r(lowRegister(op, 8)) = gbaPeek<u32>(address);
    // Cleared before CN16, so the next fetch pays its full wait even if halfwords were buffered.
    if (amongInstructions)
        c = 0;
    const s32 cycles = 3 + CN16(armNextInsnAddr);
    return cycles + DN32(address);
}

s32 stackOperation(u32 op) {
    const u32 list = op & 0xFF;
    const u32 size = 4 * std::popcount(list);
    switch (op >> 8) {
    case 0xB0: {
        const u32 adjustment = 4 * field(op, 0, 7);
        r(13) = bit(op, 7) ? r(13) - adjustment : r(13) + adjustment;
        return 0;
    }
    case 0xB4:
    case 0xB5: {
        prefetchRule();
        const bool withLr = bit(op, 8);
        const u32 newSp = r(13) - size - (withLr ? 4 : 0);
        // R14 goes in as bit 14, so it is stored last and highest: PUSH {R0, LR} puts R0 at the
        // old SP - 8 and LR at the old SP - 4.
        const s32 cycles = eachListed(list | withLr << 14, newSp & ~3u,
                                      [](u32 number, u32 address) { store(Word, address, r(number)); });
        r(13) = newSp;
        return cycles + 1 + CN16(armNextInsnAddr);
    }
    case 0xBC:
    case 0xBD: {
        prefetchRule();
        const bool withPc = bit(op, 8);
        const u32 newSp = r(13) + size + (withPc ? 4 : 0);
        s32 cycles = eachListed(list | withPc << 15, r(13) & ~3u,
                                [](u32 number, u32 address) { r(number) = load(Word, address); });
        r(13) = newSp;
        if (!withPc)
            return cycles + 2 + CN16(armNextInsnAddr);
        // The popped address loses bit 0 and armIsArmState stays, so this return does not leave
        // THUMB state.
        const u32 target = refillThumb(r(15));
        c = 0;
        cycles += 3 + CN16(target);
        return cycles + CN16(target);
    }
    case 0xBE: return leaveTheModel();
    default: return undefinedInstruction();
    }
}

s32 multipleTransfer(u32 op) {
    prefetchRule();
    const u32 rb = lowRegister(op, 8), list = op & 0xFF, newBase = r(rb) + 4 * std::popcount(list);
    if (!bit(op, 11)) {
        const s32 cycles = eachListed(list, r(rb) & ~3u, [&](u32 number, u32 address) {
            store(Word, address, r(number));
            r(rb) = newBase;
        });
        return cycles + 1 + CN16(armNextInsnAddr);
    }
    const s32 cycles = eachListed(list, r(rb) & ~3u, [](u32 number, u32 address) { r(number) = load(Word, address); });
    if (!bit(list, rb))
        r(rb) = newBase;
    return cycles + 2 + CN16(armNextInsnAddr);
}

s32 thumbExecute(u32 op) {
    const u32 rs = r(lowRegister(op, 3));
    if (op < 0x1800) {
        const Shifted shifted = shift(rs, field(op, 11, 2), field(op, 6, 5), false);
        r(lowRegister(op, 0)) = shifted.value;
        setSignAndZero(shifted.value);
        armFlagC = shifted.carry;
        return 0;
    }
    if (op < 0x2000) {
        const u32 third = bit(op, 10) ? field(op, 6, 3) : r(field(op, 6, 3));
        r(lowRegister(op, 0)) = bit(op, 9) ? subtract(rs, third, 0, true) : add(rs, third, 0, true);
        return 0;
    }
    if (op < 0x4000) {
        u32& rd = r(lowRegister(op, 8));
        const u32 value = op & 0xFF;
        switch (field(op, 11, 2)) {
        case 0:
            rd = value;
            setSignAndZero(value);
            break;
        case 1: subtract(rd, value, 0, true); break;
        case 2: rd = add(rd, value, 0, true); break;
        default: rd = subtract(rd, value, 0, true); break;
        }
        return 0;
    }
    if (op < 0x4400)
        return aluOperation(op);
    if (op < 0x4800)
        return highRegisterOperation(op);
    // R15 is rounded down to a word: an instruction at 0x102 has R15 = 0x106 and counts from
    // 0x104.
    if (op < 0x5000)
        return directLoad(op, (r(15) & ~3u) + 4 * (op & 0xFF), true);
    if (op < 0x6000) {
        constexpr Kind kKinds[] = {Word, Half, Byte, SignedByte, Word, Half, Byte, SignedHalf};
        const u32 form = field(op, 9, 3);
        return thumbTransfer(op, rs + r(field(op, 6, 3)), kKinds[form], form >= 3, form == 5);
    }
    if (op < 0x9000) {
        constexpr Kind kKinds[] = {Word, Word, Byte, Byte, Half, Half};
        constexpr u32 kScales[] = {4, 4, 1, 1, 2, 2};
        // The odd forms are loads: 0x7800 gives form 3, a byte load, and 0x8800 form 5, a halfword
        // load with its offset doubled.
        const u32 form = (op - 0x6000) >> 11;
        return thumbTransfer(op, rs + kScales[form] * field(op, 6, 5), kKinds[form], bit(form, 0));
    }
    if (op < 0xA000) {
        const u32 address = r(13) + 4 * (op & 0xFF);
        if (bit(op, 11))
            return directLoad(op, address, false);
        prefetchRule();
        store(Word, address, r(lowRegister(op, 8)));
        const s32 cycles = 2 + CN16(armNextInsnAddr);
        return cycles + DN32(address);
    }
    if (op < 0xB000) {
        r(lowRegister(op, 8)) = (bit(op, 11) ? r(13) : r(15) & ~3u) + 4 * (op & 0xFF);
        return 0;
    }
    if (op < 0xC000)
        return stackOperation(op);
    if (op < 0xD000)
        return multipleTransfer(op);
    if (op < 0xDE00) {
        const u32 code = field(op, 8, 4);
        if (!condition(code))
            return 0;
        return thumbBranch(r(15) + 2 * static_cast<s8>(op & 0xFF), code == 0x8 || code == 0xC);
    }
    if (op < 0xDF00)
        return undefinedInstruction();
    if (op < 0xE000)
        return leaveTheModel();  // SWI
    if (op < 0xE800)
        return thumbBranch(r(15) + 2 * (static_cast<s32>(op << 21) >> 21), true);
    if (op < 0xF000)
        return undefinedInstruction();
    if (op < 0xF800) {
        // First half of a long branch: the upper part of the offset, sign-extended and times
        // 0x1000, is added to R15 and waits in R14 for the second half.
        r(14) = r(15) + (static_cast<s32>(op << 21) >> 9);
        return 1 + CS16(armNextInsnAddr);
    }
    // The target is taken before R14 becomes the return address. For a pair at A the second half
    // runs with R15 = A + 6, so R14 becomes A + 4 with bit 0 set, which lets BX return to THUMB
    // state.
    const u32 target = r(14) + 2 * field(op, 0, 11);
    r(14) = (r(15) - 2) | 1;
    return thumbBranch(target, true);
}

// Moves on before the instruction runs, so armNextInsnAddr already names the one after it and R15
// reads two instructions ahead. A refill during execution replaces both, and the fetched words
// too.
template <class Opcode> u32 advancePipeline() {
    const u32 opcode = armPrefetchWords[0];
    armPrefetchWords[0] = armPrefetchWords[1];
    armNextInsnAddr = r(15);
    r(15) += sizeof(Opcode);
    armPrefetchWords[1] = gbaPeek<Opcode>(r(15));
    return opcode;
}

}  // namespace

s32 armStep() {
    const u32 address = armNextInsnAddr;
    // Matches addresses with bit 27 set whose low 18 bits are 0x20000, such as 0x08020000 and
    // 0x08060000. The buffer is emptied with bit 8 left set, so a CS32 in the cartridge that finds
    // it so pays the non-sequential wait.
    if ((address & 0x0803FFFF) == 0x08020000)
        c = 0x100;
    else if (c > 0x1FF)
        c = 0x100 | (c & 0xFF);
    gbaPrefetchActive = false;
    const u32 op = advancePipeline<u32>();
    const s32 cycles = condition(op >> 28) ? armExecute(op) : 0;
    // A count of 0 means that nothing was charged: the condition failed or the handler left it to
    // the loop. The fetch then goes by the address saved before the pipeline moved.
    return cycles != 0 ? cycles : 1 + CS32(address);
}

s32 thumbStep() {
    const u32 address = armNextInsnAddr;
    // Bits above the low byte fold into bit 8, so 0x7FF becomes 0x1FF. The address test in armStep
    // has no counterpart here.
    if (c > 0xFF)
        c = 0x100 | (c & 0xFF);
    gbaPrefetchActive = false;
    const s32 cycles = thumbExecute(advancePipeline<u16>());
    return cycles != 0 ? cycles : 1 + CS16(address);
}

}  // namespace model
