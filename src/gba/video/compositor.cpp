/*
 * Finds the front pixel of a line and the one behind it, then turns them into colours, eight
 * pixels at a time. The constructor does the stacking by comparing pixel words, where the smaller
 * word lies in front. One of the two finishing methods then looks up the palette and fills
 * `gbaComposedLine`, and the one with effects reads the blend registers at that moment.
 */
#include "gba/video/compositor.h"

#include "gba/video/color_effects.h"
#include "gba/video/registers.h"

namespace gba_video {
namespace {

// BLDMOD's two sets of layers, as a test on pixel words. A word's layer lies in its upper byte, so one lane has room
// for the front pixel's and that of the pixel behind, and both are tested at once.
class Targets {
public:
    // Each entry holds the layer's byte twice, low for the first-target test and high for the
    // second, with 0xFF where the layer is not a target. A layer byte of 0x10 that is a second
    // target only gives 0x10FF in every lane.
    explicit Targets(BlendControl control) {
        const auto candidate = [&](u8 bit, PixelWord layer) {
            constexpr u8 kNoLayer = 0xFF;
            const u8 first = control.firstTargets() & bit ? layer >> 8 : kNoLayer;
            const u8 second = control.secondTargets() & bit ? layer >> 8 : kNoLayer;
            return std::bit_cast<Octets>(inEveryLane(first | second << 8));
        };
        for (int number = 0; number < 4; ++number)
            layers_[number] = candidate(backgroundBit(number), backgroundLayer(number));
        layers_[4] = candidate(kSpritesBit, kSpriteLayer);
        // BLDMOD has one bit for sprites, but their pixels carry either of two layers, hence seven
        // entries for six bits.
        layers_[5] = candidate(kSpritesBit, kSemiTransparentLayer);
        layers_[6] = candidate(kBackdropBit, kBackdropLayer);
    }

    struct Matches {
        Lanes first;
        Lanes second;
    };

    Matches match(Lanes front, Lanes behind) const {
        const auto both = std::bit_cast<Octets>((front & kLayerBits) >> 8 | (behind & kLayerBits));
        Lanes found{};
        for (const Octets layer : layers_)
            found |= std::bit_cast<Lanes>(both == layer);
        // Spreads each byte's result over a whole lane by arithmetic shifts: 0x00FF gives a first
        // mask of all ones and a second of 0, and 0xFF00 the reverse.
        return {found << 8 >> 15, found >> 15};
    }

private:
    Octets layers_[7];
};

}  // namespace

// Steps down from kMostLayers to the number of layers given, so that the loop over them has a
// length known at compile time. With no layers, the line is all backdrop.
template <size_t Count> void Compositor::stack(std::span<const Line<PixelWord>* const> layers) {
    if constexpr (Count > 0)
        if (layers.size() < Count)
            return stack<Count - 1>(layers);

    std::array<const Line<PixelWord>*, Count> lines;
    std::copy_n(layers.begin(), Count, lines.begin());
    for (int x = 0; x < kLineWidth; x += kLanes) {
        Lanes front = inEveryLane(kBackdrop);
        Lanes behind = front;
        for (const Line<PixelWord>* line : lines) {
            const Lanes words = line->lanes(x);
            // `behind` must be updated while `front` still holds the old value. From 0x50 in both,
            // a word of 0x30 gives front 0x30 and behind 0x50, and then 0x40 gives behind 0x40. In
            // the other order, 0x30 would end up behind itself.
            behind = minimum(behind, maximum(front, words));
            front = minimum(front, words);
        }
        front_.setLanes(x, front);
        behind_.setLanes(x, behind);
    }
}

// The layers are used up here, but the palette is kept as a pointer and read on finishing, so it
// must live until then.
Compositor::Compositor(std::span<const Line<PixelWord>* const> layers, const void* palette)
    : palette_(static_cast<const u8*>(palette)) {
    stack<kMostLayers>(layers);
}

inline Lanes Compositor::colorsOf(Lanes words) const {
    const auto entries = std::bit_cast<UnsignedLanes>(words & kEntryBits);
    return gather([=, this](int lane) { return loadLe<s16>(palette_ + entries[lane] * sizeof(u16)); });
}

void Compositor::finish() const {
    for (int x = 0; x < kLineWidth; x += kLanes)
        gbaComposedLine.setLanes(x, colorsOf(front_.lanes(x)));
}

// A semi-transparent sprite blends with any second target, whatever the effect and the window. Failing that it is
// brightened or darkened as a first target, again whatever the window.
void Compositor::finishWithEffects(const WindowControls& controls) const {
    const Effect effect = BlendControl{}.effect();
    const Targets targets(BlendControl{});
    // All ones or all zeros, so that the effect can be combined with the masks of single pixels.
    const Lanes alphaSelected = inEveryLane(effect == Effect::AlphaBlend) != 0;
    const Lanes eva = blendCoefficient(field(gbaShadow(io::COLEV), 0, 5));
    const Lanes evb = blendCoefficient(field(gbaShadow(io::COLEV), 8, 5));
    const Lanes evy = blendCoefficient(field(gbaShadow(io::COLEY), 0, 5));

    for (int x = 0; x < kLineWidth; x += kLanes) {
        const Lanes front = front_.lanes(x);
        const Lanes behind = behind_.lanes(x);
        const auto [isFirst, isSecond] = targets.match(front, behind);
        const Lanes semiTransparent = (front & kLayerBits) == kSemiTransparentLayer;
        const Lanes affected = isFirst & (semiTransparent | ((controls.lanes(x) & kEffectsBit) == kEffectsBit));
        // A semi-transparent front needs only a second target behind it; other pixels must also be
        // affected first targets, with alpha blending selected.
        const Lanes blended = isSecond & (semiTransparent | (affected & alphaSelected));

        Lanes colors = colorsOf(front);
        // Spares the second palette lookup when none of the eight pixels blends.
        if (any(blended))
            colors = choose(blended, gbaAlphaBlend(colorsOf(behind), colors, evb, eva), colors);
        // The masks turn the coefficient to 0 in lanes that are unaffected or already blended, and
        // a coefficient of 0 leaves the colour as it is.
        if (effect == Effect::Brighten)
            colors = gbaBrightnessUp(colors, evy & affected & ~blended);
        else if (effect == Effect::Darken)
            colors = gbaBrightnessDown(colors, evy & affected & ~blended);
        gbaComposedLine.setLanes(x, colors);
    }
}

}  // namespace gba_video
