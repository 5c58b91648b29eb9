// Counts its starts in the save chip that the held key names, driving each chip as a game's own routines would.
// `report`, at the start of work RAM, gets the new count and the Flash chip's identity.
#include "hardware.h"

enum { KEY_SRAM = 1, KEY_FLASH = 2, KEY_SMALL_EEPROM = 4, KEY_LARGE_EEPROM = 8 };

#define REPORT ((volatile u8*)0x02000000)
#define EEPROM 0x0D000000

// A blank chip holds 0xFF.
static u8 next(u8 count) {
    return REPORT[0] = count == 0xFF ? 1 : count + 1;
}

static void countInSram(void) {
    SAVE_MEMORY[0x7FFF] = next(SAVE_MEMORY[0x7FFF]);
}

static void flashCommand(u32 offset, u8 command) {
    SAVE_MEMORY[0x5555] = 0xAA;
    SAVE_MEMORY[0x2AAA] = 0x55;
    SAVE_MEMORY[offset] = command;
}

// In the last bank that the chip has.
static void countInFlash(void) {
    flashCommand(0x5555, 0x90);
    REPORT[1] = SAVE_MEMORY[0];
    REPORT[2] = SAVE_MEMORY[1];
    flashCommand(0x5555, 0xF0);
    if (REPORT[1] == 0x62) {
        flashCommand(0x5555, 0xB0);
        SAVE_MEMORY[0] = 1;
    }

    const u8 count = next(SAVE_MEMORY[0x3004]);
    flashCommand(0x5555, 0x80);
    flashCommand(0x3000, 0x30);
    while (SAVE_MEMORY[0x3000] != 0xFF) {
    }
    flashCommand(0x5555, 0xA0);
    SAVE_MEMORY[0x3004] = count;
}

static volatile u16 wire[81];
static int wireLength;

static void put(u32 value, int bits) {
    while (bits--)
        wire[wireLength++] = value >> bits & 1;
}

static void transfer(u32 from, u32 to, u32 halfwords) {
    DMSAD(3) = from;
    DMDAD(3) = to;
    DMCNT(3) = 0x80000000 | halfwords;
}

static void send(void) {
    put(0, 1);
    transfer((u32)wire, EEPROM, wireLength);
    wireLength = 0;
}

static void countInEeprom(u32 block, int addressBits) {
    put(3, 2);
    put(block, addressBits);
    send();
    transfer(EEPROM, (u32)wire, 68);
    u8 count = 0;
    for (int bit = 4; bit < 12; ++bit)
        count = count << 1 | (wire[bit] & 1);

    put(2, 2);
    put(block, addressBits);
    put(next(count), 8);
    put(0x112233, 24);
    put(0x44556677, 32);
    send();
    while (!(*(volatile u16*)EEPROM & 1)) {
    }
}

int main(void) {
    u16 keys;
    while (!(keys = ~P1 & 0x3FF)) {
    }
    switch (keys) {
    case KEY_SRAM: countInSram(); break;
    case KEY_FLASH: countInFlash(); break;
    case KEY_SMALL_EEPROM: countInEeprom(5, 6); break;
    case KEY_LARGE_EEPROM: countInEeprom(1000, 14); break;
    }
    return 0;
}
