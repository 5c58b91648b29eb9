// The chip as a listener hears it, and its saved state.

#include "sound/chip_fixture.h"
#include "support/tools.h"

#include <cstring>
#include <random>

using namespace chip;
using std::numbers::pi;

namespace {

// One step of a channel's converter at the highest master volume.
constexpr double kStep = 0.01 * 65536;

constexpr ChipModel kModels[] = {ChipModel::Mono, ChipModel::Color, ChipModel::Advance};

TEST_F(Chip, ASquareHasThePitchAndHarmonicsOfItsDuty) {
    const double duties[] = {0.125, 0.25, 0.5, 0.75};
    for (const ChipModel model : {ChipModel::Mono, ChipModel::Advance}) {
        for (int duty = 0; duty < 4; ++duty) {
            start(model);
            // The channel goes to the right side only, at volume 10. Its frequency value is 0x700,
            // so the pitch is 131072 / (2048 - 1792) = 512 Hz.
            write({{NR51, 0x02}, {NR21, duty << 6}, {NR22, 0xA0}, {NR23, 0x00}, {NR24, kTrigger | 7}});
            const std::vector<s16> sound = listen(32);
            EXPECT_EQ(peakOf(sideOf(sound, kLeft)), 0);

            const Signal right = sideOf(sound, kRight);
            for (const int harmonic : {1, 2, 3}) {
                // The Fourier series of a pulse wave: at half duty the first harmonic is 10 steps
                // * 2 / pi, about 4172, and the second is 0. The fixed 5 in the tolerance is there
                // for such zeros.
                const double ideal =
                    10 * kStep * 2 / (pi * harmonic) * std::abs(std::sin(pi * harmonic * duties[duty]));
                EXPECT_NEAR(amplitudeAt(right, 512 * harmonic), ideal, 0.08 * ideal + 5);
            }
        }
    }
}

TEST_F(Chip, AHighSquareHasFarWeakerAliasesThanPlainSampling) {
    const double pitch = 131072.0 / 19;
    write({{NR51, 0x11}, {NR11, 0x80}, {NR12, 0xF0}, {NR13, 256 - 19}, {NR14, kTrigger | 7}});
    const Signal ours = sideOf(listen(64), kLeft);

    // The same square read off at each sample's moment without any filtering, which folds its
    // upper harmonics back into the audible range.
    Signal plain(ours.size());
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = std::fmod(i * pitch / kSamplesPerEmulatedSecond, 1) < 0.5 ? 15 * kStep : 0;

    EXPECT_GT(amplitudeAt(ours, pitch), 0.6 * amplitudeAt(plain, pitch));
    // From the fifth harmonic, about 34.5 kHz, these lie far above half the sample rate, so what
    // is measured at them is the alias.
    for (const int harmonic : {5, 7, 9, 11})
        EXPECT_LT(amplitudeAt(ours, harmonic * pitch), amplitudeAt(plain, harmonic * pitch) / 30) << harmonic;
}

TEST_F(Chip, PitchesBeyondHearingPlayAsTheirAverage) {
    // The high-pass filter would pull a constant level to zero, and the level is what is measured
    // here.
    mixer.setBassFrequency(0);
    // The square plays on the left at 131072 / 6, about 21.8 kHz. Volume 12 at three quarters duty
    // averages 9. The wave channel plays on the right at 65536 / 4 = 16384 Hz.
    write({{NR51, 0x14}, {NR11, 0xC0}, {NR12, 0xC0}, {NR13, 0xFA}, {NR14, kTrigger | 7}});
    write({{NR30, 0x80}, {NR32, 0x40}, {NR33, 0xFC}, {NR34, kTrigger | 7}});
    // The first frame is thrown away, since it holds the jump to the new level.
    listen(1);
    const std::vector<s16> sound = listen(1);
    for (size_t i = 0; i < sound.size(); i += 2) {
        ASSERT_NEAR(sound[i], (9 - 7) * kStep, 5);
        ASSERT_NEAR(sound[i + 1], (4 - 7) * kStep, 5);
    }
}

TEST_F(Chip, TheAdvancePlaysEitherWaveBankOrBoth) {
    constexpr double kBankHertz = 256;
    // Setup 0x80 plays the first bank, 0xC0 the second and 0xA0 both in turn, which doubles the
    // period and halves the pitch. The square is then high for a quarter of the time, hence the
    // sine of pi / 4. The volumes give all, half, a quarter, three quarters or none of the level
    // 12.
    const struct {
        int setup, volume;
        double hertz, swing;
    } cases[] = {
        {0x80, 0x20, kBankHertz, 12},    {0x80, 0x40, kBankHertz, 6},
        {0x80, 0x60, kBankHertz, 3},     {0x80, 0x80, kBankHertz, 9},
        {0x80, 0x00, kBankHertz, 0},     {0xC0, 0x20, kBankHertz, 0},
        {0x80, 0x20, kBankHertz / 2, 0}, {0xA0, 0x20, kBankHertz / 2, 12 * std::sin(pi / 4)},
    };
    for (const auto& row : cases) {
        // A square in the first bank and nothing in the second, each written while the other is selected.
        start(ChipModel::Advance);
        // Wave memory is reached through the bank that is not selected, so 0x40 selects the second
        // bank and the write lands in the first.
        for (int i = 0; i < kWaveBankSize; ++i)
            write({{NR30, 0x40}, {kWaveRam + i, i < 8 ? 0xCC : 0}, {NR30, 0}, {kWaveRam + i, 0}});
        write({{NR51, 0x44}, {NR30, row.setup}, {NR32, row.volume}, {NR34, kTrigger | 7}});
        // The first harmonic of an even square is its height times 2 / pi, so multiplying by pi /
        // 2 gives the height back in steps.
        EXPECT_NEAR(amplitudeAt(sideOf(listen(32), kLeft), row.hertz) * pi / 2 / kStep, row.swing, 0.2) << row.setup;
    }
}

// A frame of any writes at any moments. Power cuts are made rare, or little would play.
void playAtRandom(ChipRig& rig, u32 seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < 12; ++i) {
        // Twelve steps, each shorter than a twelfth of a frame, keep the writes inside the frame
        // that listen then ends.
        rig.now += random() % (kFrameTicks / 12);
        const int address = NR10 + random() % (kLastAddress - NR10 + 1);
        // Unless the seed is a multiple of 16, a write to NR52 keeps the power bit set.
        const int data = random() | (address == NR52 && seed % 16 ? kPowerOn : 0);
        rig.write({{address, data}});
    }
    rig.listen(1);
}

