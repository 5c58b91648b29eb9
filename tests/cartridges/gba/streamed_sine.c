// A second of a 1024 Hz sine, sampled at 16384 Hz and streamed into FIFO A by timer and DMA.

#include "sound.h"

enum { kSampleRate = 16384 };

static const s8 kCycle[] = {0, 38, 71, 92, 100, 92, 71, 38, 0, -38, -71, -92, -100, -92, -71, -38};

static s8 samples[kSampleRate] __attribute__((aligned(4)));

int main(void) {
    for (u32 i = 0; i < sizeof samples; ++i)
        samples[i] = kCycle[i % sizeof kCycle];

    SGCNT1 = kSoundPower;
    SGCNT0_H = kFifoAFullVolume | kFifoABothSides;
    streamSamples(samples);
    startSampleClock((1 << 24) / kSampleRate);
    return 0;
}
