/*
 * Runs short Thumb programs and compares registers, memory and cycles with values worked out by
 * hand. Most tests are tables for check: a row holds the source, the state set before it, the
 * state expected after it and the cost in cycles. Registers and memory addresses share one list of
 * values, so a row can set or expect either. Many rows begin at kCode + 2, where a PC that must be
 * rounded down to a word differs from one that must not.
 */
#include "processor.h"

namespace {

using namespace arm;
using ThumbState = ProcessorTest;

// Its four bytes differ and have their top bits set, so a wrong lane, rotation or sign extension
// shows in the result.
constexpr u32 kWord = 0x8483F281;
constexpr u32 kStack = 0x03007F00;

// From kCode + 2 the PC reads as kCode + 6. "mov r0, pc" gives just that, while "add r0, pc, #8"
// first drops bit 1 and gives kCode + 12. The multiply costs 5 because the old r0 is the
// multiplier, and a value in its top byte takes four extra cycles.
TEST_F(ThumbState, UsesTheHighRegistersAndMakesAddresses) {
    check(Code::Thumb, kCode + 2,
          {
              {"add r8, r1; mov r0, r8", {{8, ~0u}, {1, 3}}, {{8, 2}, {0, 2}}, 2},
              {"mov r0, pc", {}, {{0, kCode + 6}}, 1},
              {".inst.n 0xA002 @ add r0, pc, #8", {}, {{0, kCode + 12}}, 1},
              {"add r1, sp, #1020", {}, {{1, kStack + 1020}}, 1},
              {"sub sp, #508; add sp, #8", {}, {{SP, kStack - 500}}, 2},
              {"muls r0, r1", {{0, 0x01000000}, {1, 2}}, {{0, 0x02000000}}, 5},
              {"lsls r0, r1", {{0, 1}, {1, 1}}, {{0, 2}}, 2},
          });
}

TEST_F(ThumbState, TransfersOneRegister) {
    // Address r1 + r2 is odd on purpose. A word load there rotates 0x8483F281 right by 8 into
    // 0x818483F2, a halfword load rotates 0xF281 the same way, and a signed halfword load becomes
    // a signed byte load. Halfword and word stores drop the low address bits instead.
    const Values memory{{0, 0x11223344}, {1, kData}, {2, 1}, {3, kWram}, {kData, kWord}, {kData + 4, 44}};
    check(Code::Thumb, kCode + 2,
          {
              {"ldr r0, [r1, r2]", memory, {{0, 0x818483F2}}, 3},
              {"ldrh r0, [r1, r2]", memory, {{0, 0x810000F2}}, 3},
              {"ldrb r0, [r1, r2]", memory, {{0, 0xF2}}, 3},
              {"ldrsb r0, [r1, r2]", memory, {{0, 0xFFFFFFF2}}, 3},
              {"ldrsh r0, [r1, r2]", memory, {{0, 0xFFFFFFF2}}, 3},
              {"ldrsh r0, [r1, r4]", memory, {{0, 0xFFFFF281}}, 3},
              {"ldr r0, [r1, #4]", memory, {{0, 44}}, 3},
              {"ldrh r0, [r1, #2]", memory, {{0, 0x8483}}, 3},
              {"ldrb r0, [r1, #3]", memory, {{0, 0x84}}, 3},
              {"ldrh r0, [r3]", memory, {{0, 0}}, 5},
              {"ldrh r0, [r3, r4]", memory, {{0, 0}}, 8},
              {"str r0, [r1, r2]", memory, {{kData, 0x11223344}}, 2},
              {"strh r0, [r1, r2]", memory, {{kData, 0x84833344}}, 2},
              {"strb r0, [r1, r2]", memory, {{kData, 0x84834481}}, 2},
              {"str r0, [r3, #4]", memory, {{kWram + 4, 0x11223344}}, 7},
              {"strh r0, [r3, #2]", memory, {{kWram, 0x33440000}}, 4},
              {"strb r0, [r3, #1]", memory, {{kWram, 0x4400}}, 4},
              {"str r2, [sp, #8]; ldr r5, [sp, #8]", memory, {{kStack + 8, 1}, {5, 1}}, 5},
              {".inst.n 0x4C01 @ ldr r4, [pc, #4]", {{kCode + 8, 9}}, {{4, 9}}, 3},
              {"ldr r0, [sp]", {{SP, kIram + 0x7FFF}, {kIram + 0x7FFC, kWord}}, {{0, 0x84}}, 3},
          });
}

TEST_F(ThumbState, TransfersBlocks) {
    // A push through kData + 2 stores at word addresses, but SP keeps its odd 2 and ends at kData
    // - 6. A base register in its own store list is stored unchanged if it comes first, and
    // already advanced if it comes later. In a load list the loaded value wins. Popping an even
    // address into PC does not leave Thumb state.
    check(
        Code::Thumb, kCode,
        {
            {"push {r0, lr}", {{0, 1}, {LR, 2}, {SP, kData + 2}}, {{kData - 8, 1}, {kData - 4, 2}, {SP, kData - 6}}, 3},
            {"push {r0, r7}; pop {r1, r2}", {{0, 1}, {7, 2}}, {{1, 1}, {2, 2}}, 7},
            {"pop {r0, pc}",
             {{SP, kData}, {kData, 1}, {kData + 4, kWram}},
             {{0, 1}, {SP, kData + 8}, {kNext, kWram}, {kThumb, 1}},
             9},
            {"stmia r1!, {r1, r2}", {{1, kData}}, {{kData, kData}, {1, kData + 8}}, 3},
            {"stmia r1!, {r0, r1}", {{1, kData}}, {{kData + 4, kData + 8}, {1, kData + 8}}, 3},
            {"ldmia r1, {r1, r2}", {{1, kData}, {kData, 5}}, {{1, 5}}, 4},
            {"ldmia r1!, {r2-r4}", {{1, kWram}}, {{1, kWram + 12}}, 20},
            {".inst.n 0xC100, 0xC900 @ both with an empty list;", {{1, kData}}, {}, 3},
        });
}

TEST_F(ThumbState, Branches) {
    // The PC reads as at + 4, which is not word aligned here. "bx pc" therefore switches to ARM
    // and rounds down to at + 2, and "add pc, r1" with 9 drops bit 0 of at + 13. The second half
    // of bl takes its base from LR, so alone it jumps to kData + 4, and it leaves a return address
    // with bit 0 set.
    const u32 at = kCode + 2;
    check(Code::Thumb, at,
          {
              {"beq .-8", {}, {{kNext, at + 2}}, 1},
              {"bne .-8", {}, {{kNext, at - 8}}, 3},
              {"b .-0xF0", {}, {{kNext, at - 0xF0}}, 3},
              {"bl .+0x1234 @ two instructions;", {}, {{kNext, at + 0x1234}, {LR, at + 5}}, 4},
              {".inst.n 0xF802 @ the second half alone", {{LR, kData}}, {{kNext, kData + 4}, {LR, at + 3}}, 3},
              {"mov pc, r1", {{1, kData}}, {{kNext, kData}, {kThumb, 1}}, 3},
              {"add pc, r1", {{1, 9}}, {{kNext, at + 12}}, 3},
              {"bx pc", {}, {{kNext, at + 2}, {PC, at + 6}, {kThumb, 0}}, 3},
              {"svc 6", {}, {{kMode, SupervisorMode}, {kNext, 8}, {kThumb, 0}, {LR, at + 2}, {SP, 0x03007FE0}}, 3},
              {".inst.n 0x4400", {}, {{kMode, UndefinedMode}, {kNext, 4}, {LR, at + 2}, {SP, 0}, {SPSR, 0x7F}}, 1},
          });
}

TEST_F(ThumbState, PrintsForTheMagicAndOnly) {
    // Both registers hold the magic, and still "ands r1, r1" must print nothing: the register
    // counts as well as the value. The text at r2 ends at the zero byte above 'i'.
    place(Code::Thumb, kCode, "ands r1, r1; ands r0, r0");
    set({{0, 0xC0DED00D}, {1, 0xC0DED00D}, {2, kData}, {kData, 'h' | 'i' << 8}});
    step();
    EXPECT_EQ(headlessHost.debugOutput, "");
    step();
    EXPECT_EQ(headlessHost.debugOutput, "hi");
}

}  // namespace
