// The magnifiers. Each turns a finished frame (see common/frame_buffer.h) into a picture two, three or four times as
// large, in the frame's own pixel format unless it says otherwise. Each writes every pixel of its output on every call.
#pragma once

#include "filters/kernels.h"

// `source` is the first visible pixel; pitches are in bytes; the size is the source's. `delta` is memory in which a
// filter may remember the previous frame. None of these needs it, so it may be null.
using FrameFilter = void(const u8* source, int sourcePitch, u8* delta, u8* destination, int destinationPitch, int width,
                         int height);
using FrameFilterFn = FrameFilter*;

template <void Kernel(FilterJob)>
void asFrameFilter(const u8* source, int sourcePitch, u8*, u8* destination, int destinationPitch, int width,
                   int height) {
    Kernel({source, sourcePitch, destination, destinationPitch, width, height});
}

// Blocks of one colour.
constexpr FrameFilterFn filterSimple2x16 = asFrameFilter<drawSimple<u16, 2>>;
constexpr FrameFilterFn filterSimple2x32 = asFrameFilter<drawSimple<u32, 2>>;
constexpr FrameFilterFn filterSimple3x16 = asFrameFilter<drawSimple<u16, 3>>;
constexpr FrameFilterFn filterSimple3x32 = asFrameFilter<drawSimple<u32, 3>>;
constexpr FrameFilterFn filterSimple4x16 = asFrameFilter<drawSimple<u16, 4>>;
constexpr FrameFilterFn filterSimple4x32 = asFrameFilter<drawSimple<u32, 4>>;

// The look of a screen, at 2x.
constexpr FrameFilterFn filterPixelate16 = asFrameFilter<drawPixelate<u16>>;
constexpr FrameFilterFn filterPixelate32 = asFrameFilter<drawPixelate<u32>>;
constexpr FrameFilterFn filterScanlines16 = asFrameFilter<drawScanlines<u16>>;
constexpr FrameFilterFn filterScanlines32 = asFrameFilter<drawScanlines<u32>>;
constexpr FrameFilterFn filterTvMode16 = asFrameFilter<drawTvMode<u16>>;
constexpr FrameFilterFn filterTvMode32 = asFrameFilter<drawTvMode<u32>>;
constexpr FrameFilterFn filterBilinear16 = asFrameFilter<drawBilinear<u16>>;
constexpr FrameFilterFn filterBilinear32 = asFrameFilter<drawBilinear<u32>>;
constexpr FrameFilterFn filterBilinearPlus16 = asFrameFilter<drawBilinearPlus<u16>>;
constexpr FrameFilterFn filterBilinearPlus32 = asFrameFilter<drawBilinearPlus<u32>>;

// Smoother outlines, at 2x.
constexpr FrameFilterFn filterScale2x16 = asFrameFilter<drawScale2x<u16>>;
constexpr FrameFilterFn filterScale2x32 = asFrameFilter<drawScale2x<u32>>;
constexpr FrameFilterFn filter2xSaI16 = asFrameFilter<draw2xSaI<u16>>;
constexpr FrameFilterFn filter2xSaI32 = asFrameFilter<draw2xSaI<u32>>;
constexpr FrameFilterFn filterSuper2xSaI16 = asFrameFilter<drawSuper2xSaI<u16>>;
constexpr FrameFilterFn filterSuper2xSaI32 = asFrameFilter<drawSuper2xSaI<u32>>;
constexpr FrameFilterFn filterSuperEagle16 = asFrameFilter<drawSuperEagle<u16>>;
constexpr FrameFilterFn filterSuperEagle32 = asFrameFilter<drawSuperEagle<u32>>;
constexpr FrameFilterFn filterLq2x16 = asFrameFilter<drawLq2x<u16>>;
constexpr FrameFilterFn filterLq2x32 = asFrameFilter<drawLq2x<u32>>;
constexpr FrameFilterFn filterHq2x16 = asFrameFilter<drawHq2x<u16>>;
constexpr FrameFilterFn filterHq2x32 = asFrameFilter<drawHq2x<u32>>;

// These four read 565 only. The 32-bit forms write the format that filterBeginForce565() saved.
constexpr FrameFilterFn filterHq3x16 = asFrameFilter<drawHq3x<u16>>;
constexpr FrameFilterFn filterHq3x32 = asFrameFilter<drawHq3x<u32>>;
constexpr FrameFilterFn filterHq4x16 = asFrameFilter<drawHq4x<u16>>;
constexpr FrameFilterFn filterHq4x32 = asFrameFilter<drawHq4x<u32>>;
