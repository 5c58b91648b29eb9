// The interframe blenders. The consoles' screens are slow, and games rely on it: a sprite shown in every second frame
// looks transparent there, and flickers on a monitor. A blender mixes earlier frames into the frame, in place, before
// the magnifier sees it.
#pragma once

#include "common/types.h"

using FrameBlend = void(u8* frame, int pitch, int width, int height);
using FrameBlendFn = FrameBlend*;

// Averages every pixel with the previous frame's.
FrameBlend blendMotionBlur16, blendMotionBlur32;

// Averages only the pixels that alternate between two colours.
FrameBlend blendSmart16, blendSmart32;

// Forgets the earlier frames: the next one is blended with black.
void blendReleaseBuffers();
