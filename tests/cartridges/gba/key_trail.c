// Gives each frame a pixel of its own, and paints it with the buttons that are held then. The picture tells exactly
// what was pressed and when, and stands still while nothing is.
#include "idle.h"

enum { kPixels = 240 * 160, kBlue = RGB(0, 0, 31) };

int main(void) {
    for (int pixel = 0; pixel < kPixels; ++pixel)
        VRAM[pixel] = kBlue;
    DISPCNT = 0x0403;
    for (int frame = 0;; frame = frame + 1 < kPixels ? frame + 1 : 0) {
        sleepUntilVerticalBlank();
        VRAM[frame] = kBlue | (~P1 & 0x3FF);
    }
}
