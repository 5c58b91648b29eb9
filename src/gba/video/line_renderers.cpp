/*
 * Renders line VCOUNT into `gbaComposedLine`: sprites first, then the window controls, then the
 * mode's backgrounds, and last the compositor, which stacks the layers and looks up their colours.
 * Mode and composition are template parameters, settled when `lineRenderer` picks a function from
 * the table. The layers travel in shared line buffers, so one line has to be finished before the
 * next begins.
 */
#include "gba/video/line_renderers.h"

#include "gba/video/backgrounds.h"
#include "gba/video/compositor.h"
#include "gba/video/sprites.h"

namespace gba_video {
namespace {

constexpr u16 kWhite = 0x7FFF;

enum class Kind { Absent, Text, Affine, Mode3Bitmap, Mode4Bitmap, Mode5Bitmap };
using enum Kind;

constexpr Kind kBackgroundsOfMode[kModeCount][4] = {
    {Text, Text, Text, Text},
    {Text, Text, Affine, Absent},
    {Absent, Absent, Affine, Affine},
    {Absent, Absent, Mode3Bitmap, Absent},
    {Absent, Absent, Mode4Bitmap, Absent},
    {Absent, Absent, Mode5Bitmap, Absent},
};

// False when the background takes no part in this line.
bool renderBackground(Kind kind, int number) {
    if (!isActive(static_cast<Plane>(number)))
        return false;
    switch (kind) {
    case Absent: return false;
    case Text: gbaRenderTextBgLine(number); break;
    case Affine: gbaRenderAffineBgLine(number); break;
    case Mode3Bitmap: gbaRenderMode3Bg2Line(); break;
    case Mode4Bitmap: gbaRenderMode4Bg2Line(); break;
    case Mode5Bitmap: gbaRenderMode5Bg2Line(); break;
    }
    return true;
}

const void* paletteFor(Kind bg2) {
    // With background 2 off, `renderBackground` does not call the bitmap's renderer for this line,
    // so the sprites and the backdrop take their colours from palette memory.
    if ((bg2 == Mode3Bitmap || bg2 == Mode5Bitmap) && isActive(Plane::Bg2))
        return gbaBitmapPalette.data();
    return gbaPramRegion.data();
}

template <Composition C> WindowControls controlsFor() {
    if constexpr (C == Composition::Windows) {
        gbaRenderObjWindowLine();
        return windowControls();
    }
    WindowControls controls;
    controls.fill(C == Composition::Effects ? kEffectsBit : 0);
    return controls;
}

template <Composition C> void composeLine(const Kind (&backgrounds)[4]) {
    // Has to run before `controlsFor`, since the sprite window is drawn with the cycles that this
    // pass notes for its entries.
    const bool anySemiTransparent = gbaRenderObjLine();
    const WindowControls controls = controlsFor<C>();

    std::array<const Line<PixelWord>*, kMostLayers> layers;
    size_t layerCount = 0;
    const auto add = [&](Line<PixelWord>& layer, u8 layerBit) {
        if (C == Composition::Windows)
            clipToWindows(layer, layerBit, controls);
        layers[layerCount++] = &layer;
    };
    for (int number = 0; number < 4; ++number)
        if (renderBackground(backgrounds[number], number))
            add(*gbaLayerLines[number], backgroundBit(number));
    // With sprites off, `gbaRenderObjLine` returns before clearing `gbaLineObj`. What the buffer
    // still holds is from an earlier line and must stay out of the stack.
    if (isActive(Plane::Sprites))
        add(gbaLineObj, kSpritesBit);

    const Compositor compositor({layers.data(), layerCount}, paletteFor(backgrounds[2]));
    // Windows alone do not call for the effects, because `clipToWindows` has already been applied
    // to each layer.
    if (anySemiTransparent || (C != Composition::Plain && BlendControl{}.effect() != Effect::None))
        compositor.finishWithEffects(controls);
    else
        compositor.finish();
}

template <int Mode, Composition C> void gbaRenderLine() {
    // A blanked line leaves the reload flags pending for the next line that is drawn, yet outside
    // mode 0 it still counts as the last one rendered.
    if (DisplayControl{}.forcedBlank()) {
        gbaComposedLine.fill(kWhite);
    } else {
        composeLine<C>(kBackgroundsOfMode[Mode]);
        if (Mode != 0)
            gbaBg2RefReload = 0;
        if (Mode == 2)
            gbaBg3RefReload = 0;
    }
    if (Mode != 0)
        gbaLastRenderedLine = currentLine();
}

template <int Mode>
constexpr std::array kRenderersOfMode{gbaRenderLine<Mode, Composition::Plain>,
                                      gbaRenderLine<Mode, Composition::Effects>,
                                      gbaRenderLine<Mode, Composition::Windows>};

constexpr std::array kRenderers{kRenderersOfMode<0>, kRenderersOfMode<1>, kRenderersOfMode<2>,
                                kRenderersOfMode<3>, kRenderersOfMode<4>, kRenderersOfMode<5>};

}  // namespace

// `mode` indexes the table unchecked and has to be 0 to 5, though the register's three bits reach
// 7.
LineRenderer lineRenderer(int mode, Composition composition) {
    return kRenderers[mode][static_cast<int>(composition)];
}

}  // namespace gba_video