TEST_F(Chip, SkippingSilenceEndsWhereSteppingDoes) {
    ChipRig muted;
    // Without an output the chip may skip over silent stretches, but its state must match that of
    // the chip that is heard. Equal seeds give both the same writes at the same times.
    muted.apu.routeChannel({}, Sound_Chip::kAllChannels);
    for (const ChipModel model : kModels) {
        start(model);
        muted.start(model);
        for (u32 frame = 0; frame < 1000; ++frame) {
            playAtRandom(*this, frame);
            playAtRandom(muted, frame);
            ASSERT_TRUE(state() == muted.state()) << frame;
        }
    }
}

TEST_F(Chip, EveryStepThatGoesInComesOutAgain) {
    mixer.setBassFrequency(0);
    for (const ChipModel model : kModels) {
        start(model);
        for (u32 frame = 0; frame < 200; ++frame)
            playAtRandom(*this, frame);
        // Switching off brings the channels back to zero. With the high-pass off nothing else
        // hides a step that was lost or counted twice, so it would remain as a constant level.
        write({{NR52, 0}});
        const std::vector<s16> after = listen(2);
        EXPECT_NEAR(sideOf(after, kLeft).back(), 0, 5);  // even without the high-pass a negative level creeps
        EXPECT_NEAR(sideOf(after, kRight).back(), 0, 5);
    }
}

TEST_F(Chip, ALoadedStateCarriesOnAlike) {
    for (u32 frame = 1; frame < 200; ++frame) {
        ChipRig loaded;
        // A null result means that the state was accepted. Both clocks stand at 0 here, because
        // listening resets them, so the same writes fall at the same moments.
        ASSERT_EQ(loaded.apu.loadState(state()), nullptr);
        playAtRandom(*this, frame);
        playAtRandom(loaded, frame);
        ASSERT_TRUE(state() == loaded.state()) << frame;
    }
}

TEST_F(Chip, AWildStatePlaysOnAndAForeignOneIsRefused) {
    for (u32 seed = 0; seed < 200; ++seed) {
        SoundChipState wild;
        // Random bytes fill the tag as well, so this state is refused, and NR50 must still hold
        // the value from before.
        std::memcpy(static_cast<void*>(&wild), randomBytes(sizeof wild, seed).data(), sizeof wild);
        start(ChipModel::Advance);
        EXPECT_STREQ(apu.loadState(wild), "Unsupported sound save state format");
        EXPECT_EQ(read(NR50), 0x77);

        // With the right tag the other fields are still random. The chip must take them and go on
        // giving whole frames of 344 stereo samples.
        wild.tag = SoundChipState::kTag;
        ASSERT_EQ(apu.loadState(wild), nullptr);
        playAtRandom(*this, seed);
        EXPECT_EQ(listen(3).size(), 3u * 2 * 344);
    }
}

}  // namespace
