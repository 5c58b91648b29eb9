/*
 * Follows changes of level from a Step_Synth into the buffers of a Stereo_Mixer and out again as
 * interleaved 16-bit samples. The fixture prepares one mixer and holds the outputs of its channel
 * 0, where tests add deltas at tick times counted from the start of the frame. A frame has to be
 * ended before its samples can be read, and what is not read stays for later. The DeltaBuffer
 * tests set up their own rates and so do without the fixture.
 */
#include "sound/listening.h"
#include "sound/step_synth.h"

#include <gtest/gtest.h>

namespace {

class Synthesis : public testing::Test {
protected:
    Synthesis() { prepare(mixer); }

    template <int Width> void expectStepsToSettleExactly(double unit, int delta, int height) {
        Step_Synth<Width> synth;
        synth.setVolumeUnit(unit);
        // At 0 the level does not leak away, so the last sample still holds the whole step.
        mixer.setBassFrequency(0);
        // One sample lasts 65,536 / 172, about 381 ticks, so 400 ticks in steps of 5 pass through
        // every part of it.
        for (SoundTime time = 0; time < 400; time += 5) {  // every phase
            mixer.clear();
            synth.addDelta(time, delta, *outputs.centre);
            ASSERT_EQ(hear(mixer, 1).back(), height) << "width " << Width << ", time " << time;
        }
    }

    // Declared before `outputs`, whose initializer needs it. The constructor's body, and with it
    // prepare(), runs after both.
    Stereo_Mixer mixer;
    const ChannelOutputs outputs = mixer.channel(0);
};

TEST(DeltaBuffer, SizeAndPaceFollowTheRate) {
    // The length is sized one millisecond longer and rounded up: 44,100 * 0.251 = 11,069.1 gives
    // 11,070. `perTick` is in 65,536ths of a sample: 44,100 * 65,536 / 2^24 = 172.27, rounded to
    // 172.
    const struct {
        int rate, lengthMs, size;
        u32 perTick;
    } cases[] = {{44100, 250, 11070, 172}, {22050, 250, 5535, 86}, {11025, 250, 2768, 43}, {44100, 0, 65453, 172}};
    for (const auto& row : cases) {
        Delta_Buffer buffer;
        EXPECT_EQ(buffer.setSampleRate(row.rate, row.lengthMs), nullptr);
        buffer.setClockRate(chip::kClockRate);
        EXPECT_EQ(buffer.size(), row.size);
        EXPECT_EQ(buffer.position(1), row.perTick);
    }
}

TEST(DeltaBuffer, ASecondOfTheClockMakesTheSamplesThatTheRoundedPaceGives) {
    // 172, 86 and 43 samples for every 65,536 ticks of a 2^24 Hz clock: 172 * 256, 86 * 256 and 43 * 256 a second.
    const struct { int rate, produced; } cases[] = {{44100, 44032}, {22050, 22016}, {11025, 11008}};
    for (const auto& row : cases) {
        Stereo_Mixer mixer;
        mixer.setSampleRate(row.rate, 250);
        mixer.setClockRate(chip::kClockRate);
        mixer.clear();
        constexpr int kFrames = 64;
        // Room for a tenth of a second of pairs, more than a frame of 1/64 second makes, so each
        // read empties the mixer.
        std::vector<s16> out(2 * row.rate / 10);
        int pairs = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            // 2^24 / 64 = 262,144 ticks make exactly 4 * 172 = 688 pairs at the first rate, with
            // no fraction carried over; 64 frames make 44,032.
            mixer.endFrame(chip::kClockRate / kFrames);
            pairs += mixer.readSamples(out) / 2;
        }
        EXPECT_EQ(pairs, row.produced) << row.rate;
        EXPECT_EQ(producedSampleRate(row.rate, chip::kClockRate), row.produced);
    }
}

TEST_F(Synthesis, AStepSettlesAtExactlyItsHeight) {
    // A full unit is 65,536: 32 / 128 of it is 16,384, and 16,000 / 2^20 of it is 1,000.
    expectStepsToSettleExactly<8>(1.0 / 128, 32, 16384);
    expectStepsToSettleExactly<12>(1.0 / 128, -32, -16384);
    expectStepsToSettleExactly<16>(1.0 / 128, 1, 512);
    expectStepsToSettleExactly<12>(1.0 / (1 << 20), 16000, 1000);  // so quiet that the kernel has to shrink
}

