// The two square-wave channels. The first can also sweep its frequency.
#pragma once

#include "sound/chip_channel.h"

struct SquareChannel : EnvelopeChannel {
    static constexpr int kSteps = 8;  // in a cycle

    using EnvelopeChannel::EnvelopeChannel;

    void reset();
    bool write(int reg, u8 old);  // true when the write triggers the channel
    void run(SoundTime time, SoundTime end);

private:
    int period() const;
    int updateLevel(SoundTime time, bool high, int highSteps);
};

struct SweepSquareChannel : SquareChannel {
    using SquareChannel::SquareChannel;

    void reset();
    void write(int reg, u8 old);
    void clockSweep();

    int sweepFrequency = 0;
    int sweepDelay = 0;
    bool sweepEnabled = false;
    bool sweepNegate = false;  // a subtraction has been made since the trigger

private:
    int sweepPeriod() const { return regs[kSetup] >> 4 & 7; }
    int sweepShift() const { return regs[kSetup] & 7; }
    int calculateSweep();
};
