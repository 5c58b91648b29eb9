/*
 * Sends short pulses through the effects mixer and checks the samples that come out: the delay and
 * fading of repeats, the side and phase given by a channel's type, clipping, and which channels
 * share a buffer. The fixture's start() sets the rate, the channel types and the preset, click()
 * puts a pulse into one buffer, and hear() ends frames and collects the sound. Pulses have to go
 * in before hear() ends the frame they belong to.
 */
#include "sound/listening.h"
#include "sound/preset_effects_mixer.h"
#include "sound/step_synth.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int kLeftEchoing = kPitchedChannel + 1;
constexpr int kRightEchoing = kPitchedChannel + 2;
constexpr int kCentreDry = kPitchedChannel + 3;

class Effects : public testing::Test {
protected:
    void start(const std::vector<int>& types, PresetEffectsConfig preset, int rate = 44100) {
        prepare(*mixer, rate);
        mixer->setChannelCount(types);
        mixer->preset = preset;
        mixer->applyConfig();
    }

    // A short pulse of an eighth of full scale times `height`.
    static void click(Delta_Buffer* buffer, int height = 1) {
        // The pulse lasts 8000 ticks, about 21 samples at 44100 Hz (a frame of 131072 ticks gives
        // 344), so sample 18 still lies on its flat top.
        Step_Synth<16> synth;
        synth.setVolumeUnit(1.0 / 16);
        synth.addDelta(0, height, *buffer);
        synth.addDelta(8000, -height, *buffer);
    }

    const std::unique_ptr<Preset_Effects_Mixer> mixer = std::make_unique<Preset_Effects_Mixer>();
};

// Returns an index into the whole signal, not one relative to `from`; with no sample above 100 it
// is the signal's size.
size_t onsetOf(const Signal& signal, size_t from) {
    return std::find_if(signal.begin() + from, signal.end(), [](double sample) { return sample > 100; }) -
           signal.begin();
}

TEST_F(Effects, SwitchedOffItIsThePlainStereoMixer) {
    start({kLeftEchoing, kCentreDry}, {.enabled = false});
    Stereo_Mixer plain;
    prepare(plain);
    // The samples are compared exactly, so the bass filters of both mixers have to agree as well.
    plain.setBassFrequency(90);

    for (Sound_Mixer* each : std::initializer_list<Sound_Mixer*>{mixer.get(), &plain}) {
        click(each->channel(0).centre, 1);
        click(each->channel(0).left, 2);
        click(each->channel(1).right, -3);
    }
    EXPECT_EQ(hear(*mixer, 40), hear(plain, 40));
}

TEST_F(Effects, AClickComesBackAfterTheDelayAndWeakerEachTime) {
    // Delays are in samples: 5292 / 44100 and 2646 / 22050 are both 0.12 s on the left, while at
    // 11025 Hz both sides take 2560 instead of 0.12 * 11025 = 1323.
    const struct {
        int rate;
        size_t left, right;
    } cases[] = {{44100, 5292, 5380}, {22050, 2646, 2690}, {11025, 2560, 2560}};
    for (const auto& row : cases) {
        start({kPitchedChannel}, {.enabled = true, .echo = 0.5f}, row.rate);
        click(mixer->channel(0).centre);
        const std::vector<s16> sound = hear(*mixer, kFramesPerSecond);

        for (const Side side : {kLeft, kRight}) {
            const Signal signal = sideOf(sound, side);
            const size_t delay = side == kLeft ? row.left : row.right;
            const size_t first = onsetOf(signal, 0);
            // The search starts 1000 samples in, past the first pulse, so it finds the first
            // repeat.
            EXPECT_NEAR(onsetOf(signal, 1000), first + delay, 2);  // the low-pass rounds the edge
            EXPECT_NEAR(onsetOf(signal, delay + 1000), first + 2 * delay, 4);

            const auto peakOfRepeat = [&](int n) { return peakOf(std::span(signal).subspan(n * delay, delay)); };
            EXPECT_NEAR(peakOfRepeat(1) / peakOfRepeat(0), 0.3, 0.06);
            EXPECT_LT(peakOfRepeat(2), 0.4 * peakOfRepeat(1));
        }
    }
}

