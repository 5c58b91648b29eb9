// Stirs the buttons into the background palette as fast as it can, so the picture depends on the very cycle of a press.
#include "hardware.h"

void main(void) {
    LCDC = 0x91;
    P1 = 0x10;
    for (u16 mix = 0;; BGP = mix >> 8)
        mix = mix * 5 + P1;
}
