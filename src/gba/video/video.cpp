/*
 * Draws the picture line by line through a renderer that is chosen in advance and kept until the
 * next selection. Changes to the layers or flags lead to a new selection, and restoring works out
 * the active layers first and the window masks after.
 */
#include "gba/video/video.h"

#include "common/run_settings.h"
#include "gba/video/backgrounds.h"
#include "gba/video/line_renderers.h"

using namespace gba_video;

namespace {

LineRenderer gbaLineRenderer = lineRenderer(0, Composition::Plain);

Composition neededComposition() {
    if (gbaEffectsDisabled)
        return Composition::Plain;
    // Windows win over effects, because the window controls also say where effects apply.
    if (gbaWindowsActive || isActive(Plane::SpriteWindow))
        return Composition::Windows;
    return gbaEffectsActive ? Composition::Effects : Composition::Plain;
}

}  // namespace

void gbaSelectLineRenderer() {
    if (const int mode = DisplayControl{}.mode(); mode < kModeCount)
        gbaLineRenderer = lineRenderer(mode, neededComposition());
}

void gbaDrawLine() {
    gbaLineRenderer();
    storeFramePixels(frameLine(kLineWidth, currentLine()), std::span(gbaComposedLine).first(kLineWidth));
}

void gbaApplyLayerSwitches() {
    gbaActiveLayers = gbaDispcnt & layerToggleMask;
    gbaWindowsActive = isActive(Plane::Win0) || isActive(Plane::Win1);
    gbaSelectLineRenderer();
}

void gbaResetVideo() {
    gbaEffectsActive = false;
    gbaRestoreVideo();
    // Cancels the reloads that gbaRestoreVideo has just requested, so it has to come after that
    // call.
    gbaBg2RefReload = gbaBg3RefReload = 0;
}

// A state does not hold the running reference points, so they start again from their registers.
void gbaRestoreVideo() {
    gbaBg2Ref = gbaBg3Ref = {};
    gbaBg2RefReload = gbaBg3RefReload = kReloadX | kReloadY;
    gbaLastRenderedLine = 0;

    gbaApplyLayerSwitches();
    gbaUpdateWin0Mask();
    gbaUpdateWin1Mask();
}
