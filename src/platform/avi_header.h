// The header of an AVI file with one video stream, in which every frame stands alone, and perhaps one of sound.
#pragma once

#include "common/types.h"

enum class AviCodec { Uncompressed, Png };

// Nominal: the machines show 59.73.
constexpr int kAviFrameRate = 60;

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
