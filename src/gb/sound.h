// Connects the sound chip to the 8-bit machine's registers and clock, and its mixer to the host.
#pragma once

#include "common/types.h"
#include "sound/sound_chip_state.h"

inline bool dmgSoundEcho = false;

// Builds the mixer anew and gives the chip the values that the boot ROM leaves.
void dmgSoundRestart();

// Changes the output to 44100 / `divisor` Hz.
void dmgSoundSetQuality(int divisor);

// Tells the chip what `dmgMemory` holds for its registers, as after loading a state that has nothing more of the chip.
// No note starts.
void dmgSoundReplayRegisters();

// The chip as it is at this moment, for a save state, and back again: notes go on where they were. Its times count
// from the moment of saving.
SoundChipState dmgSoundSaveChip();
void dmgSoundLoadChip(const SoundChipState& state);

void dmgSoundWriteRegister(u16 address, u8 value);
u8 dmgSoundReadRegister(u16 address);

// The pairs of samples, up to the devices' last step, that have not yet gone to the host: in the mixer, or still in
// the sound frame.
int dmgSoundPairsHeld();

// Ends a sound frame and passes on the samples.
void dmgSoundTick();
