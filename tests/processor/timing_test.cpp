// Code in the cartridge, where wait states and the prefetch buffer decide what it costs.

#include "processor.h"

namespace {

using Timing = ProcessorTest;

// Well away from a multiple of 0x20000, where a fetch can cost more.
constexpr u32 kInRom = kRom + 0x100;
constexpr u16 kFastWithPrefetch = 0x4317;  // 3 waits for a first halfword and 1 for each further one

TEST_F(Timing, WaitControlSetsTheTables) {
    // Order of the four: first and further halfword, then first and further word. A word crosses
    // the cartridge's 16-bit bus as two halfwords, so with waits 3 and 1 a first word waits 3 + 1
    // + 1 = 5 and a further one 1 + 1 + 1 = 3.
    const auto waitsOf = [](u32 region) {
        return std::array<int, 4>{gbaWaitNonSeq16[region], gbaWaitSeq16[region], gbaWaitNonSeq32[region],
                                  gbaWaitSeq32[region]};
    };
    writeIo(io::WAITCNT, kFastWithPrefetch);
    EXPECT_EQ(waitsOf(0x9), (std::array{3, 1, 5, 3}));
    EXPECT_EQ(waitsOf(0xA), (std::array{4, 4, 9, 9}));
    EXPECT_EQ(waitsOf(0xD), (std::array{8, 8, 17, 17}));
    EXPECT_EQ(waitsOf(0xE), (std::array{8, 8, 17, 17}));
    writeIo(io::WAITCNT, 0x06C0);
    EXPECT_EQ(waitsOf(0xB), (std::array{2, 1, 4, 3}));
    EXPECT_EQ(waitsOf(0xC), (std::array{2, 1, 4, 3}));
    EXPECT_FALSE(gbaPrefetchEnabled);
}

TEST_F(Timing, WithoutPrefetchEveryFetchWaits) {
    // The sums keep an instruction's own cycles apart from its waits. A Thumb fetch here waits 4
    // when it is first and 2 when it follows on. After the ldr has used the bus, the next fetch is
    // a first one again: 3 of its own, 4 for that fetch and 5 for the work RAM.
    check(Code::Thumb, kInRom,
          {
              {"mov r8, r8", {}, {}, 1 + 2},
              {"ldr r0, [r1]; mov r8, r8", {{1, kWram}}, {}, (3 + 4 + 5) + (1 + 2)},
              {"b .", {}, {}, 3 + 4 + 2 + 2},
              {"pop {pc}", {{arm::SP, kData}, {kData, kInRom}}, {{arm::SP, kData + 4}}, 1 + 3 + 4 + 4},
              {"svc 8", {}, {}, 3},
          });
    check(Code::Arm, kInRom,
          {
              {"moveq r0, #1", {}, {}, 1 + 5},
              {"str r0, [r1]", {{1, kData}}, {}, 2 + 7},
              {"svc 0x80000", {}, {}, 3 + 5 + 5 + 7},
              // A multiply reads ahead even so.
              {"mul r0, r1, r2", {{2, 0x10000}}, {{kPrefetch, 0}}, 3 + 0},
          });
}

TEST_F(Timing, ThumbCodeIsReadAheadDuringSlowAccesses) {
    // In kPrefetch a set bit 0 is a halfword ready to be taken without waiting. With 0x101 the
    // first mov uses it up, the second pays the full 3 of a first fetch because of bit 8, and the
    // third pays 1. Reading data from the cartridge needs the same bus and leaves the buffer
    // empty, as the ldrb row shows.
    check(Code::Thumb, kInRom,
          {
              {"ldr r0, [r1]", {{1, kWram}}, {{kPrefetch, 0b11111}}, 3 + 3 + 5},
              {"ldr r0, [r1]; mov r8, r8; mov r8, r8", {{1, kData}}, {}, (3 + 3) + 1 + (1 + 1)},
              {"ldr r0, [r1]", {{1, kData}, {kPrefetch, 0b111}}, {{kPrefetch, 1}}, 3},
              {"ldrb r0, [r1]", {{1, kRom + 5}, {kPrefetch, 0b111}}, {{kPrefetch, 0}}, 3 + 3},
              {"ldmia r1, {r1-r3}", {{1, kWram}}, {{1, 0}, {kPrefetch, 0x13F}}, 3 + 15 + 2},
              {"mov r8, r8; mov r8, r8; mov r8, r8", {{kPrefetch, 0x101}}, {}, 1 + (1 + 3) + (1 + 1)},
              {"muls r0, r1", {{0, 0x100}, {kPrefetch, 1}}, {{0, 0}, {kFlags, 4}, {kPrefetch, 1}}, 3},
              {"bcs .", {{kFlags, 2}, {kPrefetch, 0b11}}, {{kPrefetch, 0}}, 3 + 0 + 0 + 3},
              {"bhi .", {{kFlags, 2}, {kPrefetch, 0b11}}, {{kPrefetch, 0}}, 3 + 0 + 1 + 1},
              {"mov pc, r0", {{0, kInRom}, {kPrefetch, 0b1}}, {}, 3 + 2 * 0 + 3},
              {"bx r0", {{0, kInRom + 1}, {kPrefetch, 0xFF}}, {}, 3 + 1 + 1 + 3},
          },
          kFastWithPrefetch);
}

TEST_F(Timing, ArmCodeTakesTwoHalfwordsAtATime) {
    // With three halfwords ready, the first nop takes two and waits for nothing. The second finds
    // one and waits 1 for its other half. The third finds none and pays 3 for a whole further
    // word.
    check(Code::Arm, kInRom,
          {
              {"nop; nop; nop", {{kPrefetch, 0b111}}, {}, 1 + (1 + 1) + (1 + 3)},
              {"swp r0, r0, [r1]", {{1, kData}}, {{kPrefetch, 0}}, 4 + 5},
              {"str r0, [r1]", {{0, 0x4317}, {1, kIo + io::WAITCNT}}, {{kPrefetch, 0}}, 2 + 5},
              // The two sequential fetches come first and empty the buffer, so the third is a full one.
              {"svc 0x80000", {{kPrefetch, 0b11}}, {{kPrefetch, 0}}, 3 + 0 + 3 + 5},
          },
          kFastWithPrefetch);
}

TEST_F(Timing, ArmCodeAddressesTheCartridgeAnewAtABlockStart) {
    // The middle nop, at kRom + 0x20000, waits 7 as for a first word, where its neighbours wait 5.
    // Thumb code at the same address keeps the ordinary 2.
    check(Code::Arm, kRom + 0x20000 - 4, {{"nop; nop; nop", {}, {}, (1 + 5) + (1 + 7) + (1 + 5)}});
    check(Code::Arm, kRom + 0x40000, {{"nop", {}, {}, 1 + 5}});
    check(Code::Thumb, kRom + 0x20000, {{"mov r8, r8", {}, {}, 1 + 2}});
}

}  // namespace
