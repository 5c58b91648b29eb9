// The Advance's sound as the rest of the machine and the shell see it: the four-channel chip of the 8-bit models, two
// direct-sound channels, and a sound frame every 10 ms that sends their mix to the host.
#pragma once

#include "common/types.h"
#include "sound/sound_output.h"

// 1 softens the steps of slow direct-sound samples.
inline int gbaPcmInterpolationMode = 0;

// Writes to the I/O area, offsets 0x60 to 0xA6. Both store what a read should see.
void gbaSoundWriteByte(u32 offset, u8 byte);  // only the chip's own registers take single bytes
void gbaSoundWriteHalf(u32 offset, u16 value);

// What a read of the halfword at an offset from 0x60 to 0x8E sees: the bits that exist and are not write-only. The
// chip's registers answer as the chip holds them, and SGCNT1 tells which of its channels play, as of now.
u16 gbaSoundReadHalf(u32 offset);

// Timer 0 or 1 has overflowed: each FIFO that it paces plays its next sample.
void gbaSoundTimerOverflow(int timer);

// `soundCyclesLeft` has run out. The caller adds `soundCyclesPerFrame` to it afterwards.
void gbaSoundTick();

// The pairs of samples, up to the devices' last step, that have not yet gone to the host: in the mixer, or still in
// the sound frame.
int gbaSoundPairsHeld();

void gbaSoundRestart();
void gbaSoundSetRateDivisor(int divisor);
void gbaSoundApplyChannelMask();  // after `soundChannelMask` changed

inline void gbaSoundOutputPause() {
    soundOutputPause();
}

inline void gbaSoundOutputResume() {
    soundOutputResume();
}
