/*
 * Writes to the sound registers and overflows the FIFO timers by hand, then judges the result by
 * register contents, queue counts or the recorded output. Levels are measured as the amplitude at
 * one frequency and compared with that of a known square wave. Tests that compare several settings
 * call start() before each, so that no case inherits queues or options from the one before.
 */
#include "gba/sound/sound_fixture.h"

namespace {

// The fundamentals of the fixture's tone and of a full square from one FIFO.
constexpr double kToneAmplitude = 15 * 0.01 * 65536 * 2 / std::numbers::pi;
// The fundamental of a square wave is 2/pi of its height from trough to crest: about 27536 here
// and 6258 for the tone.
constexpr double kFifoAmplitude = 0.66 * 65536 * 2 / std::numbers::pi;

TEST_F(AdvanceSound, RegistersKeepOnlyTheBitsThatExist) {
    const struct {
        u32 offset;
        u16 kept;
    } cases[] = {{io::SG10_L, 0x00FF},       {io::SG10_H, 0xFFFF}, {0x66, 0},
                 {io::SGCNT0_H, 0x770F},     {io::SGCNT1, 0x00FF}, {io::SGBIAS, 0xC3FF},
                 {io::WAVE_RAM + 14, 0xFFFF}};
    for (const auto& row : cases) {
        gbaSoundWriteHalf(row.offset, 0xFFFF);
        EXPECT_EQ(gbaIoRegion.read<u16>(row.offset), row.kept) << row.offset;
    }
}

TEST_F(AdvanceSound, EveryChipRegisterIsReachedAtItsOffset) {
    // Each offset gets its own number as its value, so a byte that reaches the wrong register
    // shows. The zeros below are places without a register, and the closing 0x80 is the power
    // register, which lies past the end of the loop.
    for (u32 offset = io::SG10_L; offset < io::SGCNT0_H; ++offset)
        gbaSoundWriteByte(offset, offset);
    const u8 expected[] = {0x60, 0x62, 0x63, 0x64, 0x65, 0,    0x68, 0x69, 0x6C, 0x6D, 0x70, 0x72,
                           0x73, 0x74, 0x75, 0,    0x78, 0x79, 0x7C, 0x7D, 0x80, 0x81, 0x80};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), gbaSoundChip.saveState().regs.begin()));
}

TEST_F(AdvanceSound, AFifoPlaysInOrderOnItsTimerAndFillsUpWithSilence) {
    gbaSoundWriteHalf(io::SGCNT0_H, 0x5100);  // B is on timer 1
    const FifoQueue& b = gbaFifos[1].queue;
    for (int i = 1; i < 18; i += 2)
        gbaSoundWriteHalf(io::SIGFIFOB_L, (i + 1) << 8 | i);

    gbaSoundTimerOverflow(0);
    EXPECT_EQ(b.count, 18);
    for (int i = 1; i <= 40; ++i) {
        gbaSoundTimerOverflow(1);
        ASSERT_EQ(b.dac, i <= 18 ? i : 0);
        // The count goes from 18 to 17 and 16. The third overflow finds 16 left, adds 16 silent
        // bytes and takes one, which leaves 31. The real samples still come out first, up to the
        // 18th.
        ASSERT_EQ(b.count, 16 + (50 - i) % 16);
    }

    // The top bit empties B alone. A was empty at its one overflow, got 16 silent bytes and gave
    // up one, so it keeps 15.
    gbaSoundWriteHalf(io::SGCNT0_H, 0xD100);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(gbaFifos[0].queue.count, 15);
}

