// The execute loop, and whole programs in it.

#include "cartridges/gba/workload/workload.h"
#include "processor.h"

#include <gmock/gmock.h>
#include <random>

namespace {

using Slice = ProcessorTest;

// The same C workload runs on the host and in a cartridge for each build, from one seed, so the
// host's results are the reference. The first word of work RAM has to become non-zero, and the
// results follow it as words: result 2 is read from kWram + 12.
TEST_F(Slice, CompiledCGivesTheHostsResults) {
    std::array<u32, kWorkloadResults> expected;
    runWorkload(2463534242, expected.data());
    for (const std::string build : {"arm_O0", "arm_Os", "arm_O3", "arm_iram", "thumb_O0", "thumb_Os", "thumb_O3",
                                    "thumb_rom", "mixed_O0", "mixed_Os", "mixed_O3"}) {
        startCartridge("workload_" + build + ".gba");
        runFrames(3);
        EXPECT_GT(get(kWram), 0u) << build;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(get(kWram + 4 + 4 * i), expected[i]) << build << ", result " << i;
    }
}

// When the store executes, the two instructions behind it are already in the pipeline. A new word
// at kCode + 8 is therefore missed and r0 becomes 1. Written to kCode + 12 it is fetched later, so
// r0 becomes 16. In the third program the branch refills the pipeline from kCode + 8, and even the
// near store takes effect. The closing "b ." holds the program in place until the cycles run out.
TEST_F(Slice, AStoreComesTooLateForTheTwoInstructionsAlreadyFetched) {
    const auto r0After = [](const char* source) {
        place(Code::Arm, kCode, source);
        set({{0, 0}, {1, 0xE2800010}, {2, kCode + 8}});  // add r0, r0, #16
        gbaRunCycles(50);
        return get(0);
    };
    EXPECT_EQ(r0After("str r1, [r2]; nop; add r0, #1; b ."), 1u);
    EXPECT_EQ(r0After("str r1, [r2, #4]; nop; nop; add r0, #1; b ."), 16u);
    EXPECT_EQ(r0After("str r1, [r2]; b .+4; add r0, #1; b ."), 16u);
}

// A hook makes the loop take every instruction the careful way. Random code that starts just before the end of a memory
// meets every case in which the quick way could differ.
TEST_F(Slice, TheQuickLoopAgreesWithTheCarefulOne) {
    // Both runs of a seed draw the same numbers in the same order, so code, registers and wait
    // states are equal and the hook is the one difference. Seed 7 picks ends[2] and starts Thumb
    // code at kRom + 0x1FFC0.
    const auto outcome = [](u32 seed, void (*hook)()) {
        const u32 ends[] = {kIram + 0x8000, kWram + 0x1000000, kRom + 0x20000, kRom + 0x2000000, kIram + 0x1000};
        const u32 start = ends[seed % std::size(ends)] - 0x40;
        std::mt19937 random(seed);
        gbaResetCore();
        gbaIramRegion.clear();
        writeIo(io::WAITCNT, random());
        // Odd seeds get arbitrary Thumb halfwords. For ARM, bits 26 and 27 are cleared first; then
        // three words in four get the condition "always" or "never", and the rest get bit 26,
        // which makes them single loads and stores under a random condition.
        for (u32 address = start - 0x200; address < start + 0x200; address += 4)
            gbaPoke<u32>(address,
                         seed & 1 ? random() : (random() & 0xF3FFFFFF) | (random() % 4 ? 0xE0000000 : 1 << 26));
        // Addresses from start to start + 0x7F lie on both sides of the memory's end, which is at
        // start + 0x40, so loads and stores can cross it and hit the code itself.
        for (u32 number = 0; number < arm::PC; ++number)
            set({{number, start + random() % 0x80}});
        goTo(seed & 1 ? Code::Thumb : Code::Arm, start);

        armInstructionHook = hook;
        gbaRunCycles(400);
        armInstructionHook = nullptr;
        gbaPackCpsr();
        return std::tuple(armRegisterFile, armPrefetchWords, armNextInsnAddr, gbaPrefetchCounter, gbaLcdCountdown);
    };
    // Five ends and two instruction sets give ten combinations, and a thousand seeds visit each a
    // hundred times.
    for (u32 seed = 0; seed < 1000; ++seed) {
        const auto quick = outcome(seed, nullptr);
        ASSERT_EQ(quick, outcome(seed, [] {})) << "seed " << seed;
    }
}

TEST_F(Slice, ABreakpointEndsTheRunBeforeItself) {
    // Static, because a lambda that serves as a plain function pointer cannot capture. It outlives
    // the test, hence the clear.
    static std::vector<int> heard;
    heard.clear();
    const auto silent = std::exchange(armDebuggerSignalHook, [](int signal, int comment) {
        heard.insert(heard.end(), {signal, comment});
    });
    for (const auto& [code, source] : {std::pair(Code::Arm, "add r0, #1; .inst 0xE1212374; add r0, #1"),
                                       std::pair(Code::Thumb, "adds r0, #1; .inst.n 0xBE56; adds r0, #1")}) {
        set({{0, 0}});
        place(code, kCode, source);
        const u32 width = code == Code::Arm ? 4 : 2;
        // The second run starts on the breakpoint itself: r0 stays 1 and the hook hears the same
        // comment again. ARM splits that comment around the 7 in 0xE1212374, giving 0x1234; Thumb
        // keeps it in the low byte, 0x56.
        for (int attempt = 0; attempt < 2; ++attempt) {
            gbaRunCycles(1000);
            expect({{0, 1}, {kNext, kCode + width}, {arm::PC, kCode + 2 * width}});
        }
    }
    armDebuggerSignalHook = silent;
    EXPECT_THAT(heard, testing::ElementsAre(5, 0x1234, 5, 0x1234, 5, 0x56, 5, 0x56));
}

// LR is the next instruction plus 4 in both states, so one "subs pc, lr, #4" returns to either.
// Writing the PC with the S bit also brings back the saved status, and with it Thumb state, mode
// and interrupt permission.
TEST_F(Slice, AnInterruptReturnsToTheInstructionThatWasNext) {
    for (const Code code : {Code::Arm, Code::Thumb}) {
        gbaResetCore();
        goTo(code, kRom + 0x200);
        set({{kFlags, 9}});
        gbaRaiseIrq();
        expect({{arm::LR, kRom + 0x204}, {arm::SP, 0x03007FA0}, {kNext, 0x18}, {kThumb, 0}, {kFlags, 9}});
        EXPECT_FALSE(armIrqAllowed);

        place(Code::Arm, kCode, "subs pc, lr, #4");
        step();
        expect({{kNext, kRom + 0x200}, {kThumb, code == Code::Thumb}, {kMode, arm::SystemMode}, {kFlags, 9}});
        EXPECT_TRUE(armIrqAllowed);
        EXPECT_EQ(gbaReadWord(0), 0xE55EC002);
    }
}

TEST_F(Slice, AModeThatDoesNotExistIsReportedOnceUntilTheNextReset) {
    for (int reset = 0; reset < 2; ++reset) {
        gbaResetCore();
        // The loop enters mode 0x15 many times within the 1000 cycles, yet one message per reset
        // is expected.
        place(Code::Arm, kCode, "1: msr cpsr_c, #0x15; msr cpsr_c, #0x1F; b 1b");
        gbaRunCycles(1000);
    }
    EXPECT_THAT(headlessHost.errors, testing::ElementsAre("Unsupported ARM mode 15", "Unsupported ARM mode 15"));
}

}  // namespace
