/*
 * Drives the emulated sound chip through register writes and judges it by the samples the headless
 * host collects or by reading registers back. A note is started, the machine runs on for some
 * frames, and listen() reduces the recording to a peak and a frequency. Bit 1 of NR52, the running
 * flag of the second channel, tells the length tests when a note has ended. The state tests
 * restart the machine before loading, so that what they find must come from the state.
 */
#include "common/sound_settings.h"
#include "gb/game_boy.h"
#include "gb/sound.h"
#include "gb/video/lcd.h"
#include "sound/chip_registers.h"

#include <functional>
#include <map>

namespace {

using namespace chip;

class GbSound : public GameBoy {
protected:
    GbSound() {
        start({});
        headlessHost.keepSound = true;
    }

    // 512 Hz on the second square.
    static void playNote() { write({{NR21, 0x80}, {NR22, 0x40}, {NR23, 0x00}, {NR24, 0x87}}); }

    struct Heard {
        int peak = 0;
        double frequency = 0;
    };

    static Heard listen() {
        runFrames(10);
        headlessHost.sound.clear();
        runFrames(30);
        const std::vector<s16>& sound = headlessHost.sound;
        Heard heard{.peak = std::ranges::max(sound)};
        bool high = false;
        // Counts upward crossings on one side of the stereo pairs. Values within a third of the
        // peak are skipped, so ripple around zero adds none; exchange() yields the old sign, and
        // the second operand then reads the new one.
        for (size_t i = 0; i < sound.size(); i += 2)
            if (std::abs(sound[i]) > heard.peak / 3)
                heard.frequency += !std::exchange(high, sound[i] > 0) && high;
        heard.frequency *= soundSampleRate() / (sound.size() / 2.0);
        return heard;
    }
};

TEST_F(GbSound, TheChipStartsPoweredAndSilent) {
    EXPECT_EQ(Bytes({dmgReadByte(NR12), dmgReadByte(NR50), dmgReadByte(NR51), dmgReadByte(NR52)}),
              Bytes({0xF3, 0x77, 0xF3, 0xF0}));
    EXPECT_LT(listen().peak, 8);
}

TEST_F(GbSound, ANoteKeepsItsPitchAtEveryRate) {
    playNote();
    for (const int divisor : {1, 4, 2}) {
        dmgSoundSetQuality(divisor);
        EXPECT_NEAR(listen().frequency, 512, 4) << divisor;
        // Thirty frames last about half a second and each moment gives two values, so the size
        // comes near one second's rate: about 44300 at divisor 1.
        EXPECT_NEAR(headlessHost.sound.size(), 44100 / divisor, 1500);
    }
}

TEST_F(GbSound, TheUsersOptionsReachTheChip) {
    playNote();
    const int peak = listen().peak;
    soundVolumeIndex = 1;
    EXPECT_NEAR(listen().peak, 2 * peak, peak / 10);
    // Clears bit 1, the channel that playNote() uses.
    soundChannelMask = 0b1101;
    EXPECT_LT(listen().peak, 8);

    soundChannelMask = 0b1111;
    dmgSoundEcho = true;
    // The result is dropped: this call fills the echo with the note before all channels are
    // masked.
    listen();
    soundChannelMask = 0;
    EXPECT_GT(listen().peak, 30) << "the echo lingers";
}

TEST_F(GbSound, LengthsRunOutWithNoOutput) {
    soundOutputOn = false;
    write({{NR21, 0x20}, {NR22, 0xF0}, {NR24, 0xC7}});  // an eighth of a second
    runFrames(7);
    EXPECT_EQ(dmgReadByte(NR52), 0xF2);
    runFrames(1);
    EXPECT_EQ(dmgReadByte(NR52), 0xF0);
    EXPECT_THAT(headlessHost.sound, testing::IsEmpty());
}

TEST_F(GbSound, AStateLetsANotePlayOn) {
    playNote();
    write({{NR50, 0x35}, {kWaveRam + 3, 0x9C}});
    const Bytes state = saveState();
    start({});
    ASSERT_TRUE(loadState(state));
    EXPECT_EQ(Bytes({dmgReadByte(NR22), dmgReadByte(NR50), dmgReadByte(kWaveRam + 3), dmgReadByte(NR52)}),
              Bytes({0x40, 0x35, 0x9C, 0xF2}));
    EXPECT_NEAR(listen().frequency, 512, 4);

    // A state of an older build holds no chip, which is then only told the registers again.
    const auto chip = std::ranges::find_end(state, asBytes("TMBS"));
    // The last match is taken, since the same four bytes may turn up by chance in the memory saved
    // before it.
    ASSERT_FALSE(chip.empty());
    start({});
    ASSERT_TRUE(loadState({state.begin(), chip.begin()}));
    EXPECT_EQ(Bytes({dmgReadByte(NR22), dmgReadByte(NR50), dmgReadByte(kWaveRam + 3), dmgReadByte(NR52)}),
              Bytes({0x40, 0x35, 0x9C, 0xF0}));
}

TEST_F(GbSound, ANoteEndsOnTimeWhateverStatesAreTakenAndLoaded) {
    const auto linesToSilence = [this](const std::function<void()>& meanwhile) {
        start({});
        write({{NR21, 0x20}, {NR22, 0xF0}, {NR24, 0xC7}});  // an eighth of a second
        int lines = 0;
        for (; dmgReadByte(NR52) & 2; ++lines) {
            dmgRunCycles(dmg::kFrameCycles / dmg::kLinesPerFrame);
            if (lines % 100 == 37)
                meanwhile();
        }
        return lines;
    };
    const int unbroken = linesToSilence([] {});
    // A line is 114 machine cycles, so an eighth of a second is about 1150 lines. The length
    // counts in steps of 1/256 second, some 36 lines, which the tolerance covers.
    EXPECT_NEAR(unbroken, 1150, 40);
    EXPECT_EQ(linesToSilence([this] { saveState(); }), unbroken);
    EXPECT_EQ(linesToSilence([this] { ASSERT_TRUE(loadState(saveState())); }), unbroken);
}

// The Super Game Boy carries the first model's chip, and wakes with its wave.
TEST_F(GbSound, AStateKeepsTheWaveThatTheChipWokeWith) {
    const auto wave = [] {
        Bytes bytes;
        for (u16 address = kWaveRam; address < kWaveRam + kWaveBankSize; ++address)
            bytes.push_back(dmgReadByte(address));
        return bytes;
    };
    std::map<DmgEmulatorType, Bytes> woke;
    for (const DmgEmulatorType model : {kDmgTypeFirst, kDmgTypeColour, kDmgTypeSgb}) {
        start({}, model);
        woke[model] = wave();
        ASSERT_TRUE(loadState(saveState()));
        EXPECT_EQ(wave(), woke[model]) << model;
    }
    // Without this difference the next comparison would prove little.
    EXPECT_NE(woke[kDmgTypeFirst], woke[kDmgTypeColour]);
    EXPECT_EQ(woke[kDmgTypeSgb], woke[kDmgTypeFirst]);
}

}  // namespace
