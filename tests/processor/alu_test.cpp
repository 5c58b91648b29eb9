// The shifter, the ALU and the conditions against arithmetic that is wide enough never to overflow.

#include "processor.h"

#include <random>

namespace {

// Flags are packed with N in bit 3, Z in bit 2, C in bit 1 and V in bit 0, the same form that
// kFlags is set and read in.
struct Outcome {
    u32 value;
    u32 flags;
};

constexpr u32 kCarry = 2;
constexpr u32 kOverflow = 1;

// One place at a time.
std::pair<u32, bool> naiveShift(u32 kind, u32 value, u32 amount, bool carry) {
    // Kinds are 0 for LSL, 1 for LSR, 2 for ASR and 3 for ROR. An amount of 0 hands back value and
    // carry untouched, and amounts past 32 need no special case.
    for (; amount > 0; --amount) {
        // The carry is the last bit pushed out, so it must be read before the value moves.
        carry = kind == 0 ? value >> 31 : value & 1;
        // The bit that enters at the top: none for LSR, a copy of the sign for ASR, the bit that
        // just left for ROR.
        const u32 incoming[] = {0, 0, value & 0x80000000, value << 31};
        value = kind == 0 ? value << 1 : value >> 1 | incoming[kind];
    }
    return {value, carry};
}

std::pair<u32, bool> naiveImmediateShift(u32 kind, u32 value, u32 amount, bool carry) {
    // ROR #0 encodes RRX, a 33-bit rotation through the carry: 3 with carry set gives 0x80000001
    // and carry 1.
    if (kind == 3 && amount == 0)
        return {value >> 1 | u32{carry} << 31, value & 1};
    // LSR #0 and ASR #0 stand for 32, so LSR #0 of 0x80000000 gives 0 and carry 1. LSL #0 really
    // shifts by nothing.
    return naiveShift(kind, value, amount == 0 && kind != 0 ? 32 : amount, carry);
}

Outcome naiveAlu(u32 op, u32 a, std::pair<u32, bool> operand, u32 flags) {
    const u32 b = operand.first;
    const s64 carry = flags >> 1 & 1;
    const auto finish = [](u32 value, bool c, bool v) {
        return Outcome{value, (value >> 31) << 3 | (value == 0) << 2 | c << 1 | v};
    };
    // Logical operations take C from the shifter and keep the old V.
    const auto logic = [&](u32 value) { return finish(value, operand.second, flags & kOverflow); };
    // The sum is formed twice in 64 bits, from unsigned values for C and from signed ones for V.
    // Subtraction sets C when there is no borrow: 0 - 1 clears it. 0x7FFFFFFF + 1 fits 32 unsigned
    // bits but not s32, so C is 0 and V is 1.
    const auto sum = [&](u32 x, s64 sign, u32 y, s64 extra) {
        const s64 asUnsigned = s64{x} + sign * y + extra;
        const s64 asSigned = s64{s32(x)} + sign * s32(y) + extra;
        return finish(asUnsigned, sign > 0 ? asUnsigned > 0xFFFFFFFF : asUnsigned >= 0, asSigned != s32(asSigned));
    };
    // The order is that of the opcode field, since op is the index. SBC and RSC subtract one more
    // when C is clear, hence carry - 1.
    const Outcome all[] = {logic(a & b),
                           logic(a ^ b),
                           sum(a, -1, b, 0),
                           sum(b, -1, a, 0),
                           sum(a, 1, b, 0),
                           sum(a, 1, b, carry),
                           sum(a, -1, b, carry - 1),
                           sum(b, -1, a, carry - 1),
                           logic(a & b),
                           logic(a ^ b),
                           sum(a, -1, b, 0),
                           sum(a, 1, b, 0),
                           logic(a | b),
                           logic(b),
                           logic(a & ~b),
                           logic(~b)};
    return all[op];
}

constexpr bool isTest(u32 op) {
    return op >= 8 && op <= 11;
}

class Alu : public ProcessorTest {
protected:
    static constexpr int kRounds = 60'000;

    u32 below(u32 limit) { return random_() % limit; }

    // Two calls in three pick an edge. 256 and 288 have the low bytes 0 and 32, which shows
    // whether a shift by register looks at the low byte alone.
    u32 operand() {
        constexpr u32 kEdges[] = {0,  1,   2,   31,         32,         33,         64,         255,
                                  96, 256, 288, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};
        return below(3) ? kEdges[below(std::size(kEdges))] : random_();
    }

