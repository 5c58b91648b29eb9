// Direct sound: two channels that play signed bytes from a small queue, one at each overflow of a timer. A queue that
// is half empty asks its DMA channel for more.
#pragma once

#include "sound/delta_buffer.h"

#include <array>

// A FIFO's contents, laid out as a save state holds them.
struct FifoQueue {
    static constexpr int kSize = 32;

    s32 readIndex = 0;
    s32 count = 0;  // nothing stops a game from queueing too much: it overwrites what has not been played
    s32 writeIndex = 0;
    std::array<u8, kSize> bytes{};
    s32 dac = 0;  // the byte now playing

    void push(u16 twoSamples);
    void pop();
};

// Turns a channel's samples into steps.
class PcmOutput {
public:
    void route(Delta_Buffer* output, bool halfVolume);
    void update(s8 sample);
    void endFrame(SoundTime length);
    void forgetLevel() { lastAmp_ = 0; }

private:
    Delta_Buffer* output_ = nullptr;
    SoundTime lastTime_ = 0;
    int lastAmp_ = 0;
    int shift_ = 0;
};

struct DirectSoundFifo {
    int which;  // 0 for A, 1 for B
    PcmOutput pcm{};
    FifoQueue queue{};
    int timer = 0;
    bool enabled = false;  // it goes to at least one side
};

inline std::array<DirectSoundFifo, 2> gbaFifos{{{0}, {1}}};

// Takes the FIFO's own bits from a value written to SGCNT0_H.
void gbaFifoWriteControl(DirectSoundFifo& fifo, u16 value);
void gbaFifoTimerOverflow(DirectSoundFifo& fifo);

// Connects the FIFO as the registers and the user's channel mask say.
void gbaPcmApplyControl(DirectSoundFifo& fifo);

void gbaPcmSetSampleRate(int rate);
void gbaPcmSetVolume(double volume);
