// The header of an AVI file with one video stream, in which every frame stands alone, and perhaps one of sound.
#pragma once

#include "common/types.h"

enum class AviCodec { Uncompressed, Png };

// Frames a second as the stream headers give them, rate over scale: both machines draw one frame every 70,224 cycles
// of a 4,194,304 Hz clock (the Advance 280,896 of four times that), about 59.73 a second. The sound follows the same
// clock, so any rounding here would pull the picture away from it.
constexpr u32 kAviFrameRate = 4'194'304;
constexpr u32 kAviFrameScale = 70'224;

struct AviHeader {
    int width = 0;
    int height = 0;
    AviCodec codec = AviCodec::Uncompressed;
    int sampleRate = 0;  // no sound stream when zero

    u32 frames = 0;
    u32 samples = 0;
    u32 chunkBytes = 0;  // of all the frames and sound blocks, with their own headers
    u32 indexBytes = 0;  // no index when zero

    // Everything before the first frame. Its length depends only on whether there is sound.
    Bytes encode() const;
};
