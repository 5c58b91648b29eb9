// Draws the picture's top left corner into frame 1 of the 160 x 128 direct-colour mode and shows that frame; frame 0
// stays black. Frame 1 begins 0xA000 bytes into video memory.
#include "art_pixels.h"

enum {
    kWidth = 160,
    kHeight = 128,
    kFrame1 = 0xA000 / 2,  // halfwords
};

int main(void) {
    u16 colours[kArtColours];
    for (int i = 0; i < kArtColours; ++i)
        colours[i] = artColour(i);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            VRAM[kFrame1 + y * kWidth + x] = colours[artPixel(x, y)];
    DISPCNT = 5 | 1 << 4 | 1 << 10;  // mode 5, frame 1 shown, BG2
    for (;;) {
    }
}
