#include "gba/video/sprites.h"

#include "gba/video/sprite_texels.h"

#include <algorithm>
#include <functional>

namespace gba_video {
namespace {

constexpr int kCyclesPerLine = 1226;
constexpr int kCyclesWithoutHBlank = 954;

SpriteTable spriteTable;

// The sprite pass only charges for a window sprite, and notes here how many cycles it had left on reaching it.
std::array<int, kSpriteCount> gbaObjCyclesAtEntry;

int visibleWidth(const Sprite& sprite) {
    return std::min(sprite.left + sprite.fieldWidth, kLineWidth) - std::max(sprite.left, 0);
}

// Replaces the run's pixels in `line` by `combine(texels, old pixels)`.
template <class Combine> void applyRun(Line<s16>& line, TexelRun run, Combine combine) {
    const Lanes beyond = line.lanes(run.x + run.count);
    for (int i = 0; i < run.count; i += kLanes)
        line.setLanes(run.x + i, combine(run.lanes(i), line.lanes(run.x + i)));
    line.setLanes(run.x + run.count, beyond);
}

// Puts one sprite's texels over what earlier entries have left in the line.
class Painter {
public:
    explicit Painter(const Sprite& sprite)
        : tag_(inEveryLane(sprite.tag)), color0_(inEveryLane(sprite.tag | sprite.palette)) {}

    void paint(TexelRun run) const {
        applyRun(gbaLineObj, run, [this](Lanes texels, Lanes words) {
            return choose(wins(texels, words), painted(texels, words), words);
        });
    }

    // `phase` is the place within a mosaic block. There is one such counter, which runs on from sprite to sprite.
    void paintMosaic(TexelRun run, int& phase) const {
        const int blockWidth = Mosaic{}.spriteWidth();
        for (int x = run.x; x < run.x + run.count; ++x, phase = (phase + 1) % blockWidth) {
            const Lanes texel{run.texels[x - run.x]};
            const Lanes word{gbaLineObj[x]};
            if (wins(texel, word)[0])
                gbaLineObj[x] = (phase != 0 && x > 0 ? retagged(Lanes{gbaLineObj[x - 1]}) : painted(texel, word))[0];
        }
    }

private:
    // At equal priority the earlier entry stays.
    Lanes wins(Lanes texels, Lanes words) const {
        const Lanes compared = (kTransparent | kPriorityBits) ^ ((texels == 0) & kTransparent);
        return (words & compared) > tag_;
    }

    // Even a transparent texel hands its priority to the pixel beneath it.
    Lanes painted(Lanes texels, Lanes words) const { return choose(texels == 0, retagged(words), color0_ | texels); }

    Lanes retagged(Lanes words) const { return (words & ~kPriorityBits) | tag_; }

    Lanes tag_;
    Lanes color0_;
};

}  // namespace

bool gbaRenderObjLine() {
    if (!isActive(Plane::Sprites))
        return false;
    gbaLineObj.fill(kTransparent);
    spriteTable.refresh();

    TexelFetcher fetcher(Mosaic{}.spriteHeight());
    int cyclesBesideEntries = DisplayControl{}.hBlankIsFree() ? kCyclesWithoutHBlank : kCyclesPerLine;
    int mosaicPhase = 0;
    PixelWord allTags = 0;

    spriteTable.forEachOnLine(currentLine(), [&](int index, const Sprite& sprite) {
        const int entryCycles = (index + 1) * kCyclesPerEntry;
        int cycles = cyclesBesideEntries - entryCycles;
        if (sprite.isWindow) {
            gbaObjCyclesAtEntry[index] = cycles + kCyclesPerEntry;
            if (cycles > 0 && isActive(Plane::SpriteWindow))
                cycles -= drawingCycles(sprite, visibleWidth(sprite));
        } else if (cycles > 0) {
            const TexelRun run = fetcher.fetch(sprite, cycles);
            if (sprite.mosaic)
                Painter(sprite).paintMosaic(run, mosaicPhase);
            else
                Painter(sprite).paint(run);
            allTags |= sprite.tag;
        }
        cyclesBesideEntries = cycles + entryCycles;
    });
    return allTags & kSemiTransparentLayer;
}

void gbaRenderObjWindowLine() {
    gbaLineObjWindow.fill(0);
    if (!isActive(Plane::Sprites) || !isActive(Plane::SpriteWindow))
        return;

    constexpr int kNoMosaic = 1;
    TexelFetcher fetcher(kNoMosaic);
    spriteTable.forEachOnLine(currentLine(), [&](int index, const Sprite& sprite) {
        int cycles = gbaObjCyclesAtEntry[index];
        if (sprite.isWindow && !sprite.isHidden && cycles > 0)
            applyRun(gbaLineObjWindow, fetcher.fetch(sprite, cycles), std::bit_or{});
    });
}

}  // namespace gba_video
