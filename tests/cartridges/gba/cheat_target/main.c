// A game for cheats to work on. Each frame it counts, spends a life, copies a half-word of its own header into work
// RAM and calls a routine that lies at a fixed address, so that a master code can name it.
#include "idle.h"

#define FRAMES (*(volatile u16*)0x02000000)
#define LIVES (*(volatile u8*)0x02000010)
#define HEADER_COPY (*(volatile u16*)0x02000020)
#define ROUTINE_CALLS (*(volatile u16*)0x02000030)
#define HEADER_TITLE (*(volatile u16*)0x080000A0)

__attribute__((section(".every_frame"), noinline)) void everyFrame(void) {
    ROUTINE_CALLS = ROUTINE_CALLS + 1;
}

int main(void) {
    DISPCNT = 0;
    LIVES = 9;
    for (;;) {
        sleepUntilVerticalBlank();
        FRAMES = FRAMES + 1;
        LIVES = LIVES - 1;
        HEADER_COPY = HEADER_TITLE;
        everyFrame();
    }
}
