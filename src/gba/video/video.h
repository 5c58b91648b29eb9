// The picture unit as the rest of the machine sees it. It draws one line at a time, straight from the video memories
// and the register shadows, and costs the processor no cycles.
#pragma once

#include "common/types.h"

// DISPCNT's layer bits after the enable delay and the user's switches. A layer that is not in here is neither drawn
// nor shown, so its line buffer never needs clearing.
inline u32 gbaActiveLayers = 0;

// These choose the line renderer: call `gbaSelectLineRenderer` after a change.
inline bool gbaEffectsActive = false;    // BLDMOD selects an effect
inline bool gbaWindowsActive = false;    // WIN0 or WIN1 is among the active layers
inline bool gbaEffectsDisabled = false;  // the user wants neither

// A write to either half of a reference point's register reloads that coordinate on the next line drawn.
constexpr u8 kReloadX = 1 << 0;
constexpr u8 kReloadY = 1 << 1;
inline u8 gbaBg2RefReload = 0;
inline u8 gbaBg3RefReload = 0;

// Picks the renderer for the display mode and the three flags above. Modes 6 and 7 keep the one in use.
void gbaSelectLineRenderer();

// After a write to WIN0H or WIN1H.
void gbaUpdateWin0Mask();
void gbaUpdateWin1Mask();

// Draws line VCOUNT, one of the visible 160, into `framePix`.
void gbaDrawLine();

// After the user has changed `layerToggleMask`.
void gbaApplyLayerSwitches();

// Both derive the picture unit's state from the register shadows: after a reset has set them, and after a save state,
// which also holds `gbaEffectsActive`, has been read.
void gbaResetVideo();
void gbaRestoreVideo();
