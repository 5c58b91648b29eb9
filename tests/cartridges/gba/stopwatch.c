// Times the display with its own timers. Work RAM gets the number of vertical blanks waited for, and then the cycles
// between the last two.

#include "hardware.h"

static IWRAM_CODE void acknowledge(void) {
    const u16 sources = IF;
    IF = sources;
    BIOS_IRQ_FLAGS |= sources;
}

int main(void) {
    volatile u32* const report = (volatile u32*)0x02000000;
    IRQ_HANDLER = acknowledge;
    DISPSTAT = 1 << 3;
    IE = 1;
    IME = 1;
    TMCNT(1) = 0x84;  // counts timer 0's overflows
    TMCNT(0) = 0x80;

    for (u32 before = 0;; ++report[0]) {
        __asm__ volatile("svc 5" ::: "r0", "r1", "r2", "r3", "memory");
        const u32 now = TMD(0) | TMD(1) << 16;
        report[1] = now - before;
        before = now;
    }
}
