// For a small cartridge that wants a frame loop and a sound, and no interrupt handler.
#pragma once

#include "hardware.h"

// The request of a vertical blank wakes the processor even with interrupts off.
static inline void sleepUntilVerticalBlank(void) {
    DISPSTAT = 0x0008;
    IE = 1;
    IF = 1;
    __asm__ volatile("swi 2" ::: "r0", "r1", "r2", "r3", "memory");
}

static inline void hum440Hz(void) {
    IO16(0x84) = 0x0080;         // sound on
    IO16(0x80) = 0x2277;         // channel 2, left and right
    IO16(0x82) = 0x0002;         // at full volume
    IO16(0x68) = 0xF080;         // a square wave that does not fade
    IO16(0x6C) = 0x8000 | 1750;  // 131072 / (2048 - 1750) Hz
}
