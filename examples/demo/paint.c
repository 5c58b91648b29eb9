/*
 * Asks a picture for the colour of each texel and packs the answers into tiles, eight texels to a
 * word.
 */
#include "paint.h"

IWRAM_CODE static u32 tileRow(Picture* picture, int left, int y) {
    u32 texels = 0;
    /* Goes from right to left so that the leftmost texel ends up in the lowest four bits, as the
       hardware expects. */
    for (int x = left + 7; x >= left; --x)
        texels = texels << 4 | picture(x, y);
    return texels;
}

void paint(u32 offset, int width, int height, Picture* picture) {
    volatile u32* to = (volatile u32*)VRAM + offset / sizeof *to;
    for (int top = 0; top < height; top += 8)
        for (int left = 0; left < width; left += 8)
            for (int y = top; y < top + 8; ++y)
                *to++ = tileRow(picture, left, y);
}

void setPalette(int bank, const u16 colors[16]) {
    for (int i = 0; i < 16; ++i)
        PALETTE[bank * 16 + i] = colors[i];
}
