// Backgrounds that rotate and scale: the affine tile maps and the three bitmaps. Each line walks through the texture
// from a reference point in steps of (PA, PC), and from line to line the reference point moves by (PB, PD).

#include "gba/video/backgrounds.h"
#include "gba/video/tiles.h"

namespace gba_video {
namespace {

constexpr u32 kSecondFrame = 0xA000;
constexpr PictureSize kMode5Bitmap{160, 128};

// One background's matrix and reference registers.
class Transform {
public:
    explicit Transform(int number) : number_(number) {}

    TexturePoint pixelStep() const { return {parameter(io::BG2PA), parameter(io::BG2PC)}; }

    // Moves the reference point on to the current line, or reloads it, and gives the start of that line.
    TexturePoint beginLine(const Background& background) const {
        const bool newFrame = currentLine() == 0 || currentLine() < gbaLastRenderedLine;
        const u8 reload = newFrame ? kReloadX | kReloadY : number_ == 2 ? gbaBg2RefReload : gbaBg3RefReload;
        TexturePoint& reference = number_ == 2 ? gbaBg2Ref : gbaBg3Ref;
        reference = reference.advanced(lineStep());
        if (reload & kReloadX)
            reference.x = origin().x;
        if (reload & kReloadY)
            reference.y = origin().y;
        return reference.advanced(lineStep(), -background.linesIntoMosaic());
    }

    // The same for modes 4 and 5, whose mosaic counts its lines from the registers and not from the reference point.
    TexturePoint beginPagedLine(const Background& background) const {
        const TexturePoint start = beginLine(background);
        if (!background.control.mosaic())
            return start;
        return origin().advanced(lineStep(), currentLine() - background.linesIntoMosaic());
    }

private:
    u32 offset(u32 ofBg2) const { return ofBg2 + (number_ - 2) * (io::BG3PA - io::BG2PA); }
    u32 parameter(u32 ofBg2) const { return static_cast<s16>(gbaShadow(offset(ofBg2))); }
    u32 coordinate(u32 ofBg2) const { return static_cast<s32>(gbaShadowPair(offset(ofBg2)) << 4) >> 4; }  // 28 bits

    TexturePoint lineStep() const { return {parameter(io::BG2PB), parameter(io::BG2PD)}; }
    TexturePoint origin() const { return {coordinate(io::BG2X_L), coordinate(io::BG2Y_L)}; }

    int number_;
};

// Whole texels. A negative coordinate comes out far beyond any texture, so one comparison finds both edges.
constexpr u32 texel(u32 coordinate) {
    return coordinate >> 8;
}

// Where each pixel of a line finds its texel, worked out ahead of the fetches so that the compiler can vectorise it.
struct Samples {
    Line<u16> offsets;     // 0 outside the texture
    Line<PixelWord> tags;  // transparent outside
};

struct Texture {
    u32 width;
    u32 height;
    bool wraps = false;  // only sizes that are powers of two do
};

template <class OffsetOf>
Samples sampleLine(PixelWord tag, Texture texture, TexturePoint point, TexturePoint step, OffsetOf offsetOf) {
    const u32 wrapMask = texture.wraps ? texture.width - 1 : ~0u;
    Samples samples;
    for (int x = 0; x < kLineWidth; ++x, point = point.advanced(step)) {
        const s32 column = texel(point.x) & wrapMask;
        const s32 row = texel(point.y) & wrapMask;
        const bool inside = (column < static_cast<s32>(texture.width)) & (row < static_cast<s32>(texture.height));
        samples.offsets[x] = inside ? offsetOf(column, row) : 0;
        samples.tags[x] = inside ? tag : kTransparent;
    }
    return samples;
}

// Entry 0 is transparent.
void drawEntries(const Background& background, const Samples& samples, const Line<u8>& entries) {
    for (int x = 0; x < kLineWidth; ++x)
        background.line[x] = samples.tags[x] | entries[x] | (entries[x] ? 0 : kTransparent);
    background.applyHorizontalMosaic();
}

Samples sampleBitmap(const Background& background, PictureSize size, TexturePoint start) {
    const Texture texture{static_cast<u32>(size.width), static_cast<u32>(size.height)};
    return sampleLine(background.tag, texture, start, Transform(2).pixelStep(),
                      [width = static_cast<u16>(size.width)](u16 column, u16 row) { return row * width + column; });
}

void drawColorBitmap(const Background& background, const u8* bitmap, const Samples& samples) {
    std::memcpy(gbaBitmapPalette.data(), gbaPramRegion.data(), sizeof gbaBitmapPalette);
    for (int x = 0; x < kLineWidth; ++x)
        gbaBitmapPalette[x + 1] = loadLe<u16>(bitmap + samples.offsets[x] * sizeof(u16));
    for (int x = 0; x < kLineWidth; ++x)
        background.line[x] = samples.tags[x] | (x + 1);
    background.applyHorizontalMosaic();
}

const u8* displayedFrame() {
    return &gbaVramRegion[DisplayControl{}.showsSecondFrame() ? kSecondFrame : 0];
}

}  // namespace

void gbaRenderAffineBgLine(int number) {
    const Background background(number);
    const Transform transform(number);
    const u32 size = background.control.affineSize();
    const TexturePoint start = transform.beginLine(background);
    const TexturePoint step = transform.pixelStep();

    const Samples samples = sampleLine(background.tag, {size, size, background.control.wraps()}, start, step,
                                       [tilesAcross = static_cast<u16>(size / kTileSize)](u16 column, u16 row) {
                                           return row / kTileSize * tilesAcross + column / kTileSize;
                                       });

    // A texel's place in its tile depends on the low bits of the coordinates alone.
    Line<u16> offsetsInTile;
    u16 fineX = start.x;
    u16 fineY = start.y;
    for (int x = 0; x < kLineWidth; ++x, fineX += step.x, fineY += step.y)
        offsetsInTile[x] = texel(fineY) % kTileSize * kTileSize + texel(fineX) % kTileSize;

    const u8* map = &gbaVramRegion[background.control.mapBase()];
    const u8* tiles = &gbaVramRegion[background.control.tileBase()];
    Line<u8> entries;
    for (int x = 0; x < kLineWidth; ++x)
        entries[x] = tiles[map[samples.offsets[x]] * kTileBytes<Depth::Colors256> + offsetsInTile[x]];
    drawEntries(background, samples, entries);
}

void gbaRenderMode3Bg2Line() {
    const Background background(2);
    const Samples samples = sampleBitmap(background, kGbaPicture, Transform(2).beginLine(background));
    drawColorBitmap(background, gbaVramRegion.data(), samples);
}

void gbaRenderMode4Bg2Line() {
    const Background background(2);
    const Samples samples = sampleBitmap(background, kGbaPicture, Transform(2).beginPagedLine(background));
    const u8* bitmap = displayedFrame();
    Line<u8> entries;
    for (int x = 0; x < kLineWidth; ++x)
        entries[x] = bitmap[samples.offsets[x]];
    drawEntries(background, samples, entries);
}

void gbaRenderMode5Bg2Line() {
    const Background background(2);
    const Samples samples = sampleBitmap(background, kMode5Bitmap, Transform(2).beginPagedLine(background));
    drawColorBitmap(background, displayedFrame(), samples);
}

}  // namespace gba_video
