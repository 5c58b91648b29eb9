// The magnifiers' kernels. Each is one template over the output pixel, built for u16 and u32.
#pragma once

#include "filters/filter_job.h"

// simple.cpp
template <class Pixel, int Scale> void drawSimple(FilterJob job);
template <class Pixel> void drawPixelate(FilterJob job);
template <class Pixel> void drawScanlines(FilterJob job);
template <class Pixel> void drawTvMode(FilterJob job);

// bilinear.cpp
template <class Pixel> void drawBilinear(FilterJob job);
template <class Pixel> void drawBilinearPlus(FilterJob job);

// scale2x.cpp
template <class Pixel> void drawScale2x(FilterJob job);

// sai.cpp
template <class Pixel> void draw2xSaI(FilterJob job);
template <class Pixel> void drawSuper2xSaI(FilterJob job);
template <class Pixel> void drawSuperEagle(FilterJob job);

// hq/
template <class Pixel> void drawLq2x(FilterJob job);
template <class Pixel> void drawHq2x(FilterJob job);
template <class Pixel> void drawHq3x(FilterJob job);
template <class Pixel> void drawHq4x(FilterJob job);
