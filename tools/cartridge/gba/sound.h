// The Advance's sound as a cartridge sees it.
#pragma once

#include "hardware.h"

#define SG10_H IO16(0x062)
#define SG11 IO16(0x064)
#define SG20 IO16(0x068)
#define SG21 IO16(0x06C)
#define SG30_L IO16(0x070)
#define SG30_H IO16(0x072)
#define SG31 IO16(0x074)
#define SG40 IO16(0x078)
#define SG41 IO16(0x07C)
#define SGCNT0_L IO16(0x080)
#define SGCNT0_H IO16(0x082)
#define SGCNT1 IO16(0x084)
#define WAVE_RAM(n) IO32(0x090 + 4 * (n))
#define SIGFIFOA IO32(0x0A0)

// For a square's SG10_H or SG20, and the noise's SG40: each step of the fade lasts `fade` 64ths of a second.
#define ENVELOPE(volume, fade) ((volume) << 12 | (fade) << 8)
#define SQUARE_PITCH(hertz) (2048 - (131072 + (hertz) / 2) / (hertz))
#define SIDES(left, right) ((left) << 12 | (right) << 8 | 0x77)

enum { kSquare1 = 1, kSquare2 = 2, kWave = 4, kNoise = 8 };  // for SIDES
enum { kQuarterDuty = 1 << 6, kHalfDuty = 2 << 6, kSoundPower = 1 << 7, kTrigger = 1 << 15 };

// SGCNT0_H
enum { kChipFullVolume = 2, kFifoAFullVolume = 1 << 2, kFifoABothSides = 3 << 8 };

// Timer 0 paces FIFO A.
static inline void startSampleClock(int cyclesPerSample) {
    TMD(0) = 0x10000 - cyclesPerSample;
    TMCNT(0) = 0x80;
}

// DMA 1 feeds FIFO A from here on, whenever it asks, and never stops of itself.
static inline void streamSamples(const s8* samples) {
    DMCNT(1) = 0;
    DMSAD(1) = (u32)samples;
    DMDAD(1) = (u32)&SIGFIFOA;
    DMCNT(1) = 0xB6400000;
}
