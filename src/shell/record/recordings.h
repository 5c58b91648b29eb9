// The WAV and the AVI recording: starting, feeding and ending them. A failure ends its recording, with the file
// finished as far as it got, and is reported; the game goes on.
#pragma once

#include "common/path.h"
#include "platform/avi_header.h"

void startWavRecording(const Path& path);  // the file is made with the next block of sound
void stopWavRecording();

void startAviRecording(const Path& path, AviCodec codec);
void stopAviRecording();

// From the host services.
void recordFrameEnd();
void recordPicture();
void recordSoundBlock();
