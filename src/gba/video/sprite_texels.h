// Fetches what one sprite puts on the current line, for as long as the line's cycles last.
#pragma once

#include "gba/video/registers.h"
#include "gba/video/sprite.h"
#include "gba/video/tiles.h"

namespace gba_video {

constexpr int kCyclesPerEntry = 2;
constexpr int kAffineSetUpCycles = 8;
constexpr int kNormalSetUpCycles = -kCyclesPerEntry;  // those are given back

// What a number of a sprite's pixels cost, on top of its entry.
inline int drawingCycles(const Sprite& sprite, int pixels) {
    return sprite.isAffine ? kAffineSetUpCycles + 2 * pixels : kNormalSetUpCycles + pixels;
}

// Colour numbers for the pixels from `x` on, all of them on the screen. 0 is transparent.
struct TexelRun {
    int x = 0;
    int count = 0;
    const s16* texels = nullptr;

    // Eight of them from `index` on, which may pass the end.
    Lanes lanes(int index) const { return loadLe<Lanes>(texels + index); }
};

class TexelFetcher {
public:
    explicit TexelFetcher(int mosaicHeight) : mosaicHeight_(mosaicHeight) {}

    // The sprite must be on the line. Its cost is taken from `cycles`, and the run lasts until the next call.
    TexelRun fetch(const Sprite& sprite, int& cycles);

private:
    static constexpr int kWidestField = 128;

    // The columns of a sprite's field that get drawn.
    struct Columns {
        int first = 0;
        int count = 0;
    };

    Columns payForColumns(const Sprite& sprite, int& cycles) const;
    template <Depth D> TexelRun fetchNormal(const Sprite& sprite, int row, Columns columns);
    template <Depth D> TexelRun fetchAffine(const Sprite& sprite, int row, Columns columns);

    DisplayControl display_;
    int line_ = currentLine();
    int mosaicHeight_;
    LaneArray<s16, kWidestField + kLanes> buffer_{};
};

}  // namespace gba_video
