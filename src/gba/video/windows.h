// Two rectangles and the shapes of the window sprites divide the screen into areas, each with its own set of layers.
#pragma once

#include "gba/video/line_buffers.h"

namespace gba_video {

// For each pixel of the current line, the layers that may show there and whether effects apply.
using WindowControls = Line<u8>;

// Needs the line's `gbaLineObjWindow`.
WindowControls windowControls();

}  // namespace gba_video
