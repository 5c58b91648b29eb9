/*
 * Checks the emulator's own versions of the BIOS calls by what they leave in registers, memory and
 * emulator state. Most tests put input at kSource, let swi() run a real SWI instruction at kCode,
 * and then compare R0 to R3 or the memory at kTarget. Calls that do not simply come back behind
 * the SWI, such as the soft reset, are begun with startCall() and stepped from there. The timing
 * test loads registers the same way but calls gbaBiosCall() itself, so that it can read the cycle
 * count before the processor runs on.
 */
#include "gba/bios/bios_call.h"

#include "common/sound_settings.h"
#include "gba/bios/bios_fixture.h"
#include "gba/interrupts.h"
#include "gba/lcd.h"

#include <cmath>
#include <numbers>

using testing::Each;
using testing::ElementsAre;

namespace {

// Flag bits in the control word, above the count in its low bits: kFill repeats the first unit
// instead of copying, and kWords makes the units 32 bits wide.
constexpr u32 kFill = 1 << 24;
constexpr u32 kWords = 1 << 26;

using BiosCalls = BiosFixture;

TEST_F(BiosCalls, SimpleResults) {
    gbaPoke<u32>(kSource + 4, 1 << 20);  // a sample's rate at key 180
    // Angles from call 0x0A count 0x10000 to a turn, so straight up is 0x4000. For 0x1F, key 168
    // is twelve keys, one octave, below 180 and gives half the stored rate, 1 << 19. Key 167 with
    // a fine part of 256 is the same pitch, as 256 parts make a key. Pitches above key 180 have to
    // give 0.
    const struct {
        u8 call;
        Arguments arguments;
        u32 result;
    } cases[] = {
        {0x08, {99}, 9},
        {0x08, {0xFFFFFFFF}, 65535},
        {0x09, {0}, 0},
        {0x0A, {0x100, 0}, 0},
        {0x0A, {-0x100u, 0}, 0x8000},
        {0x0A, {0, 0x100}, 0x4000},
        {0x0A, {0, -0x100u}, 0xC000},
        {0x0D, {}, 0xBAAE187F},
        {0x1F, {kSource, 168, 0}, 1 << 19},
        {0x1F, {kSource, 167, 256}, 1 << 19},
        {0x1F, {kSource, 181, 0}, 0},
        {0x1F, {kSource, 180, 0xFFFFFFFF}, 0},
    };
    for (const auto& [call, arguments, result] : cases)
        EXPECT_EQ(swi(call, arguments)[0], result) << int{call} << " of " << arguments[0] << ", " << arguments[1];
}

TEST_F(BiosCalls, ArcTan2GoesAllRoundTheCircle) {
    // Starting at 5 keeps clear of the axes, which SimpleResults covers. At 45 degrees the result
    // should be 45 * 65536 / 360 = 8192, and the slack of 4 takes up the rounding of x, y and the
    // expected value.
    for (int degrees = 5; degrees < 360; degrees += 10) {
        const double angle = degrees * std::numbers::pi / 180;
        const s32 x = std::lround(10000 * std::cos(angle)), y = std::lround(10000 * std::sin(angle));
        EXPECT_NEAR(swi(0x0A, {static_cast<u32>(x), static_cast<u32>(y)})[0], degrees * 65536 / 360, 4) << degrees;
    }
    swi(0x0A, {-1u, 0x20000});  // the quotient of INT_MIN and -1 must not trap
    swi(0x0A, {0x80000000, -1u});
}

TEST_F(BiosCalls, AffineSetsRotateAndScale) {
    // A quarter turn, twice as wide and half as high, with texture point (16, 32) at screen point (10, -3).
    put<u32>(kSource, {16 << 8, 32 << 8});
    // Only the angle's high byte counts: 0x40 of 0x100 is the quarter turn, and the 0xFF below it
    // must change nothing.
    put<s16>(kSource + 8, {10, -3, 0x200, 0x80, 0x40FF});
    swi(0x0E, {kSource, kTarget, 1});
    EXPECT_THAT(get<s16>(kTarget, 4), ElementsAre(0, -0x200, 0x80, 0));
    // The start is the texture point less the matrix times the screen point. For x that is 0 * 10
    // + -0x200 * -3 = 0x600, or 6 with 8 fraction bits; for y it is 0x80 * 10 = 0x500, or 5. The
    // last 0 shows that a count of 1 writes one set.
    EXPECT_THAT(get<s32>(kTarget + 8, 3), ElementsAre((16 - 6) << 8, (32 - 5) << 8, 0));

    // An eighth of a turn and a half turn, spread out as in OAM.
    put<u16>(kSource, {0x100, 0x100, 0x2000, 0, 0x100, 0x300, 0x8000, 0});
    swi(0x0F, {kSource, 0x07000006, 2, 8});
    std::vector<s16> elements;
    // The stride of 8 bytes puts the elements in every fourth halfword. The ninth one read shows
    // that nothing follows two sets of four.
    for (u32 address = 0x07000006; elements.size() < 9; address += 8)
        elements.push_back(gbaPeek<s16>(address));
    EXPECT_THAT(elements, ElementsAre(181, -181, 181, 181, -0x100, 0, 0, -0x300, 0));

    swi(0x0F, {kSource, 0x0F000000, INT32_MAX, 0});  // returns
}

TEST_F(BiosCalls, CopiesAndFills) {
    // Word units align the source down, so kSource + 2 copies from kSource. Call 0x0C rounds up to
    // eight words: a count of 1 writes 16 halfwords and 9 writes 32. Sources in the BIOS, or
    // running past 0x0FFFFFFF, write nothing.
    const struct {
        u8 call;
        u32 source, control;
        std::vector<u16> written;
    } cases[] = {
        {0x0B, kSource + 2, 3, {2, 3, 4}},
        {0x0B, kSource + 2, 3 | kFill, {2, 2, 2}},
        {0x0B, kSource + 2, 2 | kWords, {1, 2, 3, 4}},
        {0x0B, kSource + 4, 2 | kWords | kFill, {3, 4, 3, 4}},
        {0x0B, kSource, kFill, {}},
        {0x0B, 0x0F000000, 2, {0x1CAD, 0x1CAD}},
        {0x0B, 0x00000020, 4, {}},
        {0x0B, 0x0FFFFFFC, 4, {}},
        {0x0C, kSource, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {0x0C, kSource + 32, 9 | kFill, std::vector<u16>(32, 17)},
        {0x0C, 0x00000000, 8, {}},
    };
    put<u16>(kSource, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 17, 18});
    for (auto [call, source, control, written] : cases) {
        put(kTarget, std::vector<u16>(40));
        const Arguments arguments{source, kTarget, control};
        EXPECT_EQ(swi(call, arguments), arguments);
        // Padding the expectation with zeros to the whole cleared area makes a write past the end
        // fail too.
        written.resize(40);
        EXPECT_EQ(get<u16>(kTarget, 40), written) << std::hex << int{call} << ' ' << source << ' ' << control;
    }
}

// From ROM (waits 4, 7 and 5) to work RAM (2, 5 and 5), worked out by hand.
TEST_F(BiosCalls, LongCallsTakeTime) {
    constexpr u32 kData = 0x08001000, kLayout = 0x03000400;
    // As a header this asks the unpackers for 100 bytes, hence the factors of 100, or of 50 where
    // halfwords are counted. The layout below widens 100 source bytes from 1 bit to 8.
    put<u32>(kData, {100 << 8});
    put<u32>(kLayout, {0x08010000 | 100, 0});
    const struct {
        u8 call;
        u32 control;
        s32 cycles;
    } cases[] = {
        {0x0B, 64, 32 * 17},          {0x0B, 64 | kFill, 32 * 10},
        {0x0B, 64 | kWords, 16 * 22}, {0x0B, 64 | kWords | kFill, 16 * 12},
        {0x0C, 64, 2 * 105},          {0x0C, 64 | kFill, 2 * 53},
        {0x10, kLayout, 100 * 36},    {0x11, 0, 100 * 11},
        {0x12, 0, 100 * 21},          {0x13, 0, 100 * 37},
        {0x14, 0, 100 * 17},          {0x15, 0, 50 * 44},
        {0x16, 0, 100 * 19},          {0x17, 0, 50 * 49},
        {0x18, 0, 50 * 19},           {0x08, 0, 0},
    };
    for (const auto& [call, control, cycles] : cases) {
        // The second source lies in the BIOS, where a refused call must cost no time.
        for (const u32 source : {kData, 0x100u}) {
            gbaBiosCallCycles = 0;
            startCall(call, {source, kTarget, control});
            gbaBiosCall(call);
            EXPECT_EQ(gbaBiosCallCycles, source == kData ? cycles : 0) << std::hex << int{call} << ' ' << control;
        }
    }
}

TEST_F(BiosCalls, SoftResetRestartsWhereTheFlagSays) {
    for (const u32 start : {0x08000000u, 0x02000000u}) {
        gbaPoke<u32>(start, 0xE3A04000 | start >> 24);  // mov r4, #region
        gbaPoke<u8>(0x03007FFA, start == 0x02000000);
        // These two words lie on either side of 0x03007E00, where the area that the reset clears
        // begins, so the lower one has to survive.
        gbaPoke<u32>(0x03007DFC, 1);
        gbaPoke<u32>(0x03007E00, 1);
        armRegisterFile[arm::SP] = 0;
        startCall(0x00, {});
        // Stopping one instruction past the start makes sure that the mov has run, so R4 tells
        // which region was entered.
        ASSERT_TRUE(stepTo(start + 4));
        EXPECT_EQ(armRegisterFile[4], start >> 24);
        EXPECT_EQ(armRegisterFile[arm::SP], 0x03007F00u);
        EXPECT_FALSE(armIrqAllowed);
        EXPECT_THAT(get<u32>(0x03007DFC, 2), ElementsAre(1, 0));
    }
}

TEST_F(BiosCalls, EachResetFlagClearsItsOwnPart) {
    // A probe's index is the number of the flag that clears it: in pass 3 only 0x06017FFE may read
    // 0.
    const u32 probes[] = {0x0203FFFE, 0x03007DFE, 0x050003FE, 0x06017FFE,
                          0x070003FE, 0x04000140, 0x04000090, 0x04000008};
    for (int flag = 0; flag < 8; ++flag) {
        for (const u32 probe : probes)
            gbaWriteHalf(probe, 1);
        // Flag 1 stops short of this address, although it clears the halfword just below.
        gbaWriteHalf(0x03007E00, 1);
        gbaWriteIoRegister(io::DISPCNT, 0x0403);

        // Flag 1 covers the RAM that holds the SWI itself. The call still counts as returned,
        // since stepTo() looks only at the address.
        swi(0x01, {1u << flag});
        for (int probe = 0; probe < 8; ++probe)
            EXPECT_EQ(gbaPeek<u16>(probes[probe]), probe != flag) << "flag " << flag << ", probe " << probe;
        EXPECT_EQ(gbaPeek<u16>(0x03007E00), 1);
        EXPECT_EQ(gbaDispcnt, 0x80);
    }
    // After the last pass, flag 7, the scale is 1.0 with 8 fraction bits and not 0.
    EXPECT_EQ(gbaShadow(io::BG3PD), 0x100);
}

TEST_F(BiosCalls, HaltAndStopPutTheProcessorToSleep) {
    swi(0x02, {});
    EXPECT_TRUE(gbaHalted && !gbaStopped);
    gbaResetCore();
    swi(0x03, {});
    EXPECT_TRUE(gbaHalted && gbaStopped);
}

TEST_F(BiosCalls, TheSoundDriversCallsAreHarmless) {
    // R0 moves past 36 words of 4 bytes. Each holds 0x9C, where the built-in image has a bare bx
    // lr.
    EXPECT_EQ(swi(0x2A, {kTarget})[0], kTarget + 144);
    EXPECT_THAT(get<u32>(kTarget, 36), Each(0x9C));
    EXPECT_EQ(gbaPeek<u32>(kTarget + 144), 0u);

    swi(0x19, {1});
    EXPECT_TRUE(soundOutputPaused);
    swi(0x19, {0});
    EXPECT_FALSE(soundOutputPaused);
}

TEST_F(BiosCalls, AnUnsupportedCallWarnsOnce) {
    // Cleared so that a warning is due again. The second call differs in number and processor
    // state but must add no second error.
    biosWarningShown = false;
    swi(0x20, {});
    swi(0x30, {}, true);
    EXPECT_THAT(headlessHost.errors,
                ElementsAre(testing::StartsWith("Unsupported BIOS function 20 called from 03000100.")));
}

TEST_F(BiosCalls, ABiosFileGetsAllButTheDebuggersCalls) {
    biosFileInUse = true;
    // The text ends at the zero, so the '!' must not come out.
    put<char>(kSource, {'h', 'i', 0, '!'});
    swi(0xFF, {kSource});
    EXPECT_EQ(headlessHost.debugOutput, "hi");

    // One step has to land on the SWI vector at 8 with R0 still 0; the emulated call would have
    // put 0xBAAE187F there.
    startCall(0x0D, {});
    gbaRunCycles(1);
    EXPECT_EQ(armNextInsnAddr, 8u);
    EXPECT_EQ(armRegisterFile[0], 0u);
}

}  // namespace
