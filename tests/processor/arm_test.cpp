/*
 * Runs short pieces of ARM assembly and compares registers, memory, flags, mode and cost with
 * values worked out by hand. Each row passed to check holds the code, the state before it, the
 * state expected after it and the cost. The keys of a state may be register numbers, memory
 * addresses or names such as kNext and kFlags, where the flags are N, Z, C, V from bit 3 down. The
 * last test instead counts undefined entries in the opcode tables.
 */
#include "processor.h"

#include "processor/opcode_tables.h"

#include <algorithm>

namespace {

using namespace arm;
using ArmState = ProcessorTest;

// In memory the bytes are 81, F2, 83, 84. They all differ and all have the top bit set, so a wrong
// byte or a missed sign extension shows.
constexpr u32 kWord = 0x8483F281;

// An instruction reads R15 as its own address plus 8, while a block store writes it plus 12. After
// a jump in ARM state PC stands 4 past kNext, in Thumb state 2. MOV drops the low two bits of its
// target and stays in ARM state; BX takes the state from bit 0, so kWram + 3 continues in Thumb at
// kWram + 2.
TEST_F(ArmState, ReadsAndWritesR15) {
    check(Code::Arm, kCode,
          {
              {"mov r0, pc", {}, {{0, kCode + 8}}, 1},
              {".inst 0xE1A0011F @ mov r0, pc, lsl r1", {}, {{0, kCode + 8}}, 2},
              {"mov pc, lr", {{LR, kData + 3}}, {{kNext, kData}, {PC, kData + 4}, {kThumb, 0}}, 3},
              {".inst 0xE350F000 @ cmp r0, #0 with Rd = pc", {}, {{kFlags, 6}, {kNext, kCode + 4}}, 1},
              {"b .", {}, {{kNext, kCode}}, 3},
              {"bl .-0x40", {}, {{kNext, kCode - 0x40}, {LR, kCode + 4}}, 3},
              {"bx r0", {{0, kData + 2}}, {{kNext, kData}, {kThumb, 0}}, 3},
              {"bx r0", {{0, kWram + 3}}, {{kNext, kWram + 2}, {PC, kWram + 4}, {kThumb, 1}}, 9},
              {"ldr pc, [r0], #4", {{0, kData}, {kData, kCode + 0x43}}, {{0, kData + 4}, {kNext, kCode + 0x40}}, 5},
              {"ldr pc, [r0]", {{0, kWram}, {kWram, kCode}}, {{kNext, kCode}}, 20},
              {"str pc, [r0]", {{0, kData}}, {{kData, kCode + 8}}, 2},
              {"stmia r0, {pc}", {{0, kData}}, {{kData, kCode + 12}}, 2},
              // Written without a refill, R15 takes effect only behind the two instructions already fetched.
              {".inst 0xE00F0190; mov r2, #1; mov r3, pc",
               {{0, kData}, {1, 1}},
               {{2, 1}, {3, kData + 8}, {kNext, kData + 4}},
               3},
          });
}

// The cost expected grows with the significant bytes of the last factor: 1 for 0xFFFFFF80, 2 for
// 0x100, 4 for 0x80000000. MULS sets N and Z and keeps C and V, so flags 7 become 8 + 3 = 11. The
// same factors, 2 and ~0, give a high word of 1 unsigned and ~0 signed. When both halves go to r0,
// the high one lands last.
TEST_F(ArmState, Multiplies) {
    check(Code::Arm, kCode,
          {
              {"mul r0, r1, r2", {{1, 3}, {2, 0xFFFFFF80}}, {{0, 0xFFFFFE80}}, 1},
              {"mla r0, r1, r2, r3", {{1, 3}, {2, 0x100}, {3, 5}}, {{0, 0x305}}, 2},
              {"muls r0, r1, r2", {{1, 1}, {2, 0x80000000}, {kFlags, 7}}, {{0, 0x80000000}, {kFlags, 11}}, 4},
              {"umull r0, r1, r2, r3", {{2, 2}, {3, ~0u}}, {{0, 0xFFFFFFFE}, {1, 1}}, 1},
              {"smulls r0, r1, r2, r3", {{2, 2}, {3, ~0u}}, {{0, 0xFFFFFFFE}, {1, ~0u}, {kFlags, 8}}, 1},
              {"umlals r0, r1, r2, r3", {{0, ~0u}, {2, 1}, {3, 1}}, {{0, 0}, {1, 1}}, 1},
              {"smlals r0, r1, r2, r3", {{0, 0x10000}, {2, ~0u}, {3, 0x10000}}, {{0, 0}, {kFlags, 4}}, 3},
              {".inst 0xE0900392 @ umulls r0, r0, r2, r3", {{2, 5}, {3, 5}}, {{0, 0}, {kFlags, 4}}, 1},
          });
}

// A misaligned LDR reads the aligned word and rotates it: at offset 1, 0x8483F281 becomes
// 0x818483F2. LDRH rotates its halfword likewise, LDRSH at an odd address extends just the byte
// there, and STR ignores the low bits. A loaded value wins over the write-back to the same
// register.
TEST_F(ArmState, TransfersOneRegister) {
    const Values memory{{1, kData}, {kData, kWord}, {kData + 4, 44}, {kWram, 7}};
    const auto with = [&](Values more) {
        // Insert skips keys already present, so what a row passes in overrides the shared memory
        // and base.
        more.insert(memory.begin(), memory.end());
        return more;
    };
    check(Code::Arm, kCode,
          {
              {"ldr r0, [r1, #1]", memory, {{0, 0x818483F2}}, 3},
              {"ldr r0, [r1]", with({{1, kWram}}), {{0, 7}}, 8},
              {"ldrb r0, [r1, #3]!", memory, {{0, 0x84}, {1, kData + 3}}, 3},
              {"ldrb r0, [r1]", with({{1, kWram}}), {{0, 7}}, 5},
              {"ldr r1, [r1], #4", memory, {{1, kWord}}, 3},
              {"ldrt r0, [r1], #-4", memory, {{0, kWord}, {1, kData - 4}}, 3},
              {"ldr r0, [r1, r2, lsl #2]", with({{2, 1}}), {{0, 44}}, 3},
              {"ldr r0, [r1, r2, lsr #32]", with({{2, ~0u}}), {{0, kWord}}, 3},
              {"ldrb r0, [r1, -r2, asr #32]", with({{2, 1u << 31}}), {{0, 0xF2}}, 3},
              {"ldr r0, [r1], r2, rrx", with({{2, 2}, {kFlags, 2}}), {{0, kWord}, {1, kData + 0x80000001}}, 3},
              {"str r0, [r1, #3]", with({{0, 9}}), {{kData, 9}}, 2},
              {"strb r0, [r1, #1]", with({{0, 0x1FF}}), {{kData, 0x8483FF81}}, 2},
              {"str r1, [r1, #4]!", memory, {{1, kData + 4}, {kData + 4, kData + 4}}, 2},
              {"str r1, [r1], #4", memory, {{1, kData + 4}, {kData, kData}}, 2},
              {"ldrh r0, [r1, #1]", memory, {{0, 0x810000F2}}, 3},
              {"ldrh r0, [r1], #-0x12", memory, {{0, 0xF281}, {1, kData - 0x12}}, 3},
              {"ldrsh r0, [r1, r2]!", with({{2, 2}}), {{0, 0xFFFF8483}, {1, kData + 2}}, 3},
              {"ldrsh r0, [r1, #1]", memory, {{0, 0xFFFFFFF2}}, 3},
              {"ldrsb r0, [r1]", memory, {{0, 0xFFFFFF81}}, 3},
              {"strh r0, [r1]", with({{0, 0x12345}, {1, kWram}}), {{kWram, 0x2345}}, 4},
              {"swp r0, r0, [r1]", with({{0, 5}}), {{0, kWord}, {kData, 5}}, 4},
              {"swpb r0, r2, [r1]", with({{1, kWram}, {2, 0x1FF}}), {{0, 7}, {kWram, 0xFF}}, 14},
          });
}

// Post-indexing writes the base back whatever W says, so the eight halfword encodings with W set are the plain
// post-indexed forms: the address is the old base, and the costs are those of any halfword transfer.
TEST_F(ArmState, IgnoresWInPostIndexedHalfwordTransfers) {
    const Values memory{{1, kData}, {2, 4}, {kData, kWord}, {kWram, 7}};
    const auto with = [&](Values more) {
        more.insert(memory.begin(), memory.end());
        return more;
    };
    // Expecting the next instruction at kCode + 4 shows that the encoding was carried out and not
    // trapped as undefined.
    const auto thenNext = [](Values after) {
        after.emplace(kNext, kCode + 4);
        return after;
    };
    // In the first row r2 is 4: 0x2345 replaces the low half of kWord, giving 0x84832345, and the
    // base ends at kData - 4. When the base is also the register loaded, the loaded halfword
    // stays.
    check(Code::Arm, kCode,
          {
              {".inst 0xE02100B2 @ strh r0, [r1], -r2", with({{0, 0x12345}}),
               thenNext({{kData, 0x84832345}, {1, kData - 4}}), 2},
              {".inst 0xE06101B2 @ strh r0, [r1], #-0x12", with({{0, 0xBEEF}}),
               thenNext({{kData, 0x8483BEEF}, {1, kData - 0x12}}), 2},
              {".inst 0xE0A110B2 @ strh r1, [r1], r2", memory,
               thenNext({{kData, 0x84830000 | (kData & 0xFFFF)}, {1, kData + 4}}), 2},
              {".inst 0xE0E100B2 @ strh r0, [r1], #2", with({{0, 0x55AA}, {1, kWram}}),
               thenNext({{kWram, 0x55AA}, {1, kWram + 2}}), 4},
              {".inst 0xE03100B2 @ ldrh r0, [r1], -r2", memory, thenNext({{0, 0xF281}, {1, kData - 4}}), 3},
              {".inst 0xE0710FBF @ ldrh r0, [r1], #-0xff", with({{1, kData + 1}}),
               thenNext({{0, 0x810000F2}, {1, kData + 1 - 0xFF}}), 3},
              {".inst 0xE0B110B2 @ ldrh r1, [r1], r2", memory, thenNext({{1, 0xF281}}), 3},
              {".inst 0xE0F100B4 @ ldrh r0, [r1], #4", with({{1, kWram}}), thenNext({{0, 7}, {1, kWram + 4}}), 5},
          });
}

TEST_F(ArmState, TransfersBlocks) {
    const Values two{{0, 10}, {1, 11}, {2, kData}};
    // The last word of this RAM. A block that runs past it continues at kIram, where the RAM
    // repeats.
    const u32 end = kIram + 0x7FFC;
    // The lowest register goes to the lowest address, even when counting down. With write-back, a
    // base that comes first in the list is stored with its old value, a later one with the new
    // value. A misaligned base is read from the aligned address but written back with its low
    // bits: kData + 2 becomes kData + 10. The ^ forms move the user bank's registers, whatever the
    // mode.
    check(Code::Arm, kCode,
          {
              {"stmia r2!, {r0, r1}", two, {{kData, 10}, {kData + 4, 11}, {2, kData + 8}}, 3},
              {"stmib r2, {r0, r1}", two, {{kData + 4, 10}, {kData + 8, 11}}, 3},
              {"stmda r2!, {r0, r1}", two, {{kData - 4, 10}, {kData, 11}, {2, kData - 8}}, 3},
              {"stmdb r2!, {r0, r1}; ldmia r2!, {r3, r4}", two, {{kData - 8, 10}, {3, 10}, {4, 11}}, 7},
              {"stmia r2!, {r2, r3}", two, {{kData, kData}, {2, kData + 8}}, 3},
              {"stmia r2!, {r1, r2}", two, {{kData + 4, kData + 8}, {2, kData + 8}}, 3},
              {"ldmia r0!, {r0, r1}", {{0, kData}, {kData, 1}, {kData + 4, 2}}, {{0, 1}, {1, 2}}, 4},
              {"ldmia r0!, {r1, r2}", {{0, kData + 2}, {kData, 1}}, {{0, kData + 10}, {1, 1}}, 4},
              {"ldmia r0, {r1, r2}", {{0, end}, {end, 1}, {kIram, 2}}, {{1, 1}, {2, 2}}, 4},
              {"ldmia r0, {r1-r3}", {{0, kWram}}, {}, 20},
              {"ldmia r0, {r1, r2}", {{0, kRom}}, {{1, kArmLoop}, {2, 0x00030002}}, 16},
              {"ldmia r0, {r1, pc}", {{0, kData}, {kData + 4, kWram + 3}}, {{kNext, kWram}, {kThumb, 0}}, 15},
              {".inst 0xE8A20000 @ stmia r2!, {}", two, {}, 1},
              {".inst 0xE8B20000 @ ldmia r2!, {}", two, {}, 2},
              {"stmia r0, {r8, sp}^",
               {{0, kData}, {kMode, FiqMode}, {OtherHighRegisters, 8}, {UserBank, 13}},
               {{kData, 8}, {kData + 4, 13}},
               3},
              {"ldmia r0, {r8, lr}^",
               {{0, kData}, {kMode, SupervisorMode}, {kData, 8}, {kData + 4, 14}},
               {{8, 8}, {UserBank + 1, 14}},
               4},
          });
}

TEST_F(ArmState, TransfersTheStatus) {
    // The saved status 0xA000003F holds N and C, the Thumb bit and System mode. LR is odd so that
    // LR - 4 is kData + 0x81, which Thumb code resumes at kData + 0x80; 77 is the stack pointer
    // that must come back into use.
    const Values inIrq{{kMode, IrqMode}, {SPSR, 0xA000003F}, {SP, kData}, {LR, kData + 0x85}, {UserBank, 77}};
    Values stacked = inIrq;
    // SP points at kData, so this is the return address that the LDM with ^ pops.
    stacked[kData] = kWram + 1;
    // Of the upper bits just the four flags can be written: 0x5FFFFF00 reads back as 0x5000005F.
    // In user mode a write reaches the flags but not the mode. OtherHighRegisters holds the copy
    // of r8 that the current mode does not use. The popping return writes the base back to the IRQ
    // bank before the mode changes. In System mode, which has no SPSR, writes to it vanish and
    // MOVS to R15 is a plain jump.
    check(Code::Arm, kCode,
          {
              {"msr cpsr_fsx, r0; mrs r0, cpsr", {{0, 0x5FFFFF00}}, {{0, 0x5000005F}, {kFlags, 5}}, 2},
              {"msr cpsr_c, #0x92", {}, {{kMode, IrqMode}, {SP, 0x03007FA0}, {UserBank, 0x03007F00}}, 1},
              {"msr cpsr_c, #0; msr cpsr_fc, r0", {{0, 0x8000001F}}, {{kMode, UserMode}, {kFlags, 8}}, 2},
              {"msr cpsr_c, #0x3F", {}, {{kThumb, 1}, {kNext, kCode + 4}, {PC, kCode + 6}}, 1},
              {"msr cpsr_c, #0x11; mov r8, #1; msr cpsr_c, #0x1F", {{8, 5}}, {{OtherHighRegisters, 1}}, 3},
              {"msr spsr_f, #0xF0000000; mrs r0, spsr", inIrq, {{0, 0xF000003F}}, 2},
              {"msr spsr_fc, #0xFF", {}, {{SPSR, 0}}, 1},
              {"subs pc, lr, #4",
               inIrq,
               {{kMode, SystemMode}, {kThumb, 1}, {kFlags, 10}, {kNext, kData + 0x80}, {SP, 77}, {LR, 0}},
               3},
              {"ldmia sp!, {pc}^",
               stacked,
               {{kThumb, 1}, {kFlags, 10}, {kNext, kWram}, {IrqBank, kData + 4}, {SP, 77}, {LR, 0}},
               14},
              {"movs pc, lr",
               {{kMode, IrqMode}, {SPSR, 0xF0000031}, {LR, kData}},
               {{kMode, FiqMode}, {kFlags, 15}, {kThumb, 1}, {SP, 0}, {LR, 0}},
               3},
              {"movs pc, lr", {{SPSR, 0xF0000012}, {LR, kData}}, {{kMode, SystemMode}, {kNext, kData}}, 3},
          });
}

TEST_F(ArmState, TrapsWhatItDoesNotKnow) {
    // The undefined exception continues at address 4, with LR at the instruction after the culprit
    // and the old status, 0x5F, in the new mode's SPSR.
    const Values trapped{{kMode, UndefinedMode}, {kNext, 4}, {LR, kCode + 4}, {SP, 0}, {SPSR, 0x5F}};
    // An instruction with the never condition is passed over rather than trapped. In the last row
    // the saved status is 0x20000052: C from the live flags and IRQ mode, with nothing taken from
    // 0xF000001F.
    check(Code::Arm, kCode,
          {
              {"mcr p15, 0, r0, c1, c0, 0", {}, trapped, 1},
              {".inst 0xE10F0001 @ mrs with a stray bit", {}, trapped, 1},
              {".inst 0xE12FFE10 @ bx with a missing bit", {}, trapped, 1},
              {".inst 0xE04100D0 @ a signed load's form with L clear", {}, trapped, 1},
              {".inst 0xFE000000 @ never", {}, {{kNext, kCode + 4}}, 1},
              // An exception keeps the flags of the code that it interrupts, not those of that mode's SPSR.
              {".inst 0xE6000010",
               {{kMode, IrqMode}, {SPSR, 0xF000001F}, {kFlags, 2}},
               {{kMode, UndefinedMode}, {LR, kCode + 4}, {SP, 0}, {SPSR, 0x20000052}},
               1},
          });
}

TEST(OpcodeTables, LeaveJustTheUndefinedEncodingsUndefined) {
    // The entry at 0xC00 serves as a sample of the undefined handler, and each entry equal to it
    // counts. Defining or losing an encoding changes the total, which then has to be updated here.
    EXPECT_EQ(std::ranges::count(armOpcodeTable, armOpcodeTable[0xC00]), 1147);
    EXPECT_EQ(std::ranges::count(thumbOpcodeTable, thumbOpcodeTable[0x3A0]), 81);
}

}  // namespace
