// Shows the number of frames since it started as the colour of the whole screen, and hums.
#include "idle.h"

int main(void) {
    hum440Hz();
    DISPCNT = 0;
    for (u16 frames = 1;; ++frames) {
        sleepUntilVerticalBlank();
        PALETTE[0] = frames;
    }
}
