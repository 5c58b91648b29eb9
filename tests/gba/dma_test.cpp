/*
 * Drives the DMA channels of a running machine through their registers and checks what they leave
 * in memory. Work RAM is filled beforehand with the halfwords 1, 2, 3 and so on, so a value found
 * at the destination tells which source halfword it came from. A test aims a channel and writes
 * its count and control, and the transfer runs at once, at a blank of the display or on a FIFO
 * request. The tests then compare memory, the channel's running source address or its enable bit.
 */
#include "gba/machine.h"

#include "gba/dma.h"
#include "gba/interrupts.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// The bits of a channel's count and control, as one word.
constexpr u32 kDestinationDown = 1 << 21, kDestinationFixed = 2 << 21, kDestinationReloads = 3 << 21;
constexpr u32 kSourceDown = 1 << 23, kSourceFixed = 2 << 23;
constexpr u32 kRepeat = 1 << 25, kWords = 1 << 26;
constexpr u32 kAtVBlank = 1 << 28, kAtHBlank = 2 << 28, kForFifo = 3 << 28;
constexpr u32 kIrq = 1 << 30, kEnable = 1u << 31;

class Dma : public AdvanceTest {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        for (u32 i = 0; i < 0x200; ++i)
            gbaWriteHalf(kWram + 2 * i, i + 1);
    }

    static u32 countAddress(int channel) { return kIo + io::dma(channel, io::DM0CNT_L); }

    static void aim(int channel, u32 source, u32 destination) {
        gbaWriteWord(kIo + io::dma(channel, io::DM0SAD_L), source);
        gbaWriteWord(kIo + io::dma(channel, io::DM0DAD_L), destination);
    }

    // The word with the enable bit goes last: with no timing bits set, the transfer runs within
    // that very write, from the addresses as they then stand.
    static void start(int channel, u32 source, u32 destination, u32 control) {
        aim(channel, source, destination);
        gbaWriteWord(countAddress(channel), control | kEnable);
    }

    static bool enabled(int channel) { return gbaReadWord(countAddress(channel)) & kEnable; }

    static std::vector<u16> halfwords(u32 address, u32 count) {
        std::vector<u16> values;
        for (u32 i = 0; i < count; ++i)
            values.push_back(gbaReadHalf(address + 2 * i));
        return values;
    }
};

// Addresses are rounded down to the unit moved: a word read at kWram + 7 gives halfwords 3 and 4
// from kWram + 4, and the step down then gives 1 and 2. The last row shows that repeat does not
// keep an immediate transfer enabled.
TEST_F(Dma, StepsItsAddressesAsTold) {
    const struct {
        u32 source, destination, control;
        std::vector<u16> result;
    } rows[] = {
        {kWram + 1, kIram, 3, {1, 2, 3, 0}},
        {kWram + 7, kIram, 2 | kWords | kSourceDown, {3, 4, 1, 2}},
        {kWram, kIram + 6, 3 | kDestinationDown, {0, 3, 2, 1}},
        {kWram, kIram, 3 | kDestinationFixed, {3, 0, 0, 0}},
        {kWram, kIram, 2 | kWords | kSourceFixed | kRepeat, {1, 2, 1, 2}},
    };
    for (const auto& row : rows) {
        gbaIramRegion.clear();
        start(3, row.source, row.destination, row.control);
        EXPECT_EQ(halfwords(kIram, 4), row.result) << std::hex << row.control;
        EXPECT_FALSE(enabled(3));
    }
}

TEST_F(Dma, ACountOfZeroIsTheLongest) {
    start(0, kWram, kWram, 0);
    start(3, kWram, kWram, 0);
    EXPECT_EQ(gbaDmaSource[0], kWram + 2 * 0x4000);
    EXPECT_EQ(gbaDmaSource[3], kWram + 2 * 0x10000);
}

