// Recording and playing movies. Both starts need a game and no movie under way; failures are reported.
#pragma once

#include "common/joypad.h"
#include "common/path.h"

void startMovieRecording(const Path& movie);
void stopMovieRecording();

void startMoviePlayback(const Path& movie);
void stopMoviePlayback();

// What the game gets for these buttons of that pad. A recording notes them; playback replaces them.
JoypadBits passThroughMovie(int pad, JoypadBits buttons);