TEST_F(Synthesis, ASteadyLevelLeaksAway) {
    Step_Synth<8> synth;
    synth.setVolumeUnit(0.25);
    synth.addDelta(0, 1, *outputs.centre);
    const Signal sound = sideOf(hear(mixer, 40), kLeft);

    // The level loses about 1/512 of itself per sample, so 512 samples bring it down to 1/e.
    // Counting from sample 100 leaves out the ripple of the step itself.
    EXPECT_NEAR(sound[100 + 512] / sound[100], 1 / std::numbers::e, 0.002);
    EXPECT_EQ(sound.back(), 0);
    EXPECT_FALSE(outputs.centre->isAudible());
}

TEST_F(Synthesis, SidesAddToTheCentreAndClipWithoutWrapping) {
    Step_Synth<16> synth;
    synth.setVolumeUnit(1.0 / 64);
    mixer.setBassFrequency(0);
    synth.addDelta(0, 10, *outputs.centre);
    synth.addDelta(0, 5, *outputs.left);
    synth.addDelta(0, -30, *outputs.right);
    std::vector<s16> sound = hear(mixer, 1);
    // One delta is worth 65,536 / 64 = 1,024, and the centre's 10 goes to both sides: 10 + 5 = 15
    // and 10 - 30 = -20.
    EXPECT_EQ(sideOf(sound, kLeft).back(), 15 * 1024);
    EXPECT_EQ(sideOf(sound, kRight).back(), -20 * 1024);

    synth.addDelta(0, 200, *outputs.left);
    synth.addDelta(0, -200, *outputs.right);
    sound = hear(mixer, 1);
    EXPECT_EQ(sideOf(sound, kLeft).back(), 32767);
    EXPECT_EQ(sideOf(sound, kRight).back(), -32768);
}

TEST_F(Synthesis, ReadingInPiecesGivesTheSameSound) {
    Step_Synth<12> synth;
    synth.setVolumeUnit(0.01);
    // 997 is odd and one more than a multiple of 3, so the deltas alternate in sign and every
    // third goes to the centre. The one on the last tick has its shape run on into the next frame,
    // where it has to be joined without a seam.
    const auto play = [&] {
        for (SoundTime time = 0; time < kFrameTicks; time += 997)
            synth.addDelta(time, time % 2 ? -9 : 9, time % 3 ? *outputs.left : *outputs.centre);
        synth.addDelta(kFrameTicks - 1, 9, *outputs.right);
    };
    const std::vector<s16> whole = hear(mixer, 10, play);

    mixer.clear();
    std::vector<s16> pieces;
    for (int frame = 0; frame < 10; ++frame) {
        play();
        mixer.endFrame(kFrameTicks);
        // Takes whole blocks and leaves the rest for the next frame. The comparison holds only if
        // the ten frames come to a multiple of 860 values, as a remainder would stay in the mixer.
        for (std::array<s16, 860> block; mixer.samplesAvailable() >= 860;) {
            mixer.readSamples(block);
            pieces.insert(pieces.end(), block.begin(), block.end());
        }
    }
    EXPECT_EQ(pieces, whole);
}

TEST_F(Synthesis, WhatDoesNotFitTheBufferIsDropped) {
    Step_Synth<16> synth;
    synth.setVolumeUnit(0.1);
    // Before the start, and a third of a second and a whole second on, in a buffer of a quarter of
    // a second.
    for (const SoundTime time : {-1000, chip::kClockRate / 3, chip::kClockRate})
        synth.addDelta(time, 1, *outputs.centre);
    // Nothing is read during this second, so the buffer fills up and has to stop at its 11,070
    // samples. Silence throughout shows that the dropped steps do not turn up later either.
    for (int frame = 0; frame < kFramesPerSecond; ++frame)
        mixer.endFrame(kFrameTicks);

    const Signal sound = sideOf(hear(mixer, 1), kLeft);
    EXPECT_EQ(sound.size(), 11070u);
    EXPECT_EQ(peakOf(sound), 0);
}

}  // namespace
