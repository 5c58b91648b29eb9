/*
 * Checks the processor at three depths. Single opcodes are called straight from the instruction
 * table and compared with arithmetic done on the host for every input. Short programs run in a
 * started machine to show flags, interrupts, HALT and lock-ups. Two cartridges of the build send
 * results over the serial port, which are compared with the host's own sums and with a table of
 * cycle counts. Registers are global, so each check sets those it depends on first.
 */
#include "cartridges/gb/sums.h"
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "gb/cpu/instructions.h"
#include "gb/game_boy.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"

// Filled by report() while doSums() runs on the host, then emptied by take().
static ByteWriter hostResults;

static void report(uint32_t result) {
    hostResults.write<u32>(result);
}

namespace {

using GbProcessor = GameBoy;

// Packs a result as AF: A above, then Z, N, H and C in bits 7 to 4. `a` may lie outside a byte, as
// it is cut before Z is derived: af(256, 0, 1, 1) is 0x00B0.
u16 af(int a, bool n, bool h, bool c) {
    return u8(a) << 8 | (u8(a) == 0) << 7 | n << 6 | h << 5 | c << 4;
}

// Calls the instruction without fetching it, so this suits only opcodes that work on registers and
// need no operand bytes. C is set to 0.
u16 execute(int opcode, u8 a, u8 f, u8 b = 0) {
    dmgRegAF = a << 8 | f;
    dmgRegBC = b << 8;
    dmgInstructions[opcode].execute();
    return dmgRegAF;
}

TEST_F(GbProcessor, AgreesWithTheHostOnCompiledC) {
    doSums();
    // Taken first because its size tells how many bytes to wait for from the cartridge.
    const Bytes expected = hostResults.take();
    EXPECT_EQ(serialOutputOf("sums.gb", expected.size()), expected);
}

TEST_F(GbProcessor, ArithmeticIsRightForEveryInput) {
    // 17 bits: eight for A, eight for B and one for the carry.
    for (int inputs = 0; inputs < 0x20000; ++inputs) {
        const int a = inputs & 0xFF, b = inputs >> 8 & 0xFF, c = inputs >> 16;
        const auto sum = [&](int carry) {
            return af(a + b + carry, 0, a % 16 + b % 16 + carry > 15, a + b + carry > 255);
        };
        // A borrow out of the low digit sets H. For 0x10 - 1 the digits are 0 < 1, so H is set,
        // while 0x10 < 1 is false and C stays clear.
        const auto less = [&](int carry) { return af(a - b - carry, 1, a % 16 < b % 16 + carry, a < b + carry); };
        // In opcode order from 0x80, eight apart: add, adc, sub, sbc, and, xor, or, cp. The last
        // takes the flags of a subtraction but leaves A as it was.
        const u16 expected[] = {sum(0),
                                sum(c),
                                less(0),
                                less(c),
                                af(a & b, 0, 1, 0),
                                af(a ^ b, 0, 0, 0),
                                af(a | b, 0, 0, 0),
                                u16(a << 8 | u8(less(0)))};
        for (int operation = 0; operation < 8; ++operation)
            ASSERT_EQ(execute(0x80 + 8 * operation, a, c ? 0xF0 : 0, b), expected[operation])
                << operation << ' ' << inputs;
    }
}

TEST_F(GbProcessor, ShiftsAndStepsAreRightForEveryInput) {
    for (int inputs = 0; inputs < 0x200; ++inputs) {
        const int a = inputs & 0xFF, c = inputs >> 8, top = a / 128, bottom = a % 2;
        const u8 f = c ? 0xF0 : 0;
        // In opcode order: rlc, rrc, rl, rr, sla, sra, swap, srl. The bit that falls out becomes
        // C, except for swap, which clears it.
        const u16 shifts[] = {af(a * 2 + top, 0, 0, top),   af(a / 2 + 128 * bottom, 0, 0, bottom),
                              af(a * 2 + c, 0, 0, top),     af(a / 2 + 128 * c, 0, 0, bottom),
                              af(a * 2, 0, 0, top),         af(a / 2 + 128 * top, 0, 0, bottom),
                              af(a * 16 + a / 16, 0, 0, 0), af(a / 2, 0, 0, bottom)};
        for (int y = 0; y < 8; ++y) {
            ASSERT_EQ(execute(kDmgPrefixPage + 8 * y + 7, a, f), shifts[y]) << y;
            // Only the flags are compared. The tested bit is passed as the result so that Z is set
            // when it is 0; the carry must survive.
            ASSERT_EQ(u8(execute(kDmgPrefixPage + 0x47 + 8 * y, a, f)), u8(af(a >> y & 1, 0, 1, c))) << "bit";
        }
        // The short forms on A do the same as the first four prefixed ones, but always clear Z.
        for (int y = 0; y < 4; ++y)
            ASSERT_EQ(execute(8 * y + 7, a, f), shifts[y] & ~dmg::flag::Z) << y;
        ASSERT_EQ(execute(0x3C, a, f), af(a + 1, 0, a % 16 == 15, c));
        ASSERT_EQ(execute(0x3D, a, f), af(a - 1, 1, a % 16 == 0, c));
    }
}

TEST_F(GbProcessor, DecimalAdjustGivesDecimalSumsAndDifferences) {
    const auto decimal = [](int number) { return number / 10 * 16 + number % 10; };
    // Feeds A and F of the previous result to the adjustment, which depends on the flags the sum
    // or difference left.
    const auto adjusted = [](u16 result) { return execute(0x27, result >> 8, result); };
    for (int inputs = 0; inputs < 20000; ++inputs) {
        const int a = inputs % 100, b = inputs / 100 % 100, c = inputs / 10000;
        // For 99 + 1 the binary sum is 0x9A; adjusted it is 0x00 with C set, as 100 > 99.
        ASSERT_EQ(adjusted(execute(0x88, decimal(a), c << 4, decimal(b))),
                  af(decimal((a + b + c) % 100), 0, 0, a + b + c > 99));
        // Adding 100 keeps the remainder from going negative, since a - b - c can be as low as
        // -100.
        ASSERT_EQ(adjusted(execute(0x98, decimal(a), c << 4, decimal(b))),
                  af(decimal((100 + a - b - c) % 100), 1, 0, a < b + c));
    }

    // What is not decimal is corrected by its digits after a sum, and by the flags alone after a difference.
    for (int inputs = 0; inputs < 0x800; ++inputs) {
        const int a = inputs & 0xFF, c = inputs >> 8 & 1, h = inputs >> 9 & 1, n = inputs >> 10;
        const int tens = c || a > 0x99, units = h || a % 16 > 9;
        // Bits 8 to 10 of the counter are C, H and N, and the shift moves them to bits 4 to 6 of
        // F. A sum left at 0x9A needs both corrections: 0x9A + 0x66 = 0x100, so A is 0 and C is
        // set.
        ASSERT_EQ(execute(0x27, a, inputs >> 8 << 4),
                  n ? af(a - 0x60 * c - 6 * h, 1, 0, c) : af(a + 0x60 * tens + 6 * units, 0, 0, tens));
    }
}

TEST_F(GbProcessor, WideInstructionsSetTheirFlags) {
    // Offsets to SP set H and C from the unsigned low byte: 0x10 + 0xFF carries out of the byte
    // but not out of the low digit, giving 0x10. Z stays clear there even when HL becomes 0.
    // Adding to HL leaves Z alone, hence the xor and or before it. The last case shows that the
    // low four bits of F cannot be stored.
    const struct {
        Bytes program;
        u16 hl;
        u8 f;
    } cases[] = {
        {{0x31, 0x10, 0x00, 0xF8, 0xFF}, 0x000F, 0x10},              // ld sp, 0x0010; ld hl, sp - 1
        {{0x31, 0x0F, 0x0F, 0xF8, 0x01}, 0x0F10, 0x20},              // ld sp, 0x0F0F; ld hl, sp + 1
        {{0x31, 0x01, 0x00, 0xE8, 0xFE, 0xF8, 0x01}, 0x0000, 0x30},  // add sp, -2; ld hl, sp + 1
        {{0xAF, 0x21, 0x80, 0x87, 0x29}, 0x0F00, 0x90},              // xor a; ld hl, 0x8780; add hl, hl
        {{0xB7, 0x21, 0x00, 0x08, 0x29}, 0x1000, 0x20},
        {{0x01, 0xFF, 0x12, 0xC5, 0xF1, 0xF5, 0xE1}, 0x12F0, 0xF0},  // ld bc; push bc; pop af; push af; pop hl
    };
    for (const auto& each : cases) {
        start({.program = each.program});
        // More than any of the programs needs; the endless loop behind them leaves the registers
        // alone.
        dmgRunCycles(100);
        EXPECT_EQ(dmgRegHL, each.hl);
        EXPECT_EQ(u8(dmgRegAF), each.f) << each.hl;
    }
}

// A cycle for each byte fetched, read or written, and one more to load PC or to work on 16 bits.
int expectedCycles(u8 op, bool flagsSet) {
    // Bit 3 tells a condition from its opposite, so with all flags set the opcodes that have it
    // are taken. 0x28 then costs 2 + 1 = 3. A 6 in either register field means memory at HL.
    const bool taken = flagsSet == bool(op & 8), fromMemory = (op & 7) == 6, toMemory = (op >> 3 & 7) == 6;
    const struct {
        u8 mask, pattern;
        int cycles;
    } rules[] = {
        {0xFF, 0x08, 5},
        {0xFF, 0x18, 3},
        {0xE7, 0x20, 2 + taken},
        {0xCF, 0x01, 3},
        {0xCF, 0x09, 2},
        {0xC6, 0x02, 2},
        {0xC6, 0x04, 1 + 2 * toMemory},
        {0xC7, 0x06, 2 + toMemory},
        {0xC0, 0x40, 1 + fromMemory + toMemory},
        {0xC0, 0x80, 1 + fromMemory},
        {0xE7, 0xC0, 2 + 3 * taken},
        {0xE7, 0xC2, 3 + taken},
        {0xE7, 0xC4, 3 + 3 * taken},
        {0xCF, 0xC1, 3},
        {0xCF, 0xC5, 4},
        {0xC7, 0xC6, 2},
        {0xC7, 0xC7, 4 + 4},
        {0xFF, 0xC3, 4},
        {0xEF, 0xC9, 4},
        {0xFF, 0xCD, 6},
        {0xEF, 0xE0, 3},
        {0xEF, 0xE2, 2},
        {0xEF, 0xEA, 4},
        {0xFF, 0xE8, 4},
        {0xFF, 0xF8, 3},
        {0xFF, 0xF9, 2},
        {0x00, 0x00, 1},
    };
    // The last rule has an empty mask and matches every opcode. It must stay last, and it is what
    // allows the result to be used unchecked.
    return std::ranges::find_if(rules, [&](const auto& rule) { return (op & rule.mask) == rule.pattern; })->cycles;
}

TEST_F(GbProcessor, InstructionsTakeTheirCyclesByTheTimer) {
    // Three bytes arrive for each opcode: its number, then its cycles with the flags clear and
    // with them set.
    constexpr size_t kUnprefixed = 256 - 14, kTimed = kUnprefixed + 256;
    const Bytes output = serialOutputOf("opcode_times.gb", 3 * kTimed);
    ASSERT_EQ(output.size(), 3 * kTimed);
    ByteReader reader(output);
    for (size_t i = 0; i < kTimed; ++i) {
        const u8 op = reader.read<u8>();
        const int prefixed = (op & 7) != 6 ? 2 : op >= 0x40 && op < 0x80 ? 3 : 4;
        for (const bool flagsSet : {false, true})
            EXPECT_EQ(reader.read<u8>(), i < kUnprefixed ? expectedCycles(op, flagsSet) : prefixed) << i << ": " << +op;
    }
}

TEST_F(GbProcessor, InterruptsObeyEiDiAndHalt) {
    constexpr u8 kEi = 0xFB, kDi = 0xF3, kHalt = 0x76, kIncD = 0x14, kNop = 0, kLdDe = 0x53, kUndefined = 0xD3;
    // D tells when something ran and E how often an interrupt was served. `kLdDe` copies E to D,
    // so D is 0 if it ran before the interrupt and 1 if after. In the case that returns to the
    // HALT, the first request is served, then the timer's own request ends the second HALT with
    // interrupts off, and D is counted once.
    const struct {
        const char* name;
        Bytes program;
        bool requestedAtStart;  // else the timer asks after about 250 cycles
        int d;
        int served;
    } cases[] = {
        {"nothing without EI", {kIncD}, true, 1, 0},
        {"one instruction runs after EI", {kEi, kLdDe}, true, 0, 1},
        {"but not two", {kEi, kNop, kLdDe}, true, 1, 1},
        {"EI then DI lets nothing in", {kEi, kDi}, true, 0, 0},
        {"and ends off", {kEi, kDi}, false, 0, 0},
        {"HALT with a request repeats the next byte", {kHalt, kIncD}, true, 2, 0},
        {"HALT wakes without IME", {kHalt, kIncD}, false, 1, 0},
        {"HALT with IME serves first", {kEi, kNop, kHalt, kLdDe}, false, 1, 1},
        {"a request before EI, HALT returns to the HALT", {kEi, kHalt, kIncD}, true, 1, 1},
        {"an undefined opcode locks up", {kEi, kUndefined, kIncD}, false, 0, 0},
    };
    for (const auto& each : cases) {
        start({.program = each.program});
        dmgRegDE = 0;
        write({{dmg::io::IE, dmg::irq::Timer}, {dmg::io::IF, u8(each.requestedAtStart ? dmg::irq::Timer : 0)}});
        // From 0xC0 the timer needs 64 steps of 4 cycles to overflow, 256 in all, well within the
        // 600 that run.
        write({{dmg::io::TIMA, 0xC0}, {dmg::io::TAC, 5}});
        dmgRunCycles(600);
        EXPECT_EQ(dmgRegDE, each.d << 8 | each.served) << each.name;
    }
}

TEST_F(GbProcessor, AnLcdRequestInTheFirstCycleDisplacesTheInstruction) {
    for (const int cyclesEarly : {1, 2}) {
        start({.colour = true});  // the first instruction is a jump of four cycles
        while (dmgRegLy != 143 || dmgDisplayState != dmg::LcdMode::Hblank || dmgDisplayCountdown != 10)
            passCycles(1);
        // Only the devices have moved, so the processor still stands before its first instruction,
        // with the request one or two cycles away.
        passCycles(10 - cyclesEarly);
        write({{dmg::io::IE, dmg::irq::Vblank}, {dmg::io::IF, 0}});
        dmgCpuFlags = dmg::cpu::Ime;
        dmgRunCycles(1);
        EXPECT_EQ(dmgRegPC, 0x40);
        // The low byte of the return address: 0x00 if the jump was displaced, 0x50 if it had
        // already reached `kProgram`.
        EXPECT_EQ(dmgReadByte(dmgRegSP), cyclesEarly == 1 ? 0x00 : 0x50);
        // The budget was 1 and may be overdrawn, so this is the number of cycles spent: 5 leaves
        // it at -4.
        EXPECT_EQ(1 - dmgRunBudget, cyclesEarly == 1 ? 1 + 4 : 4 + 5);
    }
}

TEST_F(GbProcessor, TheTrapOpcodeStopsTime) {
    start({.program = {0x00, 0x00, 0xFC}});
    runFrames(2);
    // A second call shows that the machine stays stopped and that running it still returns.
    runFrames(2);
    EXPECT_EQ(dmgRegPC, kProgram + 2);
    EXPECT_EQ(headlessHost.framesEnded, 0);
}

}  // namespace
