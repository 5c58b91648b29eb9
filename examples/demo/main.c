// A balloon flight over a lake at sunset. The pad steers the balloon.
//
// The cartridge holds no pictures: each is a function from a position to a colour, painted into video memory at the
// start. Two scrolling backgrounds, a rotating and blended one, and a few dozen sprites make up the scene.

#include "balloon.h"
#include "display.h"
#include "flights.h"
#include "landscape.h"
#include "lettering.h"
#include "music.h"
#include "sky.h"
#include "sprites.h"

enum { kVBlankIrq = 1 << 0, kRequestVBlankIrq = 1 << 3, kFastRomWithPrefetch = 0x4317 };

IWRAM_CODE static void acknowledgeVBlank(void) {
    IF = kVBlankIrq;
    BIOS_IRQ_FLAGS |= kVBlankIrq;
}

static void enableVBlankInterrupt(void) {
    IRQ_HANDLER = acknowledgeVBlank;
    DISPSTAT = kRequestVBlankIrq;
    IE = kVBlankIrq;
    IME = 1;
}

static void waitForVBlank(void) {
    __asm__ volatile("swi 5" ::: "r0", "r1", "r2", "r3", "memory");
}

int main(void) {
    WAITCNT = kFastRomWithPrefetch;
    DISPCNT = 0;  // black, while the pictures are painted
    countFlight();
    landscapeInit();
    skyInit();
    balloonInit();
    letteringInit();
    musicInit();
    enableVBlankInterrupt();

    for (u32 frame = 0;; ++frame) {
        // Of two sprites with the same priority, the one shown first is in front.
        showTitle(frame);
        showFlightNumber();
        balloonFrame(frame);
        skyFrame(frame);
        musicFrame(frame);

        waitForVBlank();
        musicVBlank(frame);
        commitSprites();
        landscapeFrame(frame);
        DISPCNT = kMode1 | kLinearSpriteTiles | kShowBg0 | kShowBg1 | kShowBg2 | kShowSprites;
    }
}
