// Puts a picture into video memory in every form that the graphics viewers show: its 1024 tiles in the order of the
// picture, a map that lays them out again, its colours as the first palette of both kinds, and its top left corner as
// the first sprite. The picture is an XPM file, which is C as it stands.
#include "art_pixels.h"

enum {
    kSize = 256,
    kMapBlock = 16,         // screen base: the 32 KB of tiles end there
    kSpriteTiles = 0x8000,  // halfwords: 0x06010000
    kSpriteSize = 64,
    kObjects = 128,
};

static void loadColours(void) {
    for (int i = 0; i < kArtColours; ++i) {
        const u16 colour = artColour(i);
        PALETTE[i] = colour;
        PALETTE[256 + i] = colour;
    }
}

// A 16-colour tile: four pixels to a halfword, the leftmost in the low bits.
static void storeTile(volatile u16* tile, int left, int top) {
    for (int row = 0; row < 8; ++row)
        for (int quarter = 0; quarter < 2; ++quarter) {
            u16 bits = 0;
            for (int i = 0; i < 4; ++i)
                bits |= artPixel(left + 4 * quarter + i, top + row) << (4 * i);
            tile[2 * row + quarter] = bits;
        }
}

int main(void) {
    loadColours();
    for (int tile = 0; tile < 1024; ++tile) {
        storeTile(&VRAM[16 * tile], 8 * (tile % 32), 8 * (tile / 32));
        VRAM[kMapBlock * 0x400 + tile] = tile;
    }
    for (int tile = 0; tile < 64; ++tile)  // one-dimensional: the sprite's tiles one after another
        storeTile(&VRAM[kSpriteTiles + 16 * tile], 8 * (tile % 8), 8 * (tile / 8));
    for (int object = 1; object < kObjects; ++object)
        OAM[4 * object] = 1 << 9;  // hidden
    OAM[0] = 0;                    // square, at the top
    OAM[1] = 3 << 14;              // 64 x 64, at the left
    OAM[2] = 0;                    // tile 0, palette 0
    BGCNT(0) = kMapBlock << 8;
    DISPCNT = 1 << 6 | 1 << 8 | 1 << 12;  // one-dimensional sprite tiles, BG0 and the sprites
    for (;;) {
    }
}
