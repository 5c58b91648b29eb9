// One line of each layer, on its way from video memory to the screen.
//
// A pixel word names a palette entry, and its upper bits are laid out so that the smaller of two words is the one in
// front. Stacking layers is then a running minimum, eight pixels to a vector instruction, and the palette is consulted
// only for the pixels that end up showing.
//
//     bit 14       transparent
//     bits 12-13   priority
//     bits 9-11    layer: at equal priority a sprite wins, and then the background with the lower number
//     bits 0-8     palette entry; the sprites' are 256 and up
#pragma once

#include "common/frame_buffer.h"
#include "gba/video/lanes.h"

namespace gba_video {

constexpr int kLineWidth = kGbaPicture.width;

// There is room for eight lanes from any pixel on.
template <class T> using Line = LaneArray<T, kLineWidth + kLanes>;

using PixelWord = s16;  // signed, because every x86-64 can take the minimum of those

constexpr PixelWord kTransparent = 1 << 14;
constexpr PixelWord kPriorityBits = 3 << 12;
constexpr PixelWord kLayerBits = 7 << 9;
constexpr PixelWord kEntryBits = 0x1FF;

constexpr PixelWord kSpriteLayer = 0 << 9;
constexpr PixelWord kSemiTransparentLayer = 1 << 9;  // a sprite with this bit added
constexpr PixelWord kBackdropLayer = 6 << 9;

constexpr PixelWord backgroundLayer(int number) {
    return (2 + number) << 9;
}

constexpr PixelWord priorityBits(int priority) {
    return priority << 12;
}

// Palette entry 0, behind all that is not transparent.
constexpr PixelWord kBackdrop = priorityBits(3) | kBackdropLayer;

constexpr int kFirstSpriteEntry = 256;

inline Line<PixelWord> gbaLineBg0, gbaLineBg1, gbaLineBg2, gbaLineBg3;
inline Line<PixelWord> gbaLineObj;
inline Line<s16> gbaLineObjWindow;  // not 0 inside the sprite window
inline Line<u16> gbaComposedLine;   // colours

inline constexpr std::array gbaLayerLines{&gbaLineBg0, &gbaLineBg1, &gbaLineBg2, &gbaLineBg3};

// The pixel words for palette entries, of which entry 0 is transparent. `tags` has the words' other bits.
inline Lanes pixelWords(Lanes tags, Lanes entries) {
    return tags | entries | ((entries == 0) & kTransparent);
}

// The bitmaps of modes 3 and 5 hold colours where other layers hold palette entries, so each of their lines brings a
// palette of its own: the backdrop's and the sprites' colours as ever, and in entry x + 1 the colour of pixel x.
inline LaneArray<u16, 512> gbaBitmapPalette;

}  // namespace gba_video
