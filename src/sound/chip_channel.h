// What the chip's channels have in common: five registers, a length counter, a waveform timer and a level that is sent
// out as steps. Three of the four also have a volume envelope.
#pragma once

#include "sound/chip_registers.h"
#include "sound/step_synth.h"

#include <algorithm>

// What the channels share.
struct ChipContext {
    ChipModel model = ChipModel::Color;
    std::array<u8, chip::kRegisterFileSize> regs{};
    int framePhase = 0;        // the frame sequencer's next step, 0 to 7
    Step_Synth<12> goodSynth;  // for the edges of a square, where aliases are heard most
    Step_Synth<8> medSynth;    // for every other change
};

struct ChipChannel {
    enum Register { kSetup, kLength, kVolume, kFrequency, kControl };

    static constexpr int kTicksPerClock = 4;
    static constexpr int kFrequencyLimit = 2048;
    static constexpr int kLongestDelay = 1 << 30;

    // A converter that is on turns 0 to 15 into a level around zero.
    static constexpr int kDacBias = 7;

    ChipChannel(ChipContext& context, int index, int maxLength)
        : context(context), regs(&context.regs[index * chip::kRegistersPerChannel]), maxLength(maxLength) {}

    void reset();
    void clockLength();
    void silence(SoundTime time) { setLevel(time, 0); }

    ChipContext& context;
    u8* const regs;
    const int maxLength;

    ChannelOutputs outputs;
    Delta_Buffer* output = nullptr;  // the one that NR51 selects
    int lastAmp = 0;                 // the level that `output` has been brought to

    int delay = 0;  // until the waveform's next step
    int lengthCounter = 0;
    int phase = 0;
    bool enabled = false;

protected:
    int frequency() const { return (regs[kControl] & 7) << 8 | regs[kFrequency]; }

    // The length counter's part in a register write. True when the write triggers the channel.
    bool writeLength(int reg, u8 old);

    void setLevel(SoundTime time, int amp) {
        if (output && amp != lastAmp)
            context.medSynth.addDelta(time, amp - lastAmp, *output);
        lastAmp = amp;
    }

    // How many steps of `period`, the first at `time`, come before `end`.
    static int stepsBefore(SoundTime end, SoundTime time, int period) {
        return time < end ? (end - time + period - 1) / period : 0;
    }

private:
    bool lengthEnabled() const;
};

struct EnvelopeChannel : ChipChannel {
    static constexpr int kMaxVolume = 15;
    static constexpr int kLongestPeriod = 8;

    EnvelopeChannel(ChipContext& context, int index) : ChipChannel(context, index, 64) {}

    void reset();
    void clockEnvelope();

    int envDelay = 0;
    int volume = 0;
    bool envEnabled = false;

protected:
    // The envelope and the sweep both take a period of 0 as 8.
    static int periodOrLongest(int period) { return period ? period : kLongestPeriod; }

    bool dacOn() const { return regs[kVolume] & 0xF8; }
    int swing() const { return enabled ? volume : 0; }

    // False without an output, or with the converter off, which lets the level fall to zero at `time`.
    bool drivesOutput(SoundTime time);

    // The low side of the waveform. The Advance mixes digitally, and centres the swing instead.
    int floorLevel() const { return context.model == ChipModel::Advance ? -(swing() >> 1) : -kDacBias; }

    // The length counter's and the envelope's part in a register write. True when it triggers the channel.
    bool writeEnvelope(int reg, u8 old);

private:
    void disturbVolume(u8 old);
    void restartEnvelope();
};
