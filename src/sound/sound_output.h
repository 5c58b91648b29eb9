// The way from a machine's mixer to the host's sound output, which is the same for both machines.
#pragma once

#include "sound/sound_mixer.h"

// Sets a mixer to the output's rate and the chip's clock, and empties it.
void soundPrepareMixer(Sound_Mixer& mixer);

// The rate at which a prepared mixer really makes samples, a little below the output's rate (44,032 for 44,100). A
// recording that gives its sound a rate must give this one, or the sound falls behind the picture.
int soundMixedSampleRate();

// Hands every whole block in the mixer to the host, resuming a paused output. With no output on, they are dropped.
void soundFlush(Sound_Mixer& mixer);

void soundOutputPause();
void soundOutputResume();

// Reopens the output at the new rate; the caller then prepares its mixer again. False when the rate is the present one.
bool soundChangeRateDivisor(int divisor);