TEST_F(Effects, AChannelsTypeGivesItsPlaceItsPhaseAndItsEcho) {
    const struct {
        int type;
        double left, right;
        bool echoes;
    } cases[] = {
        {kLeftEchoing, 1.5, 0.5, true}, {kRightEchoing, 0.5, 1.5, true},
        {kCentreDry, -1, 1, false},     {kCentreDry + 1, -1.5, 0.5, false},
        {kNoiseChannel, -1, 1, false},  {kPitchedChannel + kNoiseChannel + 1, 1, 1, false},
    };
    for (const auto& row : cases) {
        start({row.type}, {.enabled = true, .stereo = 0.5f, .surround = true});
        // With the bass filter at zero the pulse's top does not sag, which lets the levels be
        // compared exactly.
        mixer->setBassFrequency(0);
        click(mixer->channel(0).centre);
        const std::vector<s16> sound = hear(*mixer, 20);
        EXPECT_EQ(sideOf(sound, kLeft)[18], 4096 * row.left) << row.type;
        EXPECT_EQ(sideOf(sound, kRight)[18], 4096 * row.right) << row.type;
        EXPECT_EQ(peakOf(sideOf(sound, kLeft, 1000)) > 0, row.echoes) << row.type;
    }
}

TEST_F(Effects, AnOverdrivenMixClips) {
    start({kLeftEchoing}, {.enabled = true, .stereo = 1});
    click(mixer->channel(0).centre, 80);
    EXPECT_EQ(sideOf(hear(*mixer, 1), kLeft)[18], 32767);
}

TEST_F(Effects, OldRepeatsDoNotReturnWhenTheEchoDoes) {
    start({kLeftEchoing}, {.enabled = true});
    click(mixer->channel(0).centre);
    // Ten frames are about 3440 samples, less than the 5292 before a first repeat in the delay
    // test, so the pulse is still on its way when the echo goes off.
    hear(*mixer, 10);
    for (const bool enabled : {false, true}) {
        mixer->preset.enabled = enabled;
        mixer->applyConfig();
    }
    EXPECT_LE(peakOf(sideOf(hear(*mixer, 40), kLeft)), 2);
}

TEST(EffectsBuffers, EqualChannelsShareOneAndTheSurplusTakeTheClosest) {
    const auto mixer = std::make_unique<Effects_Mixer>();
    prepare(*mixer);
    mixer->setChannelCount(std::vector<int>(12));
    mixer->config.enabled = true;
    const auto bufferOf = [&](int index) { return mixer->channel(index).centre; };

    mixer->channelSettings(1).echo = true;
    mixer->applyConfig();
    EXPECT_EQ(bufferOf(0), bufferOf(2));
    EXPECT_NE(bufferOf(0), bufferOf(1));
    // Without feedback the echo flag makes no difference to the sound, so channel 1 can share
    // again.
    mixer->config.feedback = 0;
    mixer->applyConfig();
    EXPECT_EQ(bufferOf(0), bufferOf(1));

    // The two sides and nine volumes fill the buffers.
    const float volumes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 3.25f, 5.5f, 7};
    std::set<Delta_Buffer*> distinct;
    // These eighths are exact in binary, so 5.5 / 8 is a true tie between channels 4 and 5, and
    // 3.25 / 8 is nearest to channel 2's 3 / 8.
    for (int i = 0; i < 12; ++i)
        mixer->channelSettings(i).volume = volumes[i] / 8;
    mixer->applyConfig();
    for (int i = 0; i < 12; ++i)
        distinct.insert(bufferOf(i));
    EXPECT_EQ(distinct.size(), 9u);
    EXPECT_EQ(bufferOf(9), bufferOf(2));
    EXPECT_EQ(bufferOf(10), bufferOf(5));  // a tie goes to the later one
    EXPECT_EQ(bufferOf(11), bufferOf(6));
}

}  // namespace
