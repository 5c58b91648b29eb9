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

    // Moves the reference point on to the current line, or reloads it, and gives the walk along that line.
    Walk beginLine(const Background& background) const {
        const bool newFrame = currentLine() == 0 || currentLine() < gbaLastRenderedLine;
        const u8 reload = newFrame ? kReloadX | kReloadY : number_ == 2 ? gbaBg2RefReload : gbaBg3RefReload;
        TexturePoint& reference = number_ == 2 ? gbaBg2Ref : gbaBg3Ref;
        reference = reference.advanced(lineStep());
        if (reload & kReloadX)
            reference.x = origin().x;
        if (reload & kReloadY)
            reference.y = origin().y;
        return {reference.advanced(lineStep(), -background.linesIntoMosaic()), pixelStep()};
    }

    // The same for modes 4 and 5, whose mosaic counts its lines from the registers and not from the reference point.
    Walk beginPagedLine(const Background& background) const {
        const Walk walk = beginLine(background);
        if (!background.control.mosaic())
            return walk;
        return {origin().advanced(lineStep(), currentLine() - background.linesIntoMosaic()), pixelStep()};
    }

private:
    u32 offset(u32 ofBg2) const { return ofBg2 + (number_ - 2) * (io::BG3PA - io::BG2PA); }
    u32 parameter(u32 ofBg2) const { return static_cast<s16>(gbaShadow(offset(ofBg2))); }
    u32 coordinate(u32 ofBg2) const { return static_cast<s32>(gbaShadowPair(offset(ofBg2)) << 4) >> 4; }  // 28 bits

    TexturePoint pixelStep() const { return {parameter(io::BG2PA), parameter(io::BG2PC)}; }
    TexturePoint lineStep() const { return {parameter(io::BG2PB), parameter(io::BG2PD)}; }
    TexturePoint origin() const { return {coordinate(io::BG2X_L), coordinate(io::BG2Y_L)}; }

    int number_;
};

// Draws a line of the words that `wordsAt(x, tags, columns, rows)` gives. Outside a texture that does not wrap, the
// tags are transparent and the coordinates 0.
template <class WordsAt>
void drawTexture(const Background& background, Walk walk, PictureSize size, bool wraps, WordsAt wordsAt) {
    const Lanes wrapped = inEveryLane(wraps ? size.width - 1 : 0);  // only squares of a power of two wrap
    const Lanes tags = inEveryLane(background.tag);
    Line<PixelWord>& line = background.line;
    for (int x = 0; x < kLineWidth; x += kLanes, walk.next()) {
        const Lanes kept = wraps ? wrapped : walk.inside(size);
        if (any(kept))
            line.setLanes(x,
                          wordsAt(x, tags | ((kept == 0) & kTransparent), walk.columns() & kept, walk.rows() & kept));
        else
            line.setLanes(x, inEveryLane(kTransparent));
    }
    background.applyHorizontalMosaic();
}

UnsignedLanes gridIndexes(Lanes columns, Lanes rows, u16 width) {
    return std::bit_cast<UnsignedLanes>(rows) * width + std::bit_cast<UnsignedLanes>(columns);
}

void drawColorBitmap(const Background& background, Walk walk, PictureSize size, const u8* bitmap) {
    std::memcpy(gbaBitmapPalette.data(), gbaPramRegion.data(), sizeof gbaBitmapPalette);
    drawTexture(background, walk, size, false, [=](int x, Lanes tags, Lanes columns, Lanes rows) {
        const UnsignedLanes pixels = gridIndexes(columns, rows, size.width);
        gbaBitmapPalette.setLanes(x + 1, gather([&](int i) { return loadLe<s16>(bitmap + pixels[i] * sizeof(u16)); }));
        return tags | (kLaneNumbers + inEveryLane(x + 1));
    });
}

const u8* displayedFrame() {
    return &gbaVramRegion[DisplayControl{}.showsSecondFrame() ? kSecondFrame : 0];
}

}  // namespace

void gbaRenderAffineBgLine(int number) {
    const Background background(number);
    const int size = background.control.affineSize();
    const u8* map = &gbaVramRegion[background.control.mapBase()];
    const u8* tiles = &gbaVramRegion[background.control.tileBase()];
    const auto wordsAt = [=](int, Lanes tags, Lanes columns, Lanes rows) {
        const UnsignedLanes cells = gridIndexes(columns >> 3, rows >> 3, size / kTileSize);
        const Lanes numbers = gather([&](int i) -> s16 { return map[cells[i]]; });
        const UnsignedLanes texels = gridIndexes(columns & 7, numbers * kTileSize + (rows & 7), kTileSize);
        return pixelWords(tags, gather([&](int i) -> s16 { return tiles[texels[i]]; }));
    };
    drawTexture(background, Transform(number).beginLine(background), {size, size}, background.control.wraps(), wordsAt);
}

void gbaRenderMode3Bg2Line() {
    const Background background(2);
    drawColorBitmap(background, Transform(2).beginLine(background), kGbaPicture, gbaVramRegion.data());
}

void gbaRenderMode4Bg2Line() {
    const Background background(2);
    const auto wordsAt = [bitmap = displayedFrame()](int, Lanes tags, Lanes columns, Lanes rows) {
        const UnsignedLanes pixels = gridIndexes(columns, rows, kGbaPicture.width);
        return pixelWords(tags, gather([&](int i) -> s16 { return bitmap[pixels[i]]; }));
    };
    drawTexture(background, Transform(2).beginPagedLine(background), kGbaPicture, false, wordsAt);
}

void gbaRenderMode5Bg2Line() {
    const Background background(2);
    drawColorBitmap(background, Transform(2).beginPagedLine(background), kMode5Bitmap, displayedFrame());
}

}  // namespace gba_video
