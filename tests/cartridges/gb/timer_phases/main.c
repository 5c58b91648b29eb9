// First counts the bytes of video memory that the console did not hand over clear. Then, for each timer frequency,
// restarts the divider, lets 6 + n cycles pass for every n below `kPhases`, writes DIV (or switches the timer off)
// and reads TIMA back. The results lie at fixed places in work RAM; `kDone` says that they are all there.
#include "hardware.h"

enum { kPhases = 264, kDone = 0x5A };

__at(0xD000) volatile u16 dirtyVideoBytes;
__at(0xD002) volatile u8 done;
__at(0xD010) volatile u8 afterDivWrite[4][kPhases];
__at(0xD010 + 4 * kPhases) volatile u8 afterSwitchOff[4][kPhases];

// What `measure` reads and leaves: TIMA after `nops` NOPs, with TAC as given and then `target` (the low byte of DIV or
// of TAC) written with 0.
u8 tac, target, tima;
u16 nops;
void measure(void);

static void sweep(u8 targetRegister, volatile u8 (*results)[kPhases]) {
    target = targetRegister;
    for (u8 frequency = 0; frequency < 4; ++frequency)
        for (nops = 0; nops < kPhases; ++nops) {
            tac = 4 | frequency;
            measure();
            results[frequency][nops] = tima;
        }
}

void main(void) {
    while (LY != 144) {
    }
    LCDC = 0;
    u16 dirty = 0;
    for (volatile u8* byte = VRAM; byte < VRAM + 0x2000; ++byte)
        dirty += *byte != 0;
    dirtyVideoBytes = dirty;

    sweep(0x04, afterDivWrite);
    sweep(0x07, afterSwitchOff);
    done = kDone;
}
