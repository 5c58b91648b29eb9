// The channel that plays 4-bit samples from wave memory: one bank of 32, or on the Advance either or both of two.
#pragma once

#include "sound/chip_channel.h"

struct WaveChannel : ChipChannel {
    static constexpr int kBankSamples = 2 * chip::kWaveBankSize;

    WaveChannel(ChipContext& context, int index) : ChipChannel(context, index, 256) {}

    void reset();
    void loadPowerOnPattern();
    void write(int reg, u8 old);
    void run(SoundTime time, SoundTime end);

    // The byte that the processor reaches at `address`, or null when the channel is in its way.
    u8* memoryAt(u16 address);

    int sampleBuffer = 0;  // the byte last played
    bool twoBanks = false;

private:
    u8* memory() const { return &context.regs[chip::indexOf(chip::kWaveRam)]; }
    bool dacOn() const;
    int bankBits() const;
    int quarters() const;
    int period() const;
    void corruptMemory();
    bool updateLevel(SoundTime time);
};
