// The noise channel: a shift register of 15 or 7 bits that feeds on its own two lowest bits. `phase` is the register.
#pragma once

#include "sound/chip_channel.h"

struct NoiseChannel : EnvelopeChannel {
    static constexpr int kRegisterMask = 0x7FFF;
    static constexpr int kDividerMask = 0x1FFFF;

    using EnvelopeChannel::EnvelopeChannel;

    void reset();
    void write(int reg, u8 old);
    void run(SoundTime time, SoundTime end);

    int divider = 0;  // counts down for ever; one of its bits clocks the register

private:
    int updateLevel(SoundTime time);
    SoundTime runDivider(SoundTime time, SoundTime end);
    int dividerPeriod() const;
    int clockShift() const { return regs[kFrequency] >> 4; }
};
