// The chip as a game sees it, through its registers.

#include "sound/chip_fixture.h"

#include <gtest/gtest.h>

using namespace chip;

namespace {

// Bit 6 of a channel's control register lets the length clocks count the note down. Without it the
// counter stands still, so a test can step the sequencer and keep the length that it wrote.
constexpr u8 kLengthOn = 0x40;

TEST_F(Chip, UnreadableBitsAreOnesAndPowerOffClearsAllButWaveMemory) {
    // Entry i belongs to address NR10 + i, through NR52 and the unused address after it. With the
    // registers cleared, what is left are the bits that cannot be read, which show as ones: NR11
    // gives back its two duty bits alone and so reads 0x3F, and NR52 without power reads 0x70.
    const u8 cleared[] = {0x80, 0x3F, 0x00, 0xFF, 0xBF, 0xFF, 0x3F, 0x00, 0xFF, 0xBF, 0x7F, 0xFF,
                          0x9F, 0xFF, 0xBF, 0xFF, 0xFF, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x70, 0xFF};
    // Stops short of NR52, which reports power and playing channels instead of giving back what
    // was written.
    for (u16 address = NR10; address < NR52; ++address) {
        write({{address, 0xFF}});
        EXPECT_EQ(read(address), 0xFF);
    }
    // The loop above has also triggered the wave channel, so NR30 is cleared before the byte that
    // is checked later goes into wave memory. 0x0F lacks the power bit in NR52. The last two
    // writes arrive without power, and the zeros for NR50 and NR12 in the table show that they are
    // ignored.
    write({{kWaveRam, 0x12}, {NR30, 0}, {kWaveRam + 5, 0x34}, {NR52, 0x0F}, {NR50, 0x77}, {NR12, 0xF0}});

    for (size_t i = 0; i < std::size(cleared); ++i)
        EXPECT_EQ(read(NR10 + i), cleared[i]) << i;
    EXPECT_EQ(read(kWaveRam + 5), 0x34);
    EXPECT_EQ(read(kLastAddress + 1), 0);
}

TEST_F(Chip, OnlyTheFirstModelKeepsAndTakesLengthsWithoutPower) {
    for (const ChipModel model : {ChipModel::Mono, ChipModel::Color, ChipModel::Advance}) {
        start(model);
        // 0x10 leaves the wave channel 256 - 16 = 240 length steps. The low six bits of 0xC5 are
        // 5, which leaves 64 - 5 = 59, but this write comes while the power is off. The later
        // models drop it and come back with full counters, 64 and 256.
        write({{NR31, 0x10}, {NR52, 0}, {NR11, 0xC5}, {NR52, kPowerOn}});
        const bool mono = model == ChipModel::Mono;
        EXPECT_EQ(state().lengthCounter[0], mono ? 59 : 64);
        EXPECT_EQ(state().lengthCounter[2], mono ? 240 : 256);
        // Even the first model takes only the length part: the duty bits of 0xC5 would have made
        // this 0xFF.
        EXPECT_EQ(read(NR11), 0x3F);
    }
}

TEST_F(Chip, ANoteLastsItsLengthAndNeedsItsConverter) {
    // A written length of 3 leaves 64 - 3 = 61 steps, or 253 for the wave channel, which counts
    // from 256. `bit` is the channel's place in the playing mask.
    const struct {
        u16 length, converter, control;
        int bit, steps;
    } channels[] = {
        {NR11, NR12, NR14, 1, 61}, {NR21, NR22, NR24, 2, 61}, {NR31, NR30, NR34, 4, 253}, {NR41, NR42, NR44, 8, 61}};
    for (const auto& channel : channels) {
        start(ChipModel::Color);
        // The converter is still off after start(), so the trigger alone starts nothing.
        write({{channel.control, kTrigger}});
        EXPECT_EQ(playing(), 0);

        write({{channel.length, 3}, {channel.converter, 0x80}, {channel.control, kTrigger | kLengthOn}});
        // Length is clocked on every other sequencer step, beginning with the first. The 61st
        // clock therefore falls on step 121: after 2 * 61 - 2 = 120 steps the note still sounds,
        // and one more ends it.
        stepSequencer(2 * channel.steps - 2);
        EXPECT_EQ(playing(), channel.bit);
        stepSequencer(1);
        EXPECT_EQ(playing(), 0);

        // The counter has run out, and a trigger refills it, so the note starts again. 0x07 then
        // clears the bits that keep a converter on, the upper five of an envelope register or bit
        // 7 of NR30, and the note ends at once.
        write({{channel.control, kTrigger}});
        EXPECT_EQ(playing(), channel.bit);
        write({{channel.converter, 0x07}});
        EXPECT_EQ(playing(), 0);
    }
}

TEST_F(Chip, EnablingTheLengthJustAfterItsStepClocksItOnceMore) {
    // After one step the next one does not clock lengths, and enabling the length then takes one
    // off at once: 2 becomes 1, and 1 becomes 0 and ends the note. With a trigger in the same
    // write, the counter that reached 0 is refilled to 64 and clocked too, which gives 63. Before
    // the first step, or without the length bit, nothing extra happens.
    const struct {
        int stepsBefore, length;
        u8 control;
        int counter, playing;
    } cases[] = {
        {0, 2, kLengthOn, 2, 2}, {1, 2, kLengthOn, 1, 2}, {1, 1, kLengthOn, 0, 0}, {1, 1, kLengthOn | kTrigger, 63, 2},
        {1, 1, kTrigger, 1, 2},
    };
    for (const auto& row : cases) {
        start(ChipModel::Color);
        // Triggered without the length bit, so the steps that follow move the sequencer but leave
        // the counter at row.length.
        write({{NR22, 0xF0}, {NR21, 64 - row.length}, {NR24, kTrigger}});
        stepSequencer(row.stepsBefore);
        write({{NR24, row.control}});
        EXPECT_EQ(state().lengthCounter[1], row.counter);
        EXPECT_EQ(playing(), row.playing);
    }
}

TEST_F(Chip, TheSweepMovesTheFrequencyAndEndsTheNoteBeforeItOverflows) {
    // 0x11 adds half at each sweep: 0x100, 0x180, 0x240. From 0x400 it stores 0x600, then tests
    // the next sum, 0x900, which is above 0x7FF and ends the note with 0x600 still in the
    // registers. 0x1A subtracts a quarter: 0x400, 0x300, 0x240.
    const struct {
        u8 sweep;
        int from, sweeps, to, playing;
    } cases[] = {
        {0x01, 0x7FF, 0, 0x7FF, 0},                              // checked at the trigger
        {0x11, 0x100, 2, 0x240, 1}, {0x11, 0x400, 1, 0x600, 0},  // the step after would overflow
        {0x21, 0x100, 3, 0x180, 1},                              // every other time
        {0x1A, 0x400, 2, 0x240, 1}, {0x10, 0x400, 1, 0x400, 0},  // a shift of 0 doubles, but stores nothing
        {0x01, 0x400, 9, 0x400, 1},                              // a period of 0 never sweeps
    };
    for (const auto& row : cases) {
        start(ChipModel::Color);
        write({{NR10, row.sweep}, {NR12, 0xF0}, {NR13, row.from}, {NR14, kTrigger | row.from >> 8}});
        // The sweep is clocked once in four sequencer steps.
        stepSequencer(4 * row.sweeps);
        // Taken from the chip's state, since NR13 and the low bits of NR14 read as ones through
        // the bus.
        const auto regs = state().regs;
        EXPECT_EQ((regs[indexOf(NR14)] & 7) << 8 | regs[indexOf(NR13)], row.to) << int{row.sweep};
        EXPECT_EQ(playing(), row.playing) << int{row.sweep};
    }
}

TEST_F(Chip, LeavingSubtractionEndsTheNoteOnlyOnceOneWasMade) {
    // With a shift of 0 the trigger makes no calculation, so no subtraction has been made when the
    // direction bit is cleared. In the second round the shift of 1 makes the trigger calculate at
    // once, and clearing the same bit ends the note.
    write({{NR10, 0x18}, {NR12, 0xF0}, {NR14, kTrigger}, {NR10, 0x10}});
    EXPECT_EQ(playing(), 1);
    write({{NR10, 0x19}, {NR14, kTrigger}, {NR10, 0x11}});
    EXPECT_EQ(playing(), 0);
}

TEST_F(Chip, AnEnvelopeFadesAtItsPaceAndStopsAtTheEnd) {
    // The envelope is clocked once in eight steps. In four clocks 0x52 falls from 5 every second
    // time, to 3; 0xD9 rises from 13 and stops at 15; 0x70 has no period and stays at 7.
    write({{NR12, 0x52}, {NR14, kTrigger}, {NR22, 0xD9}, {NR24, kTrigger}, {NR42, 0x70}, {NR44, kTrigger}});
    stepSequencer(8 * 4);
    EXPECT_EQ(state().envVolume, (std::array{3, 15, 7}));
    stepSequencer(8 * 20);
    EXPECT_EQ(state().envVolume, (std::array{0, 15, 7}));
    // A volume that has faded to 0 does not end its note: channel 1 still counts as playing,
    // beside 2 and 4.
    EXPECT_EQ(playing(), 0b1011);
}

// A console switched on again holds nothing of what played before, down to the channels' insides.
TEST_F(Chip, PowerOnForgetsEverythingThatPlayed) {
    for (const ChipModel model : {ChipModel::Mono, ChipModel::Color, ChipModel::Advance}) {
        start(model);
        write({{NR10, 0x17},
               {NR12, 0x52},
               {NR14, kTrigger | 0x07},
               {NR22, 0xD9},
               {NR24, kTrigger},
               {NR30, 0x80},
               {NR32, 0x20},
               {NR33, 0x40},
               {NR34, kTrigger | 0x07},
               {NR42, 0x70},
               {NR43, 0x35},
               {NR44, kTrigger}});
        // Thirty envelope clocks, long enough for both moving envelopes to reach their ends and
        // for the sweep, wave and noise channels to leave their starting positions.
        stepSequencer(8 * 30);
        state();

        const bool agbWave = model == ChipModel::Advance;
        apu.powerOn(agbWave, model);
        // A chip with no past, switched on with the same arguments, is the measure. Comparing the
        // saved states also covers what the registers do not show.
        Sound_Chip fresh;
        fresh.powerOn(agbWave, model);
        EXPECT_EQ(apu.saveState(), fresh.saveState()) << int(model);
    }
}

TEST_F(Chip, RewritingTheEnvelopeDisturbsTheVolumeByModel) {
    // The volume starts at 5. On the older model a period of 0 adds one and otherwise a falling
    // envelope adds two; a change of direction then takes the result from 16. So 0x51 to 0x59
    // makes 5 + 2 = 7, then 16 - 7 = 9. The Advance differs where its column does: 0x58 to 0x50 is
    // 16 - 5 = 11.
    const struct {
        u8 before, after;
        int older, advance;
    } cases[] = {
        {0x58, 0x58, 6, 6},   {0x50, 0x50, 6, 5},   {0x51, 0x51, 7, 5}, {0x59, 0x59, 5, 5}, {0x51, 0x59, 9, 9},
        {0x50, 0x58, 10, 10}, {0x58, 0x50, 10, 11}, {0x58, 0x59, 7, 7},  // a period after none also clocks the envelope
                                                                         // at once
    };
    for (const auto& row : cases) {
        for (const ChipModel model : {ChipModel::Mono, ChipModel::Advance}) {
            start(model);
            write({{NR22, row.before}, {NR24, kTrigger}, {NR22, row.after}});
            EXPECT_EQ(state().envVolume[1], model == ChipModel::Mono ? row.older : row.advance)
                << std::hex << int{row.before} << " to " << int{row.after};
        }
    }
}

class WaveMemory : public Chip {
protected:
    // Byte n holds n. Sample n is fetched at `fetchTime(n)`.
    void play(ChipModel model) {
        start(model);
        // Filled before the channel starts, because while it plays an access goes to the byte
        // being played and not to the one addressed.
        for (int i = 0; i < kWaveBankSize; ++i)
            write({{kWaveRam + i, i}});
        write({{NR30, 0x80}, {NR33, 0xF0}, {NR34, kTrigger | 7}});
    }

