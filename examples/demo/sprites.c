/*
 * Reserves palette banks and tile space as art is added, then lists up to 128 sprites a frame in
 * memory. commitSprites copies the list to OAM and empties it, and sprites shown past the limit
 * are dropped.
 */
#include "sprites.h"

enum { kSpriteCount = 128, kSpriteTiles = 0x10000, kFirstSpriteBank = 16, kHidden = 1 << 9 };

typedef struct {
    u32 placement;
    u32 looks;
} Entry;

static Entry entries[kSpriteCount];
static int entriesShown;
static int tilesUsed;
static int banksUsed;

int addSpritePalette(const u16 colors[16]) {
    setPalette(kFirstSpriteBank + banksUsed, colors);
    return banksUsed++;
}

SpriteArt addSpriteArt(SpriteSize size, int bank, Picture* picture) {
    /* The top two bits choose the longer side: 0x80000000 >> 30 is 2, so 8 << 2 gives 32. */
    const int side = 8 << (size >> 30);
    const int width = size == kSize32x64 ? side / 2 : side;
    const int height = size == kSize64x32 ? side / 2 : side;
    const SpriteArt art = {size, tilesUsed, bank};
    paint(kSpriteTiles + tilesUsed * kTileBytes, width, height, picture);
    tilesUsed += width * height / 64;
    return art;
}

void showSprite(const SpriteArt* art, int x, int y, Depth depth) {
    if (entriesShown < kSpriteCount)
        entries[entriesShown++] =
            (Entry){art->size | (x & 0x1FF) << 16 | (y & 0xFF), art->bank << 12 | depth << 10 | art->tile};
}

void commitSprites(void) {
    volatile Entry* oam = (volatile Entry*)OAM;
    for (int i = 0; i < kSpriteCount; ++i) {
        /* Without kHidden, slots beyond this frame's list would keep showing older sprites. */
        oam[i].placement = i < entriesShown ? entries[i].placement : kHidden;
        oam[i].looks = entries[i].looks;
    }
    entriesShown = 0;
}