TEST_F(AdvanceSound, VolumeBitsSidesMaskAndOptionsSetEachLevel) {
    const struct {
        u16 control;
        int mask, volumeIndex, divisor;
        double tone, left, right;
    } cases[] = {
        {0x0306, 0x3FF, 0, 1, 1, 1, 1},          {0x0201, 0x3FF, 0, 1, 0.5, 0.5, 0},
        {0x1208, 0x3FF, 0, 1, 0.25, 0.5, 1},     {0x120F, 0x2FF, 0, 1, 0.25, 0, 1},
        {0x120E, 0x1FE, 0, 1, 0, 1, 0},          {0x0306, 0x3FF, 1, 2, 2, 2, 2},
        {0x0306, 0x3FF, 4, 4, 0.25, 0.25, 0.25},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        start();
        gbaSoundSetRateDivisor(row.divisor);
        soundVolumeIndex = row.volumeIndex;
        soundChannelMask = row.mask;
        gbaSoundApplyChannelMask();
        gbaSoundWriteHalf(io::SGCNT0_H, row.control);
        startTone();
        // 64 samples of 1024 cycles to each half make a wave of 128 Hz. Its harmonics are odd
        // multiples, so none falls on the tone at 512 Hz and the two can be measured apart. The
        // height is a quarter of the full range, hence the factor 4 below.
        streamSquare(kSecond / 4, 1024, 64, 32, -32);

        const double rate = kSamplesPerEmulatedSecond / row.divisor;
        // takeSound() empties the recording, so the right side has to be read first.
        const Signal right = sideOf(headlessHost.sound, kRight);
        const Signal left = takeSound();
        EXPECT_NEAR(amplitudeAt(left, 512, rate) / kToneAmplitude, row.tone, 0.04 * row.tone + 0.005);
        EXPECT_NEAR(amplitudeAt(left, 128, rate) / kFifoAmplitude * 4, row.left, 0.04 * row.left + 0.005);
        EXPECT_NEAR(amplitudeAt(right, 128, rate) / kFifoAmplitude * 4, row.right, 0.04 * row.right + 0.005);
    }
}

TEST_F(AdvanceSound, ThePowerSwitchSilencesDirectSoundToo) {
    gbaSoundWriteHalf(io::SGCNT0_H, kBothFifos);
    gbaSoundWriteByte(io::SGCNT1, 0);
    streamSquare(kSecond / 10, 1024, 8);
    EXPECT_EQ(peakOf(takeSound()), 0);
}

TEST_F(AdvanceSound, BothFifosAtFourfoldVolumeClipWithoutChangingSign) {
    const auto record = [](int volumeIndex) {
        start();
        soundVolumeIndex = volumeIndex;
        pass(soundCyclesPerFrame);
        gbaSoundWriteHalf(io::SGCNT0_H, kBothFifos);
        streamSquare(kSecond / 10, 1024, 16);
        return takeSound();
    };
    const Signal quiet = record(4);
    const Signal loud = record(3);

    ASSERT_GT(peakOf(quiet), 10000);
    // Index 3 is 16 times as loud as index 4. A quiet sample of 3000 would become 48000 and must
    // stop at 32767 instead of wrapping to a negative value.
    for (size_t i = 0; i < quiet.size(); ++i)
        ASSERT_NEAR(loud[i], std::clamp(16 * quiet[i], -32768.0, 32767.0), 300) << i;
}

TEST_F(AdvanceSound, InterpolationDullsOnlySlowSamples) {
    const auto third = [](int mode, int cyclesPerSample) {
        start();
        gbaPcmInterpolationMode = mode;
        gbaSoundWriteHalf(io::SGCNT0_H, kFifoAOnly);
        // Half a wave lasts 2048 cycles at each rate, so the tone stays at 4096 Hz and only the
        // number of samples in it changes. The third harmonic is what gives the square its edges,
        // and smoothing takes it away.
        streamSquare(kSecond / 10, cyclesPerSample, 2048 / cyclesPerSample);
        return amplitudeAt(takeSound(), 3 * 4096);
    };
    EXPECT_EQ(third(1, 512), third(0, 512));
    EXPECT_LT(third(1, 1024), third(0, 1024) / 5);
    EXPECT_LT(third(1, 2048), third(0, 2048) / 50);
}

TEST_F(AdvanceSound, WhatWasPlayedWithTheOutputOffDoesNotBurstOut) {
    gbaSoundWriteHalf(io::SGCNT0_H, kFifoAOnly);
    soundOutputOn = false;
    streamSquare(kSecond, soundCyclesPerFrame / 4, 2, 20, -20);
    EXPECT_TRUE(headlessHost.sound.empty());

    soundOutputOn = true;
    streamSquare(kSecond / 10, 1024, 16, 20, -20);
    EXPECT_NEAR(peakOf(takeSound()), 4500, 1500);
    EXPECT_FALSE(soundOutputPaused);
}

TEST_F(AdvanceSound, ARestartLeavesNothingOfTheLastGame) {
    gbaSoundWriteHalf(io::SGCNT0_H, kBothFifos);
    startTone();
    streamSquare(kSecond / 50, 1024, 16);

    start();
    gbaSoundWriteHalf(io::SGCNT0_H, kBothFifos);
    // The timer runs but nothing feeds the queues, so any sound here would be left over from
    // before the restart.
    for (int i = 0; i < 1000; ++i) {
        gbaSoundTimerOverflow(0);
        pass(1024);
    }
    EXPECT_EQ(peakOf(takeSound()), 0);
}

}  // namespace
