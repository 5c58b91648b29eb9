// Loading, initialising and resetting the Advance.

#include "gba/machine.h"

#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/state/save_state.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr u32 kMegabyte = 1 << 20;

class Lifecycle : public AdvanceTest {
protected:
    void useBios(size_t size) {
        gbaInitCore(folder.write("firmware.bios", Bytes(size, 0x5A)), true);
        gbaResetCore();
    }

    ScratchFolder folder;
};

// Each halfword past the image reads as its address divided by two, cut to 16 bits: 0x10002 gives
// 0x8001. The image's odd last byte is filled up with a zero, hence 0x0077 below it.
TEST_F(Lifecycle, BeyondTheImageTheRomReadsItsOwnAddress) {
    startImage(Bytes(0x10001, 0x77));
    EXPECT_EQ(gbaReadWord(kRom + 0x10000), 0x80010077u);
    EXPECT_EQ(gbaReadWord(kRom + 0x100000), 0x00010000u);
    EXPECT_EQ(gbaReadWord(kRom + 0x1FFFFFC), 0xFFFFFFFEu);
}

// An image of one and a half megabytes repeats every two, so its tail is never cut off. Mirroring
// ends before 16 megabytes, where the address shows again.
TEST_F(Lifecycle, MirroringRepeatsWholeMegabytesAndKeepsTheImagesTail) {
    const Bytes image = randomBytes(kMegabyte + kMegabyte / 2, 1);
    startImage(image);
    gbaMirrorRom(true);
    for (const u32 copy : {0u, 2 * kMegabyte, 14 * kMegabyte})
        EXPECT_TRUE(std::equal(image.begin(), image.end(), gbaRomRegion + copy)) << copy;
    EXPECT_EQ(gbaReadWord(kRom + 16 * kMegabyte), 0x00010000u);
}

TEST_F(Lifecycle, AMultibootImageRunsFromWorkRamAsFarAsItFits) {
    const Bytes image = randomBytes(0x50000, 2);
    EXPECT_EQ(gbaLoadRom(folder.write("game.mb", image)), 0x40000u);
    gbaInitCore({}, false);
    gbaResetCore();
    EXPECT_EQ(armNextInsnAddr, kWram);
    EXPECT_TRUE(std::ranges::equal(gbaWramRegion.bytes(), ByteView(image).first(0x40000)));
}

// A working program is loaded first each time, so that a failed load has something to drop. Both
// errors stay listed, as the host is reset only between tests.
TEST_F(Lifecycle, AFailedLoadIsReportedAndHoldsNothing) {
    for (const Path& path : {folder.write("empty.gba", Bytes{}), folder / "missing.gba"}) {
        startProgram({kArmLoop});
        EXPECT_EQ(gbaLoadRom(path), 0u);
        EXPECT_EQ(gbaRomRegion, nullptr);
        EXPECT_EQ(gbaPeek<u32>(kRom), 0u);
    }
    EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr("Error opening image"), HasSubstr("missing.gba")));
}

// 0xD3 is supervisor mode with both interrupts masked; 0x5F is system mode with only the fast one
// masked. The skip setting is read at reset, so the core need not be initialised again.
TEST_F(Lifecycle, ABiosFileStartsAtItsResetVectorUnlessTheIntroIsSkipped) {
    const auto start = [] { return std::tuple(armNextInsnAddr, armRegisterFile[arm::CPSR], armRegisterFile[arm::SP]); };
    useBios(0x4000);
    EXPECT_EQ(start(), std::tuple(0u, 0xD3u, 0u));
    EXPECT_EQ(readIo(io::VCOUNT), 0);
    EXPECT_EQ(gbaLcdCountdown, 1008);

    biosIntroSkipped = true;
    gbaResetCore();
    EXPECT_EQ(start(), std::tuple(kRom, 0x5Fu, 0x03007F00u));
    EXPECT_EQ(readIo(io::VCOUNT), 0x7E);
}

// The good file comes first and fills offset 0x3000 with 0x5A. A zero there shows that neither it
// nor part of the wrong one remains.
TEST_F(Lifecycle, ABiosFileOfAnotherSizeLeavesNoTrace) {
    useBios(0x4000);
    for (const size_t size : {0x3FFF, 0x4001}) {
        useBios(size);
        EXPECT_FALSE(biosFileInUse);
        EXPECT_EQ(gbaBiosRegion[0x3000], 0);
    }
    EXPECT_THAT(headlessHost.errors, ElementsAre("Invalid BIOS file size", "Invalid BIOS file size"));
}

TEST_F(Lifecycle, TwoRunsFromResetAgreeWhateverCameBetween) {
    startCartridge("workload_thumb_rom.gba");
    const auto runFromReset = [] {
        gbaResetCore();
        gbaRunCycles(3000);
        return gbaWriteStateStream();
    };
    const Bytes first = runFromReset();

    // Spoils registers and also the counters and flags kept outside them. Any that survived the
    // reset, such as 500 pending DMA cycles, could shift the second run and change its saved
    // state.
    writeIo(io::DISPCNT, 0x0F00);
    writeIo(io::TM0CNT, 0x80);
    gbaDmaPendingCycles = 500;
    gbaIrqPending = true;
    gbaIrqDelayCycles = gbaBiosCallCycles = 3;
    gbaStop();
    EXPECT_TRUE(runFromReset() == first);
}

}  // namespace