TEST_F(Dma, TakesItsTimeFromTheProcessorAndCanInterrupt) {
    start(1, kWram, kIram, 16 | kWords | kIrq);
    EXPECT_EQ(gbaDmaPendingCycles, 116);
    EXPECT_EQ(readIo(io::IF), irq::Dma0 << 1);
    // With nothing mapped there, the read returns the last word moved, which holds halfwords 31
    // and 32.
    EXPECT_EQ(gbaReadWord(0x01000000), 32u << 16 | 31);

    const s32 before = gbaLcdCountdown;
    gbaRunCycles(1);
    EXPECT_EQ(before - gbaLcdCountdown, 116 + 3 + 5 + 5 + 7);
}

TEST_F(Dma, CannotReadTheBios) {
    start(3, 0, kWram, 2);
    EXPECT_THAT(halfwords(kWram, 3), ElementsAre(0, 0, 3));
    EXPECT_EQ(gbaDmaSource[3], 0u);
}

// Two frames have 2 * 160 visible lines, so channel 0 moves 320 halfwords. Channel 1 writes 1, 2
// and then 3, 4 over them, since its destination reloads while its source runs on.
TEST_F(Dma, RepeatsAtItsBlank) {
    start(0, kWram, kIram, 1 | kAtHBlank | kRepeat);
    start(1, kWram, kIram + 0x400, 2 | kAtVBlank | kRepeat | kDestinationReloads);
    start(2, kWram, kIram + 0x800, 1 | kAtVBlank);
    EXPECT_EQ(gbaReadHalf(kIram), 0u);
    runFrames(2);
    EXPECT_THAT(halfwords(kIram + 2 * 319, 2), ElementsAre(320, 0));
    EXPECT_THAT(halfwords(kIram + 0x400, 3), ElementsAre(3, 4, 0));
    EXPECT_THAT(halfwords(kIram + 0x800, 2), ElementsAre(1, 0));
    EXPECT_TRUE(enabled(1));
    EXPECT_FALSE(enabled(2));
}

// The mask names the channels asked to feed. Told to move one halfword, channel 2 moves four words
// to an unmoving address, where halfwords 7 and 8 remain.
TEST_F(Dma, FeedsAFifoFourWordsWhateverItWasTold) {
    start(2, kWram, kIram, 1 | kForFifo | kRepeat);
    gbaCheckDma(DmaTiming::SoundFifo, 1 << 1);
    EXPECT_EQ(gbaDmaSource[2], kWram);
    gbaCheckDma(DmaTiming::SoundFifo, 1 << 2);
    EXPECT_THAT(halfwords(kIram, 3), ElementsAre(7, 8, 0));
}

TEST_F(Dma, DoesNotRestartItselfFromInside) {
    gbaWriteWord(kWram, kEnable | kDestinationFixed);  // as halfwords: off, then on
    start(3, kWram, countAddress(3) + 2, 2 | kDestinationFixed);
    EXPECT_EQ(gbaDmaSource[3], kWram + 4);
    EXPECT_EQ(gbaDmaRunningCount, 0u);
}

// Channel 3 writes the enabling word to channel 2, that one to channel 1, and that one to channel
// 0. If each write ran a whole transfer, 2^16 * 2^14 * 2^14 * 2^14 = 2^58 words would move and the
// test would never end.
TEST_F(Dma, ChannelsThatStartEachOtherComeToAnEnd) {
    constexpr u32 kLongest = kWords | kSourceFixed | kDestinationFixed;
    gbaWriteWord(kIram, kLongest | kEnable);
    aim(0, kIram, kIram + 4);
    aim(1, kIram, countAddress(0));
    aim(2, kIram, countAddress(1));
    start(3, kIram, countAddress(2), kLongest);
    EXPECT_EQ(gbaReadWord(kIram + 4), kLongest | kEnable);
}

TEST_F(Dma, OneThatOutlastsItsPeriodStillLetsTheRunCallReturn) {
    start(3, kWram, kIram, 0x400 | kAtHBlank | kRepeat | kSourceFixed | kDestinationFixed);
    runFrames(1);
    EXPECT_NEAR(headlessHost.framesEnded, 11, 1);
}

}  // namespace
