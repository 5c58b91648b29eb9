// The magnifiers. Each turns a finished frame (see common/frame_buffer.h) into a picture two, three or four times as
// large, in the frame's own pixel format unless it says otherwise. Each writes every pixel of its output on every call.
#pragma once

#include "common/types.h"

// `source` is the first visible pixel; pitches are in bytes; the size is the source's. `delta` is memory in which a
// filter may remember the previous frame. None of these needs it, so it may be null.
using FrameFilter = void(const u8* source, int sourcePitch, u8* delta, u8* destination, int destinationPitch, int width,
                         int height);
using FrameFilterFn = FrameFilter*;

// Blocks of one colour.
FrameFilter filterSimple2x16, filterSimple2x32;
FrameFilter filterSimple3x16, filterSimple3x32;
FrameFilter filterSimple4x16, filterSimple4x32;

// The look of a screen, at 2x.
FrameFilter filterPixelate16, filterPixelate32;
FrameFilter filterScanlines16, filterScanlines32;
FrameFilter filterTvMode16, filterTvMode32;
FrameFilter filterBilinear16, filterBilinear32;
FrameFilter filterBilinearPlus16, filterBilinearPlus32;

// Smoother outlines, at 2x.
FrameFilter filterScale2x16, filterScale2x32;
FrameFilter filter2xSaI16, filter2xSaI32;
FrameFilter filterSuper2xSaI16, filterSuper2xSaI32;
FrameFilter filterSuperEagle16, filterSuperEagle32;
FrameFilter filterLq2x16, filterLq2x32;
FrameFilter filterHq2x16, filterHq2x32;

// These four read 565 only. The 32-bit forms write the format that filterBeginForce565() saved.
FrameFilter filterHq3x16, filterHq3x32;
FrameFilter filterHq4x16, filterHq4x32;
