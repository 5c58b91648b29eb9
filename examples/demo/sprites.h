// Sprites are listed afresh for every frame, and handed to the display in the vertical blank.
#pragma once

#include "display.h"
#include "paint.h"

// The shape and the size, as the first two attributes have them.
typedef enum {
    kSize8x8 = 0x00000000,
    kSize16x16 = 0x40000000,
    kSize32x32 = 0x80000000,
    kSize64x32 = 0xC0004000,
    kSize32x64 = 0xC0008000,
} SpriteSize;

typedef struct {
    SpriteSize size;
    u16 tile;
    u16 bank;
} SpriteArt;

int addSpritePalette(const u16 colors[16]);
SpriteArt addSpriteArt(SpriteSize size, int bank, Picture* picture);

void showSprite(const SpriteArt* art, int x, int y, Depth depth);
void commitSprites(void);
