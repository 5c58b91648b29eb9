// A still picture in which no pixel is like its neighbours, so that any slip in scaling shows. The colour of its first
// pixel is the buttons that are held.
#include "hardware.h"

enum { kWidth = 240, kHeight = 160, kBitmapMode = 0x0403, kAllButtons = 0x3FF };

int main(void) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            VRAM[y * kWidth + x] = RGB(x & 31, y & 31, (x >> 5) * 4 + (y >> 6));
    DISPCNT = kBitmapMode;
    for (;;)
        VRAM[0] = ~P1 & kAllButtons;
}