    // The frequency 0x7F0 is 16 short of 2048, and each unit takes 8 ticks, hence 128 ticks a
    // sample. The first fetch comes 24 ticks later than that pace alone would put it. A byte holds
    // two samples, so sample n comes from byte n / 2.
    static SoundTime fetchTime(int sample) { return 24 + 128 * sample; }
};

TEST_F(WaveMemory, APlayingChannelShowsOnlyItsOwnByte) {
    play(ChipModel::Color);
    // Sample 11 lies in byte 5, which the later model shows at whatever address is read and also
    // between fetches.
    now = fetchTime(11) + 60;
    EXPECT_EQ(read(kWaveRam), 5);

    play(ChipModel::Mono);
    // The first model shows the byte only around the fetch itself: 8 ticks ahead the read gives
    // 0xFF, 4 ticks ahead it gives byte 12 / 2 = 6.
    now = fetchTime(12) - 8;
    EXPECT_EQ(read(kWaveRam), 0xFF);
    now = fetchTime(12) - 4;
    EXPECT_EQ(read(kWaveRam), 6);
    now = fetchTime(32) - 4;  // round to the first byte again
    // Sample 32 is sample 0 again, so the write meant for byte 9 lands in byte 0. Turning the
    // channel off makes the reads below show the memory as it is addressed.
    write({{kWaveRam + 9, 0xAB}, {NR30, 0}});
    EXPECT_EQ(read(kWaveRam), 0xAB);
    EXPECT_EQ(read(kWaveRam + 9), 9);
}

TEST_F(WaveMemory, ARestartThatMeetsAFetchCorruptsTheFirstModel) {
    // A fetch from the first four bytes copies its one byte to byte 0: sample 4 is in byte 2. A
    // later fetch copies its aligned group of four: sample 18 is in byte 9, so bytes 8 to 11 land
    // at the start. One tick earlier, or on the later model, nothing changes.
    const struct {
        ChipModel model;
        SoundTime time;
        std::array<u8, 4> bytes;
    } cases[] = {
        {ChipModel::Mono, fetchTime(4) - 8, {2, 1, 2, 3}},
        {ChipModel::Mono, fetchTime(18) - 15, {8, 9, 10, 11}},
        {ChipModel::Mono, fetchTime(18) - 16, {0, 1, 2, 3}},
        {ChipModel::Color, fetchTime(18) - 8, {0, 1, 2, 3}},
    };
    for (const auto& row : cases) {
        play(row.model);
        now = row.time;
        write({{NR34, kTrigger | 7}, {NR30, 0}});
        EXPECT_EQ((std::array{read(kWaveRam), read(kWaveRam + 1), read(kWaveRam + 2), read(kWaveRam + 3)}), row.bytes);
    }
}

TEST_F(Chip, TheNoiseRegisterFollowsItsRecurrenceHeardOrNot) {
    // Long register, short register, and a shift so high that the register is not clocked at all.
    // With `sides` at 0 the channel goes to neither side, yet has to keep the same count.
    for (const int setting : {0x00, 0x08, 0xE0}) {
        for (const int sides : {0x00, 0x88}) {
            start(ChipModel::Color);
            write({{NR51, sides}, {NR42, 0xF0}, {NR43, setting}, {NR44, kTrigger}});
            now = 1000;
            int expected = state().phase[3];
            // The largest count exceeds the 32,767 states of the long register, so a shortcut that
            // skips whole rounds is put to the test as well.
            for (const int steps : {1, 7, 15, 136, 40000}) {
                for (int i = 0; i < steps && setting != 0xE0; ++i) {
                    // The new bit is the exclusive or of the two lowest. It enters at bit 14, and
                    // in the short form also replaces bit 6.
                    const int fresh = (expected ^ expected >> 1) & 1;
                    expected = expected >> 1 | fresh << 14;
                    if (setting & 8)
                        expected = (expected & ~0x40) | fresh << 6;
                }
                // A step takes 32 ticks at these settings, so waits of whole steps keep the same
                // distance from a clock, wherever tick 1000 fell.
                now += 32 * steps;
                ASSERT_EQ(state().phase[3], expected) << setting << " " << sides << " " << steps;
            }
        }
    }
}

}  // namespace
