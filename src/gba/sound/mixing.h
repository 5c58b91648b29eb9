// What the Advance's six channels play into, and the clock they play by.
#pragma once

#include "common/sound_settings.h"
#include "sound/sound_chip.h"
#include "sound/sound_mixer.h"

inline Stereo_Mixer gbaStereoMixer;
inline Sound_Chip gbaSoundChip;

// The processor's clock is the chip's, so cycles serve as they are.
inline SoundTime gbaSoundTime() {
    return soundCyclesPerFrame - soundCyclesLeft;
}

// Switches the chip off, empties the mixer and starts a new sound frame.
void gbaSoundResetChip();

// SGCNT0_H: the chip's share of the mix, and each FIFO's volume, sides, timer and reset.
void gbaSoundWriteControlH(u16 value);
constexpr u16 kSoundControlReadable = 0x770F;  // the reset bits are not kept
