// The values of the "filter" and "ifbType" settings, which `TMB::choosePixelFilter` and `TMB::chooseFrameBlender` turn
// into functions. Choosing a filter can change the machines' colour depth, so it also chooses the blender again.
#pragma once

#include "common/output_format.h"
#include "common/path.h"

namespace pixel_filter {
enum Number {
    None,
    Simple2x,
    Pixelate,
    TvMode,
    Scanlines,
    Plugin,
    Bilinear,
    BilinearPlus,
    Scale2x,
    TwoXSaI,
    Super2xSaI,
    SuperEagle,
    Lq2x,
    Hq2x,
    Simple3x,
    Hq3x,
    Simple4x,
    Hq4x,
    Count
};
}

namespace frame_blend {
enum Mode { None, MotionBlur, Smart, Count };
}

Path renderPluginFolder();

// For a display that opens: the machines draw in `format` from now on, and filter and blender are chosen for it.
void adoptDisplayFormat(const OutputFormat& format);
