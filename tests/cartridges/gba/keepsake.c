// Remembers every button that was ever pressed: in SRAM, and as ten lamps over a picture that is otherwise still.
// It hums a tone of 440 Hz all the while.
#include "hardware.h"

enum { kWidth = 240, kHeight = 160, kLamp = 24, kButtons = 10, kSaveMark = 0x5A };

static void paintBackground(void) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            VRAM[y * kWidth + x] = RGB(x >> 3, y >> 3, (x ^ y) & 31);
}

static void paintLamps(u16 buttons) {
    for (int button = 0; button < kButtons; ++button)
        for (int y = 0; y < kLamp; ++y)
            for (int x = 0; x < kLamp; ++x)
                VRAM[y * kWidth + button * kLamp + x] = buttons >> button & 1 ? RGB(31, 31, 31) : RGB(0, 0, 8);
}

static void hum(void) {
    IO16(0x84) = 0x0080;         // sound on
    IO16(0x80) = 0x2277;         // channel 2, left and right
    IO16(0x82) = 0x0002;         // at full volume
    IO16(0x68) = 0xF080;         // a square wave that does not fade
    IO16(0x6C) = 0x8000 | 1750;  // 131072 / (2048 - 1750) Hz
}

int main(void) {
    u16 remembered = SAVE_MEMORY[0] == kSaveMark ? SAVE_MEMORY[1] | SAVE_MEMORY[2] << 8 : 0;
    DISPCNT = 0x0080;
    paintBackground();
    paintLamps(remembered);
    DISPCNT = 0x0403;
    hum();

    // Sleeps until each vertical blank, whose request wakes the processor even with interrupts off.
    DISPSTAT = 0x0008;
    IE = 1;
    for (;;) {
        __asm__ volatile("swi 2" ::: "r0", "r1", "r2", "r3", "memory");
        IF = 1;
        const u16 pressed = ~P1 & 0x3FF;
        if (pressed & ~remembered) {
            remembered |= pressed;
            SAVE_MEMORY[0] = kSaveMark;
            SAVE_MEMORY[1] = remembered;
            SAVE_MEMORY[2] = remembered >> 8;
            paintLamps(remembered);
        }
    }
}
