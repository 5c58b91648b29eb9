// For a small cartridge that wants a frame loop and a sound, and nothing more.
#pragma once

#include "hardware.h"

static IWRAM_CODE void acknowledgeVerticalBlank(void) {
    IF = 1;
    BIOS_IRQ_FLAGS |= 1;
}

static inline void sleepUntilVerticalBlank(void) {
    IRQ_HANDLER = acknowledgeVerticalBlank;
    DISPSTAT = 0x0008;
    IE = 1;
    IME = 1;
    __asm__ volatile("swi 5" ::: "r0", "r1", "r2", "r3", "memory");
}

static inline void hum440Hz(void) {
    IO16(0x84) = 0x0080;         // sound on
    IO16(0x80) = 0x2277;         // channel 2, left and right
    IO16(0x82) = 0x0002;         // at full volume
    IO16(0x68) = 0xF080;         // a square wave that does not fade
    IO16(0x6C) = 0x8000 | 1750;  // 131072 / (2048 - 1750) Hz
}
