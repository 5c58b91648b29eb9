/*
 * Checks the sound engine's part of a save state by itself, without the rest of the machine.
 * Blocks are written to and read from memory, and after a load the tests look at the queues, the
 * chip's registers or the sound that follows. They also cover the longer blocks of versions before
 * 10 and blocks of random bytes.
 */
#include "gba/sound/sound_fixture.h"
#include "gba/sound/sound_state.h"
#include "support/tools.h"

namespace {

class SoundState : public AdvanceSound {
protected:
    static Bytes save() {
        ByteWriter stream;
        gbaSoundSaveState(stream);
        return stream.take();
    }

    // The block has to be used up to its last byte. A failed assertion returns from here without
    // the commit, while the calling test carries on.
    static void load(ByteView block, int version = 10) {
        ByteReader stream(block);
        StagedState staged;
        gbaSoundReadState(stream, version, staged);
        ASSERT_TRUE(stream.ok() && stream.atEnd());
        staged.commit();
        gbaSoundStateLoaded();
    }
};

TEST_F(SoundState, TheBlockHasItsLayoutAndANoteSurvivesIt) {
    soundChannelMask = 0x20F;
    gbaSoundWriteHalf(io::SGCNT0_H, 0x100E);
    // Ten halves make 20 bytes and the overflow takes one, so the count at 68 is 19 and the sample
    // at 108 is the low byte, 0x34.
    for (int i = 0; i < 10; ++i)
        gbaSoundWriteHalf(io::SIGFIFOB_L, 0x1234);
    gbaSoundTimerOverflow(0);
    startTone();
    const Bytes block = save();

    ASSERT_EQ(block.size(), 440u);
    const struct {
        size_t offset;
        u32 word;
    } words[] = {{64, 1},           {68, 19}, {72, 20},  {76, 0x12341234}, {108, 0x34},
                 {128, 0x00F08000}, {272, 1}, {300, 15}, {376, 0x20F}};
    for (const auto& row : words)
        EXPECT_EQ(loadLe<u32>(&block[row.offset]), row.word) << row.offset;

    // start() clears I/O memory, which is not part of the block, so it is put back by hand before
    // the load.
    const auto ioMemory = gbaIoRegion;
    start();
    gbaIoRegion = ioMemory;
    load(block);
    EXPECT_EQ(save(), block);
    pass(kSecond / 10);
    EXPECT_GT(amplitudeAt(takeSound(), 512), 5000);
}

TEST_F(SoundState, OldVersionsTakeTheChipFromIoMemory) {
    for (const int version : {2, 3, 9}) {
        start();
        gbaIoRegion[io::SG40 + 1] = 0xA3;
        gbaIoRegion[io::SGCNT1] = 0;
        gbaIoRegion[io::WAVE_RAM + 1] = 0x5A;

        Bytes block(326 + 5880 + (version >= 3 ? 44 : 0) + 4);
        storeLe<u32>(&block[212], 0x30F);
        storeLe<u32>(&block[224], 7);  // A's count
        block[237] = 0x11;             // its first byte
        block[269] = 0x22;             // and its sample
        block[290] = 0x33;             // the same for B
        block[322] = 0x44;
        block[326 + 5880 + 1] = 0x66;
        load(block, version);

        const FifoQueue &a = gbaFifos[0].queue, &b = gbaFifos[1].queue;
        EXPECT_EQ((std::array<int, 5>{a.count, a.bytes[0], a.dac, b.bytes[0], b.dac}),
                  (std::array{7, 0x11, 0x22, 0x33, 0x44}));
        EXPECT_EQ(soundChannelMask, 0x30F);

        const auto regs = gbaSoundChip.saveState().regs;
        EXPECT_EQ(regs[chip::indexOf(chip::NR42)], 0xA3);
        EXPECT_EQ(regs[chip::indexOf(chip::NR52)], chip::kPowerOn);
        // Version 2 fills both places from the wave RAM in I/O memory; from version 3 on the end
        // of the block supplies them.
        EXPECT_EQ(regs[0x21], version >= 3 ? 0x66 : 0x5A);
        EXPECT_EQ(regs[0x31], version >= 3 ? 0x00 : 0x5A);
    }
}

TEST_F(SoundState, AWildBlockIsBroughtIntoRange) {
    for (u32 seed = 0; seed < 50; ++seed) {
        Bytes block = randomBytes(440, seed);
        // This is B's count. Left at the maximum, it would overflow as soon as the write below
        // adds its two bytes.
        storeLe<s32>(&block[68], std::numeric_limits<s32>::max());
        gbaIoRegion.write<u16>(io::SGCNT0_H, kBothFifos);
        load(block);

        gbaSoundWriteHalf(io::SIGFIFOB_L, 0);
        streamSquare(kSecond / 50, 1024, 4);
        for (const DirectSoundFifo& fifo : gbaFifos) {
            EXPECT_GE(fifo.queue.count, 0);
            EXPECT_EQ(fifo.queue.writeIndex & ~30, 0);
        }
    }
}

}  // namespace
