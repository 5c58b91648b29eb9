// Counts its starts in the second byte of battery-backed RAM. The first byte says that the count is valid.
#define RAM_ENABLE (*(volatile unsigned char*)0x1000)
#define CARTRIDGE_RAM ((volatile unsigned char*)0xA000)

enum { kSaveMark = 0x5A };

void main(void) {
    RAM_ENABLE = 0x0A;
    CARTRIDGE_RAM[1] = CARTRIDGE_RAM[0] == kSaveMark ? CARTRIDGE_RAM[1] + 1 : 1;
    CARTRIDGE_RAM[0] = kSaveMark;
    RAM_ENABLE = 0;
    for (;;) {
    }
}
