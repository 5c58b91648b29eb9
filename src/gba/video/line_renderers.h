// The eighteen line renderers: six display modes, each with three amounts of composition, so that a line pays for
// effects and windows only while a game uses them.
#pragma once

namespace gba_video {

constexpr int kModeCount = 6;

enum class Composition {
    Plain,    // only semi-transparent sprites blend
    Effects,  // BLDMOD's effect
    Windows,  // windows as well
};

// Fills `gbaComposedLine` for line VCOUNT.
using LineRenderer = void (*)();

LineRenderer lineRenderer(int mode, Composition composition);

}  // namespace gba_video
