// Puts a picture of four greys into video memory as the graphics viewers show it: its 256 tiles in the order of the
// picture, the first map laying them out again, and its first tile as the first sprite. Then it sends the picture to
// the pocket printer, on a white page of 20 x 18 tiles. The picture is an XPM file, which is C as it stands.
#include "hardware.h"

#include "art.h"

enum {
    kTiles = 16,  // across and down
    kFirstRow = 5,
    kPageTiles = 20,
    kPageBands = 18,
    kBandsPerPacket = 2,
};

enum { kInitialise = 1, kPrint = 2, kData = 4 };

static u8 rowPlane(u8 tile, u8 row, u8 plane) {
    const char* line = art[kFirstRow + (tile / kTiles) * 8 + row] + (tile % kTiles) * 8;
    u8 bits = 0;
    for (u8 x = 0; x < 8; ++x)
        bits = bits << 1 | ((line[x] - '0') >> plane & 1);
    return bits;
}

static u16 checksum;

static void send(u8 byte) {
    checksum += byte;
    serialExchange(byte);
}

static void startPacket(u8 command, u16 length) {
    serialExchange(0x88);
    serialExchange(0x33);
    checksum = 0;
    send(command);
    send(0);
    send(length & 0xFF);
    send(length >> 8);
}

static void endPacket(void) {
    const u16 sum = checksum;
    serialExchange(sum & 0xFF);
    serialExchange(sum >> 8);
    serialExchange(0);
    serialExchange(0);
}

// The tiles come from video memory, which is free while the screen is off. Those outside the picture stay white.
static void sendBand(u8 band) {
    for (u8 column = 0; column < kPageTiles; ++column) {
        const volatile u8* tile = &VRAM[(band * kTiles + column) * 16];
        for (u8 i = 0; i < 16; ++i)
            send(column < kTiles && band < kTiles ? tile[i] : 0);
    }
}

static void print(void) {
    startPacket(kInitialise, 0);
    endPacket();
    for (u8 band = 0; band < kPageBands; band += kBandsPerPacket) {
        startPacket(kData, kBandsPerPacket * kPageTiles * 16);
        for (u8 i = 0; i < kBandsPerPacket; ++i)
            sendBand(band + i);
        endPacket();
    }
    startPacket(kData, 0);
    endPacket();
    startPacket(kPrint, 4);
    send(1);     // one sheet
    send(0x13);  // margins
    send(0xE4);  // the greys in order
    send(0x40);  // exposure
    endPacket();
}

void main(void) {
    LCDC = 0;  // video memory is free while the screen is off
    for (u16 tile = 0; tile < 256; ++tile)
        for (u8 row = 0; row < 8; ++row)
            for (u8 plane = 0; plane < 2; ++plane)
                VRAM[tile * 16 + row * 2 + plane] = rowPlane(tile, row, plane);
    for (u16 entry = 0; entry < 32 * 32; ++entry)
        VRAM[0x1800 + entry] = entry % 32 < kTiles && entry / 32 < kTiles ? (entry / 32) * kTiles + entry % 32 : 0;
    for (u8 i = 0; i < 160; ++i)
        OAM[i] = 0;
    OAM[0] = 16;  // the first sprite at the top left of the screen, tile 0
    OAM[1] = 8;
    BGP = 0xE4;
    MEMORY(0xFF48) = 0xE4;  // OBP0
    print();
    LCDC = 0x93;  // on, tiles at 0x8000, map at 0x9800, sprites, background
    for (;;) {
    }
}
