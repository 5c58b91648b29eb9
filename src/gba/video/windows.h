// Two rectangles and the shapes of the window sprites divide the screen into areas, each with its own set of layers.
#pragma once

#include "gba/video/line_buffers.h"

namespace gba_video {

// For each pixel of the current line, the layers that may show there and whether effects apply.
using WindowControls = Line<s16>;

// Needs the line's `gbaLineObjWindow`.
WindowControls windowControls();

// Makes a layer transparent wherever the controls lack its bit.
void clipToWindows(Line<PixelWord>& layer, u8 layerBit, const WindowControls& controls);

}  // namespace gba_video
