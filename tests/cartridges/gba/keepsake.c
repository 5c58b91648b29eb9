// Remembers every button that was ever pressed: in SRAM, and as ten lamps over a picture that is otherwise still.
// It hums a tone of 440 Hz all the while.
#include "idle.h"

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

int main(void) {
    u16 remembered = SAVE_MEMORY[0] == kSaveMark ? SAVE_MEMORY[1] | SAVE_MEMORY[2] << 8 : 0;
    DISPCNT = 0x0080;
    paintBackground();
    paintLamps(remembered);
    DISPCNT = 0x0403;
    hum440Hz();

    for (;;) {
        sleepUntilVerticalBlank();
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