    static void execute(Code code, u32 opcode) {
        gbaPoke<u32>(kCode, opcode);
        goTo(code, kCode);
        step();
    }

private:
    // The fixed seed makes each run of a test repeat the same cases.
    std::mt19937 random_{1};
};

TEST_F(Alu, ArmDataProcessingAgreesWithWideArithmetic) {
    for (int round = 0; round < kRounds; ++round) {
        const u32 op = below(16), kind = below(4), amount = below(32), byte = below(256), flags = below(16);
        const u32 old = operand(), a = operand(), b = operand(), count = operand();
        // Operations 8 to 11 need S set, because without it their encodings mean other
        // instructions, such as MRS and BX.
        const bool setsFlags = isTest(op) || below(4), carry = flags & kCarry;
        // The three operand forms: r2 shifted by a constant, r2 shifted by r3, and a rotated byte.
        // The rotation field counts in twos, so an amount of 5 is encoded as 2 and rotates by 4.
        const u32 encodings[] = {amount << 7 | kind << 5 | 2, 3 << 8 | kind << 5 | 0x10 | 2,
                                 1 << 25 | amount / 2 << 8 | byte};
        const std::pair<u32, bool> operands[] = {naiveImmediateShift(kind, b, amount, carry),
                                                 naiveShift(kind, b, count & 0xFF, carry),
                                                 naiveShift(3, byte, amount & ~1, carry)};
        const u32 form = below(3);
        const u32 opcode = 0xE0010000 | op << 21 | setsFlags << 20 | encodings[form];  // r0 = r1 op r2, shifted by r3
        const Outcome outcome = naiveAlu(op, a, operands[form], flags);

        set({{0, old}, {1, a}, {2, b}, {3, count}, {kFlags, flags}});
        execute(Code::Arm, opcode);
        // A test operation must leave r0 with the random value it held before.
        ASSERT_EQ(get(0), isTest(op) ? old : outcome.value) << std::hex << opcode << ' ' << a << ' ' << b;
        ASSERT_EQ(get(kFlags), setsFlags ? outcome.flags : flags) << std::hex << opcode << ' ' << a << ' ' << b;
    }
}

TEST_F(Alu, ThumbOperationsAgreeWithWideArithmetic) {
    // These are ARM opcode numbers, so that they index the table in naiveAlu; the gaps keep the
    // numbering right.
    enum : u32 { And, Eor, Sub, Rsb, Add, Adc, Sbc, Tst = 8, Cmp = 10, Cmn, Orr, Mov, Bic, Mvn };
    for (int round = 0; round < kRounds; ++round) {
        const u32 d = operand(), s = operand(), n = operand(), flags = below(16);
        const u32 kind = below(3), amount = below(32), small = below(8), byte = below(256);
        const bool c = flags & kCarry;
        // Each Thumb form is restated as an ARM operation with a first operand and a shifted
        // second one. Passing c as the shifter's carry means that C stays as it was, as for MUL.
        // NEG becomes 0 - s, and shifts become a MOV of the shifted value.
        const struct {
            u32 opcode, op, first;
            std::pair<u32, bool> second;
        } forms[] = {
            // r3 is Rd, r1 is Rs and r2 is Rn.
            {kind << 11 | amount << 6 | 0x0B, Mov, 0, naiveImmediateShift(kind, s, amount, c)},
            {0x188B, Add, s, {n, c}},
            {0x1A8B, Sub, s, {n, c}},
            {0x1C0B | small << 6, Add, s, {small, c}},
            {0x1E0B | small << 6, Sub, s, {small, c}},
            {0x2300 | byte, Mov, d, {byte, c}},
            {0x2B00 | byte, Cmp, d, {byte, c}},
            {0x3300 | byte, Add, d, {byte, c}},
            {0x3B00 | byte, Sub, d, {byte, c}},
            {0x400B, And, d, {s, c}},
            {0x404B, Eor, d, {s, c}},
            {0x408B + (kind << 6), Mov, 0, naiveShift(kind, d, s & 0xFF, c)},
            {0x414B, Adc, d, {s, c}},
            {0x418B, Sbc, d, {s, c}},
            {0x41CB, Mov, 0, naiveShift(3, d, s & 0xFF, c)},
            {0x420B, Tst, d, {s, c}},
            {0x424B, Sub, 0, {s, c}},
            {0x428B, Cmp, d, {s, c}},
            {0x42CB, Cmn, d, {s, c}},
            {0x430B, Orr, d, {s, c}},
            {0x434B, Mov, 0, {d * s, c}},
            {0x438B, Bic, d, {s, c}},
            {0x43CB, Mvn, d, {s, c}},
            {0x454B, Cmp, d, {n, c}},  // with r9
        };
        const auto& form = forms[below(std::size(forms))];
        const Outcome outcome = naiveAlu(form.op, form.first, form.second, flags);

        set({{3, d}, {1, s}, {2, n}, {9, n}, {kFlags, flags}});
        execute(Code::Thumb, form.opcode);
        ASSERT_EQ(get(3), isTest(form.op) ? d : outcome.value) << std::hex << form.opcode << ' ' << d << ' ' << s;
        ASSERT_EQ(get(kFlags), outcome.flags) << std::hex << form.opcode << ' ' << d << ' ' << s;
    }
}

TEST_F(Alu, ConditionsMeanWhatTheySayAfterAComparison) {
    for (int round = 0; round < 500; ++round) {
        const u32 a = operand(), b = operand();
        const s32 x = a, y = b, difference = a - b;
        // Overflow means that the true difference does not fit: 0x80000000 - 1 wraps to a positive
        // number, yet x < y still holds.
        const bool overflow = s64{x} - y != difference;
        // Listed in the order of the condition field, from EQ to AL and the never condition.
        const bool holds[] = {a == b, a != b, a >= b, a<b, (difference < 0), difference >= 0, overflow, !overflow, a> b,
                              a <= b, x >= y, x < y,  (x > y),
                              x <= y, true,   false};
        set({{0, a}, {1, b}});
        execute(Code::Arm, 0xE1500001);  // cmp r0, r1
        // Branches leave the flags alone, so one comparison serves all the conditions. A branch
        // counts as taken when the next address is not the one straight after it.
        for (u32 condition = 0; condition < 16; ++condition) {
            execute(Code::Arm, condition << 28 | 0x0A000010);
            ASSERT_EQ(get(kNext) != kCode + 4, holds[condition]) << condition << ' ' << a << ' ' << b;
            // In Thumb, 14 and 15 in this field are not conditional branches; 15 is SWI.
            if (condition < 14) {
                execute(Code::Thumb, 0xD010 | condition << 8);
                ASSERT_EQ(get(kNext) != kCode + 2, holds[condition]) << condition << ' ' << a << ' ' << b;
            }
        }
    }
}

}  // namespace
