// A game for cheats to work on. At each vertical blank it wakes, spends a life and copies a byte of its own header
// into work RAM, where a Game Genie code can be seen to change it.
#include "hardware.h"

#define LIVES MEMORY(0xC100)
#define TITLE_COPY MEMORY(0xC101)
#define WAKINGS MEMORY(0xC102)
#define TITLE MEMORY(0x0134)

void main(void) {
    LCDC = 0x91;
    LIVES = 9;
    IF = 0;
    IE = 0x01;
    __asm__("ei");
    for (;;) {
        __asm__("halt");
        __asm__("nop");
        LIVES = LIVES - 1;
        TITLE_COPY = TITLE;
        WAKINGS = WAKINGS + 1;
    }
}
