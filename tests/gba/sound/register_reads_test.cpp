// What a game reads back from the sound registers, through the whole machine's bus.
#include "gba/machine.h"

#include "common/sound_settings.h"

namespace {

// A new game finds the sound switched off.
class SoundReads : public AdvanceTest {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        writeIo(io::SGCNT1, 0x80);
    }
};

constexpr u32 kNothing = 0x01000000;
constexpr int kLengthClock = 1 << 16;  // cycles: lengths count at 256 Hz

// Each register after 0xFFFF was written to it, and to every register above it. Every channel has been started by
// then and none has had time to end, so SGCNT1 shows all four playing.
constexpr std::pair<u32, u16> kAfterAllOnes[] = {
    {0x60, 0x007F}, {0x62, 0xFFC0}, {0x64, 0x4000}, {0x66, 0},      {0x68, 0xFFC0}, {0x6A, 0},
    {0x6C, 0x4000}, {0x6E, 0},      {0x70, 0x00E0}, {0x72, 0xE000}, {0x74, 0x4000}, {0x76, 0},
    {0x78, 0xFF00}, {0x7A, 0},      {0x7C, 0x40FF}, {0x7E, 0},      {0x80, 0xFF77}, {0x82, 0x770F},
    {0x86, 0},      {0x88, 0xC3FE}, {0x8A, 0},      {0x84, 0x008F},
};

void expectEveryWidth(u32 offset, u16 expected) {
    EXPECT_EQ(gbaReadHalf(kIo + offset), expected) << std::hex << offset;
    EXPECT_EQ(gbaReadByte(kIo + offset), expected & 0xFF) << std::hex << offset;
    EXPECT_EQ(gbaReadByte(kIo + offset + 1), expected >> 8) << std::hex << offset;
}

TEST_F(SoundReads, RegistersAnswerOnlyTheirReadableBitsAtEveryWidth) {
    for (const u16 written : {0xFFFF, 0x0000}) {
        for (const auto& [offset, ones] : kAfterAllOnes) {
            writeIo(offset, written);
            expectEveryWidth(offset, written ? ones : 0);
        }
    }

    writeIo(io::SGCNT1, 0x80);  // the last row switched it off
    for (const auto& [offset, ones] : kAfterAllOnes)
        writeIo(offset, 0xFFFF);
    EXPECT_EQ(gbaReadWord(kIo + 0x60), 0xFFC0007Fu);
    EXPECT_EQ(gbaReadWord(kIo + 0x84), 0x0000008Fu);
    EXPECT_EQ(gbaReadWord(kIo + 0x88), 0x0000C3FEu);
    EXPECT_EQ(gbaReadWord(kIo + 0x7D), 0xFF000040u);  // rotated, as every misaligned word

    // A DMA reads what the processor reads.
    gbaWriteWord(kIo + io::dma(3, io::DM0SAD_L), kIo + io::SG10_L);
    gbaWriteWord(kIo + io::dma(3, io::DM0DAD_L), kIram);
    gbaWriteWord(kIo + io::dma(3, io::DM0CNT_L), 1u << 31 | std::size(kAfterAllOnes));
    for (const auto& [offset, ones] : kAfterAllOnes)
        EXPECT_EQ(gbaIramRegion.read<u16>(offset - io::SG10_L), ones) << std::hex << offset;

    // The I/O viewer and save states still see what was written.
    EXPECT_EQ(gbaIoRegion.read<u16>(0x64), 0xFFFF);
}

TEST_F(SoundReads, WaveMemoryReadsAsWrittenAndTheFifosAreWriteOnly) {
    startProgram({kArmLoop, 0x44332211});
    writeIo(io::SGCNT1, 0x80);
    gbaWriteWord(kIo + io::WAVE_RAM + 4, 0x89ABCDEF);
    EXPECT_EQ(gbaReadWord(kIo + io::WAVE_RAM + 4), 0x89ABCDEFu);
    for (const u32 fifo : {io::SIGFIFOA_L, io::SIGFIFOB_L}) {
        gbaWriteWord(kIo + fifo, 0x12345678);
        EXPECT_EQ(gbaReadWord(kIo + fifo), gbaReadWord(kNothing));
        EXPECT_EQ(gbaReadHalf(kIo + fifo + 2), 0x4433u);
    }
}

TEST_F(SoundReads, SwitchingTheChipOffClearsItsRegistersAndLocksThem) {
    for (const auto& [offset, ones] : kAfterAllOnes)
        writeIo(offset, 0xFFFF);
    writeIo(io::SGCNT1, 0);
    writeIo(io::SG10_H, 0xFFFF);
    for (const u32 offset : {io::SG10_L, io::SG10_H, io::SG30_L, io::SG41, io::SGCNT0_L, io::SGCNT1})
        EXPECT_EQ(readIo(offset), 0) << std::hex << offset;
    EXPECT_EQ(readIo(io::SGCNT0_H), 0x770F);
    EXPECT_EQ(readIo(io::SGBIAS), 0xC3FE);

    writeIo(io::SGCNT1, 0x80);
    EXPECT_EQ(readIo(io::SG10_H), 0);
    EXPECT_EQ(readIo(io::SGCNT1), 0x80);
}

// A length of 64 - n runs out after n clocks of the 256 Hz sequencer, less a fraction of the first one. (Enabling the
// length while the next step does not clock lengths would cost a clock more; a new game starts before a step that
// does.)
TEST_F(SoundReads, AChannelsBitInSgcnt1ClearsWhenItsLengthRunsOut) {
    constexpr int kClocks = 10;
    const struct {
        u32 length, trigger;  // offsets
        u16 lengthValue, triggerValue;
        u16 playing;
    } channels[] = {
        {io::SG10_H, io::SG11, 0xF000 | (64 - kClocks), 0xC400, 1},
        {io::SG20, io::SG21, 0xF080 | (64 - kClocks), 0xC400, 2},
        {io::SG30_H, io::SG31, 0x2000 | (256 - kClocks), 0xC400, 4},
        {io::SG40, io::SG41, 0xF000 | (64 - kClocks), 0xC000, 8},
    };
    for (const auto& channel : channels) {
        SCOPED_TRACE(channel.playing);
        startProgram({kArmLoop});
        writeIo(io::SGCNT1, 0x80);
        writeIo(io::SG30_L, 0x80);
        writeIo(channel.length, channel.lengthValue);
        writeIo(channel.trigger, channel.triggerValue);
        EXPECT_EQ(readIo(io::SGCNT1), 0x80 | channel.playing);

        gbaRunCycles((kClocks - 1) * kLengthClock - 2000);
        EXPECT_EQ(readIo(io::SGCNT1), 0x80 | channel.playing);
        gbaRunCycles(kLengthClock + 4000);
        EXPECT_EQ(readIo(io::SGCNT1), 0x80);

        writeIo(io::SGCNT1, 0);
        EXPECT_EQ(readIo(io::SGCNT1), 0);
    }
}

// Without a sound output the chip still keeps time, so a game that waits for a note to end is not kept waiting.
TEST_F(SoundReads, WithoutAnOutputTheChipStillKeepsTime) {
    headlessHost.keepSound = true;
    writeIo(io::SG20, 0xF080);  // the longest length: a quarter of a second
    writeIo(io::SG21, 0xC400);
    soundOutputOn = false;
    runFrames(14);
    EXPECT_EQ(readIo(io::SGCNT1), 0x82);
    runFrames(2);
    EXPECT_EQ(readIo(io::SGCNT1), 0x80);
    EXPECT_TRUE(headlessHost.sound.empty());
    soundOutputOn = true;
}

}  // namespace
