#include "gba/video/sprites.h"

#include "gba/video/line_buffers.h"
#include "gba/video/sprite_texels.h"

#include <algorithm>

namespace gba_video {
namespace {

constexpr int kCyclesPerLine = 1226;
constexpr int kCyclesWithoutHBlank = 954;
constexpr int kCyclesPerEntry = 2;

// The sprite pass only charges for a window sprite, and notes here how many cycles it had left on reaching it. Every
// entry that adds nothing to this line's window has 0.
std::array<int, kSpriteCount> gbaObjCyclesAtEntry;

int windowSpriteCost(const Sprite& sprite) {
    const bool wraps = sprite.x() + sprite.fieldWidth() > kSpriteSpaceWidth;
    const int left = wraps ? sprite.x() - kSpriteSpaceWidth : sprite.x();
    if (left >= kLineWidth)
        return 0;
    const int visible = std::min(left + sprite.fieldWidth(), kLineWidth) - std::max(left, 0);
    return sprite.isAffine() ? 8 + 2 * visible : visible - kCyclesPerEntry;
}

// Puts one sprite's texels over what earlier entries have left in the line.
class Painter {
public:
    explicit Painter(const Sprite& sprite)
        : priority_(priorityBits(sprite.priority())),
          tag_(priority_ | (sprite.isSemiTransparent() ? kSemiTransparentLayer : kSpriteLayer)),
          palette_(kFirstSpriteEntry + (sprite.has256Colors() ? 0 : sprite.paletteBank() * 16)) {}

    void paint(TexelRun run) const {
        PixelWord* words = gbaLineObj.data() + run.x;
        for (size_t i = 0; i < run.texels.size(); ++i)
            words[i] = wins(run.texels[i], words[i]) ? painted(run.texels[i], words[i]) : words[i];
    }

    // `phase` is the place within a mosaic block. There is one such counter, which runs on from sprite to sprite.
    void paintMosaic(TexelRun run, int& phase) const {
        const int blockWidth = Mosaic{}.spriteWidth();
        int x = run.x;
        for (const u8 texel : run.texels) {
            if (wins(texel, gbaLineObj[x]))
                gbaLineObj[x] = phase != 0 && x > 0 ? retagged(gbaLineObj[x - 1]) : painted(texel, gbaLineObj[x]);
            phase = (phase + 1) % blockWidth;
            ++x;
        }
    }

private:
    // At equal priority the earlier entry stays.
    bool wins(u8 texel, PixelWord word) const {
        const PixelWord compared = texel ? kTransparent | kPriorityBits : kPriorityBits;
        return priority_ < static_cast<PixelWord>(word & compared);
    }

    // Even a transparent texel hands its priority to the pixel beneath it.
    PixelWord painted(u8 texel, PixelWord word) const { return texel ? tag_ | palette_ | texel : retagged(word); }

    PixelWord retagged(PixelWord word) const { return (word & ~kPriorityBits) | tag_; }

    PixelWord priority_;
    PixelWord tag_;
    PixelWord palette_;
};

}  // namespace

bool gbaRenderObjLine() {
    gbaLineObj.fill(kTransparent);
    if (!isActive(Plane::Sprites))
        return false;
    if (isActive(Plane::SpriteWindow))
        gbaObjCyclesAtEntry.fill(0);

    const int line = currentLine();
    int cycles = DisplayControl{}.hBlankIsFree() ? kCyclesWithoutHBlank : kCyclesPerLine;
    int mosaicPhase = 0;
    bool anySemiTransparent = false;
    TexelBuffer buffer;

    for (int index = 0; index < kSpriteCount && cycles > 0; ++index) {
        const int cyclesAtEntry = cycles;
        cycles -= kCyclesPerEntry;
        const Sprite sprite(index);
        if (!sprite.crosses(line))
            continue;

        if (sprite.isWindow()) {
            if (isActive(Plane::SpriteWindow)) {
                gbaObjCyclesAtEntry[index] = sprite.isHidden() ? 0 : cyclesAtEntry;
                cycles -= cycles > 0 ? windowSpriteCost(sprite) : 0;
            }
        } else if (!sprite.isHidden() && cycles > 0) {
            const TexelRun run = fetchSpriteTexels(sprite, Mosaic{}.spriteHeight(), cycles, buffer);
            if (sprite.mosaic())
                Painter(sprite).paintMosaic(run, mosaicPhase);
            else
                Painter(sprite).paint(run);
            anySemiTransparent |= sprite.isSemiTransparent();
        }
    }
    return anySemiTransparent;
}

void gbaRenderObjWindowLine() {
    constexpr int kNoMosaic = 1;

    gbaLineObjWindow.fill(0);
    if (!isActive(Plane::Sprites) || !isActive(Plane::SpriteWindow))
        return;

    TexelBuffer buffer;
    for (int index = 0; index < kSpriteCount; ++index) {
        int cycles = gbaObjCyclesAtEntry[index];
        if (cycles == 0)
            continue;
        const TexelRun run = fetchSpriteTexels(Sprite(index), kNoMosaic, cycles, buffer);
        for (size_t i = 0; i < run.texels.size(); ++i)
            gbaLineObjWindow[run.x + i] |= run.texels[i];
    }
}

}  // namespace gba_video
