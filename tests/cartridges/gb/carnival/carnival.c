// A colour cartridge that keeps the whole machine busy: double speed, a scrolling background, a window, forty tall
// sprites, four voices, and a processor that computes whenever it has nothing else to do. With A held it halts instead.
#include "hardware.h"

// The screen is painted once while it is off. After that, each vertical blank starts one pass of
// the loop: copy the sprite table by DMA, scroll, then move the sprites for the next copy.
// Painting, notes and idle work all draw from one generator.
enum { kSprites = 40, kVblankIrq = 1 };

typedef struct {
    u8 y, x, tile, flags;
} Sprite;

// DMA is given just the high byte of this address, so the table must begin on a 256-byte page.
__at(0xD000) Sprite sprites[kSprites];

static u16 seed = 1;
static u8 tally[256];

static u8 nextRandom(void) {
    seed ^= seed << 7;
    seed ^= seed >> 9;
    seed ^= seed << 8;
    return seed;
}

static void switchToDoubleSpeed(void) {
    KEY1 = 1;
    __asm__(".db 0x10, 0x00");  // stop
}

static void paint(void) {
    for (u16 i = 0; i < 0x1000; ++i)
        VRAM[i] = i & 1 ? 0xF0 >> (i >> 4 & 3) : 0x18 << (i >> 1 & 3) | i >> 6;
    for (u8 bank = 0; bank < 2; ++bank) {
        VBK = bank;
        for (u16 i = 0x1800; i < 0x2000; ++i)
            VRAM[i] = nextRandom() & (bank ? 0x67 : 0xFF);
    }
    BCPS = OCPS = 0x80;
    for (u8 i = 0; i < 64; ++i) {
        // The masks clear the top bit of each background component and set it for sprites, so
        // backgrounds stay within 0 to 15 and sprites within 16 to 31.
        BCPD = nextRandom() & (i & 1 ? 0x3D : 0xEF);
        OCPD = nextRandom() | (i & 1 ? 0x42 : 0x10);
    }
    for (u8 i = 0; i < kSprites; ++i) {
        sprites[i].y = 16 + i * 3;
        sprites[i].x = 8 + nextRandom() % 152;
        sprites[i].tile = nextRandom();
        sprites[i].flags = nextRandom() & 0xE7;
    }
    WX = 47;
    WY = 104;
}

static void playNotes(void) {
    for (u16 voice = 0xFF10; voice < 0xFF24; voice += 5) {
        MEMORY(voice) = 0x80;
        MEMORY(voice + 1) = 0x80;
        MEMORY(voice + 2) = 0xB3;
        MEMORY(voice + 3) = nextRandom() & 0x37 | 0x20;
        // Bit 7 starts the voice, so this write follows its other settings.
        MEMORY(voice + 4) = 0x86;
    }
}

static void moveSprites(void) {
    for (Sprite* sprite = sprites; sprite < sprites + kSprites; ++sprite)
        if (++sprite->x > 160)
            sprite->x = 8;
}

static void passFrame(void) {
    P1 = 0x10;
    const u8 resting = !(P1 & 1);
    // Drops a request left from an earlier blank, which would end the wait at once.
    IF = 0;
    while (!(IF & kVblankIrq)) {
        if (resting)
            __asm__("halt\n nop");
        else
            ++tally[nextRandom()];
    }
}

void main(void) {
    switchToDoubleSpeed();
    LCDC = 0;
    paint();
    MEMORY(0xFF25) = 0xDB;
    IE = kVblankIrq;
    LCDC = 0xF7;
    // The count wraps after 256 frames, a multiple of 8, so the notes keep their beat.
    for (u8 frame = 0;; ++frame) {
        passFrame();
        DMA = (u16)sprites >> 8;
        ++SCX;
        SCY = frame >> 1;
        if (frame % 8 == 0)
            playNotes();
        moveSprites();
    }
}
