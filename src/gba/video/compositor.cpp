#include "gba/video/compositor.h"

#include "gba/video/color_effects.h"
#include "gba/video/registers.h"

namespace gba_video {
namespace {

// A truth value as vector instructions have it: all bits or none.
using Mask = s16;

constexpr Mask maskIf(bool condition) {
    return condition ? -1 : 0;
}

constexpr u16 choose(Mask mask, u16 ifSet, u16 ifClear) {
    return ifClear ^ ((ifSet ^ ifClear) & mask);
}

// One of BLDMOD's two sets of layers, as a test on pixel words.
class Targets {
public:
    explicit Targets(u8 layerSet) {
        const auto member = [&](u8 bit, PixelWord layer) -> PixelWord { return layerSet & bit ? layer : kNoLayer; };
        for (int number = 0; number < 4; ++number)
            layers_[number] = member(backgroundBit(number), backgroundLayer(number));
        layers_[4] = member(kSpritesBit, kSpriteLayer);
        layers_[5] = member(kSpritesBit, kSemiTransparentLayer);
        layers_[6] = member(kBackdropBit, kBackdropLayer);
    }

    Mask contain(PixelWord word) const {
        Mask found = 0;
        for (const PixelWord layer : layers_)
            found |= maskIf(static_cast<PixelWord>(word & kLayerBits) == layer);
        return found;
    }

private:
    static constexpr PixelWord kNoLayer = -1;

    std::array<PixelWord, 7> layers_;
};

bool any(const Line<Mask>& masks) {
    Mask all = 0;
    for (const Mask mask : masks)
        all |= mask;
    return all != 0;
}

void blend(const Line<Mask>& where, const Line<u16>& behind) {
    const u16 eva = blendCoefficient(field(gbaShadow(io::COLEV), 0, 5));
    const u16 evb = blendCoefficient(field(gbaShadow(io::COLEV), 8, 5));
    for (int x = 0; x < kLineWidth; ++x)
        gbaComposedLine[x] =
            choose(where[x], gbaAlphaBlend(behind[x], gbaComposedLine[x], evb, eva), gbaComposedLine[x]);
}

template <u16 Fade(u16 color, u16 evy)> void fade(const Line<Mask>& where) {
    const u16 evy = blendCoefficient(field(gbaShadow(io::COLEY), 0, 5));
    for (int x = 0; x < kLineWidth; ++x)
        gbaComposedLine[x] = Fade(gbaComposedLine[x], evy & where[x]);
}

}  // namespace

Compositor::Compositor(const void* palette) : palette_(static_cast<const u8*>(palette)) {
    front_.fill(kBackdrop);
    behind_.fill(kBackdrop);
}

void Compositor::insert(int x, PixelWord word) {
    const PixelWord front = front_[x];
    front_[x] = std::min(front, word);
    behind_[x] = std::min(PixelWord{behind_[x]}, std::max(front, word));
}

void Compositor::add(const Line<PixelWord>& layer) {
    for (int x = 0; x < kLineWidth; ++x)
        insert(x, layer[x]);
}

void Compositor::add(const Line<PixelWord>& layer, u8 layerBit, const WindowControls& controls) {
    for (int x = 0; x < kLineWidth; ++x)
        insert(x, layer[x] | (controls[x] & layerBit ? 0 : kTransparent));
}

void Compositor::lookUp(const Line<PixelWord>& words, Line<u16>& colors) const {
    Line<u16> entries;
    for (int x = 0; x < kLineWidth; ++x)
        entries[x] = words[x] & kEntryBits;
    const u8* palette = palette_;
#pragma GCC unroll 16
    for (int x = 0; x < kLineWidth; ++x)
        colors[x] = loadLe<u16>(palette + entries[x] * sizeof(u16));
}

void Compositor::finish() const {
    lookUp(front_, gbaComposedLine);
}

// A semi-transparent sprite blends with any second target, whatever the effect and the window. Failing that it is
// brightened or darkened as a first target, again whatever the window.
void Compositor::finishWithEffects(const WindowControls& controls) const {
    const BlendControl control;
    const Targets first(control.firstTargets());
    const Targets second(control.secondTargets());
    const Mask alphaSelected = maskIf(control.effect() == Effect::AlphaBlend);

    Line<Mask> blended;
    Line<Mask> faded;
    for (int x = 0; x < kLineWidth; ++x) {
        const Mask semiTransparent = maskIf(static_cast<PixelWord>(front_[x] & kLayerBits) == kSemiTransparentLayer);
        const Mask affected = first.contain(front_[x]) & (maskIf(controls[x] & kEffectsBit) | semiTransparent);
        blended[x] = second.contain(behind_[x]) & (semiTransparent | (affected & alphaSelected));
        faded[x] = affected & ~blended[x];
    }

    finish();
    if (any(blended)) {
        Line<u16> behind;
        lookUp(behind_, behind);
        blend(blended, behind);
    }
    if (control.effect() == Effect::Brighten)
        fade<gbaBrightnessUp>(faded);
    else if (control.effect() == Effect::Darken)
        fade<gbaBrightnessDown>(faded);
}

}  // namespace gba_video
