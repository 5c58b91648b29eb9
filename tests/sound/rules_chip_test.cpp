// The chip against its plain twin, on random writes, reads, routes, volumes and state loads: every register it reads
// back, every field of its state and every sample it plays must come out the same, on all three models.

#include "listening.h"
#include "rules_chip.h"
#include "sound/sound_chip.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace chip;

// Indexed by the model's number, so the order has to follow ChipModel, with the Advance at 2.
constexpr SoundTime kFrameLength[] = {160000, 160000, 167772};  // the 8-bit machines' and the Advance's

// Holds the real chip and its twin, each with a mixer of its own, and passes the same calls to
// both. The checks return assertion results that the caller must test, since a mismatch alone
// stops nothing.
class Twins {
public:
    explicit Twins(ChipModel model) : model_(model) {
        for (Stereo_Mixer* mixer : {&realMixer_, &rulesMixer_}) {
            prepare(*mixer);
            mixer->clear();
        }
        powerReset();
        route(realMixer_.channel(0), rulesMixer_.channel(0), Sound_Chip::kAllChannels);
    }

    void powerReset() {
        real_.powerReset(model_ == ChipModel::Advance, model_);
        // The cast goes by number, so both enumerations must list the models in the same order.
        rules_.powerReset(model_ == ChipModel::Advance, static_cast<RulesChip::Model>(model_));
    }

    void route(ChannelOutputs real, ChannelOutputs rules, int index) {
        real_.routeChannel(real, index);
        rules_.routeChannel(rules, index);
    }

    testing::AssertionResult write(SoundTime time, u16 address, u8 data) {
        real_.handleWrite(time, address, data);
        rules_.handleWrite(time, address, data);
        // Compared after each access, so a failure shows at the first one whose states differ.
        return sameState();
    }

    testing::AssertionResult read(SoundTime time, u16 address) {
        const int real = real_.handleRead(time, address);
        const int rules = rules_.handleRead(time, address);
        if (real != rules)
            return testing::AssertionFailure() << std::hex << address << " reads " << real << ", not " << rules;
        // A read also runs the chip up to its time, so the states can differ even when the values
        // agree.
        return sameState();
    }

    void setVolume(double volume) {
        real_.setVolume(volume);
        rules_.setVolume(volume);
    }

    void randomRoute(std::mt19937& random) {
        const int index = random() % (Sound_Chip::kAllChannels + 1);
        // One route in three disconnects: the empty outputs are null, and the chips have to go on
        // counting unheard.
        if (random() % 3)
            route(realMixer_.channel(0), rulesMixer_.channel(0), index);
        else
            route({}, {}, index);
    }

    testing::AssertionResult endFrame() {
        const SoundTime length = kFrameLength[static_cast<int>(model_)];
        // The chips finish first, since their last changes must be in the buffers before the
        // mixers close the frame.
        real_.endFrame(length);
        rules_.endFrame(length);
        for (Stereo_Mixer* mixer : {&realMixer_, &rulesMixer_})
            mixer->endFrame(length);
        const std::vector<s16> real = takeSamples(realMixer_);
        const std::vector<s16> rules = takeSamples(rulesMixer_);
        played_ |= std::ranges::any_of(real, [](s16 sample) { return sample != 0; });
        if (real != rules)
            return testing::AssertionFailure() << "the samples differ";
        return sameState();
    }

    // As a state load does: the mixers are emptied, and the chips reset before they take the state.
    void saveAndLoad() {
        // Both states are taken before the reset wipes them, and each chip gets back its own. The
        // routes are not set again: they have to survive the reset.
        const SoundChipState real = real_.saveState();
        const SoundChipState rules = rules_.state();
        realMixer_.clear();
        rulesMixer_.clear();
        powerReset();
        real_.loadState(real);
        rules_.restore(rules);
    }

    bool played() const { return played_; }

private:
    static std::vector<s16> takeSamples(Stereo_Mixer& mixer) {
        std::vector<s16> sound(mixer.samplesAvailable());
        mixer.readSamples(sound);
        return sound;
    }

    testing::AssertionResult sameState() {
        if (real_.saveState() == rules_.state())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the states differ";
    }

    ChipModel model_;
    // Declared before the chips, so destroyed after them: the chips are routed to these mixers'
    // buffers.
    Stereo_Mixer realMixer_;
    Stereo_Mixer rulesMixer_;
    Sound_Chip real_;
    RulesChip rules_;
    bool played_ = false;
};

// Mostly the channels' registers, with converters more often on than off, and the power more often on.
std::pair<u16, u8> randomWrite(std::mt19937& random) {
    constexpr u16 kChannelRegisters[] = {NR10, NR11, NR12, NR13, NR14, NR21, NR22, NR23, NR24,
                                         NR30, NR31, NR32, NR33, NR34, NR41, NR42, NR43, NR44};
    // Of 100 picks, 3 switch the power, 3 go to NR50, 4 to NR51, 15 to wave memory and 75 to the
    // channels.
    const int pick = random() % 100;
    if (pick < 3)
        return {NR52, random() % 5 ? kPowerOn : 0};
    if (pick < 6)
        return {NR50, random()};
    if (pick < 10)
        return {NR51, random()};
    if (pick < 25)
        return {kWaveRam + random() % 16, random()};

    const u16 address = kChannelRegisters[random() % std::size(kChannelRegisters)];
    u8 data = random();
    if ((address == NR12 || address == NR22 || address == NR42 || address == NR30) && random() % 4)
        data |= 0x80;
    if (address == NR43 && random() % 2)
        data &= 0x7F;  // shifts that let the noise move
    // A low byte of at least 0xF8 under top bits of 7 makes a frequency of 2040 or more, around
    // the points where the twin turns to a flat level.
    if ((address == NR13 || address == NR23 || address == NR33) && random() % 4 == 0)
        data |= 0xF8;  // with the next, pitches too high to hear
    if ((address == NR14 || address == NR24 || address == NR34) && random() % 4 == 0)
        data |= 7;
    return {address, data};
}

TEST(ChipAgainstRules, RandomAccessesSoundAndReadAlike) {
    constexpr int kRuns = 150;
    int heard = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        // The run number is the seed, so the run named by a failure can be repeated alone.
        std::mt19937 random(run);
        const auto model = static_cast<ChipModel>(run % 3);
        Twins twins(model);
        for (int frame = 0; frame < 40; ++frame) {
            const int accesses = random() % 40;
            const SoundTime length = kFrameLength[static_cast<int>(model)];
            SoundTime time = 0;
            for (int access = 0; access < accesses; ++access) {
                // Times never fall and stay inside the frame: with 39 accesses each step is below
                // 160000 / 40 = 4000, so their sum is below 156000.
                time += random() % (length / (accesses + 1));
                const auto [address, data] = randomWrite(random);
                ASSERT_TRUE(random() % 5 ? twins.write(time, address, data) : twins.read(time, address));
            }
            if (random() % 6 == 0)
                twins.setVolume(random() % 8 / 2.0);
            if (random() % 6 == 0)
                twins.randomRoute(random);
            ASSERT_TRUE(twins.endFrame());
            // Loads come right after a frame's end, at frames 6, 13, 20, 27 and 34, when the
            // twin's time is back at 0.
            if (frame % 7 == 6)
                twins.saveAndLoad();
        }
        heard += twins.played();
    }
    // More than 135 of the 150 runs must have given a nonzero sample.
    EXPECT_GT(heard, kRuns * 9 / 10) << "runs with no sound prove little";
}

}  // namespace
