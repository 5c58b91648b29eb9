/*
 * Tests what the processor sees at each address: memory banks, registers, locked video memory and
 * the two kinds of video DMA. The tests write through the bus and then compare bus reads with the
 * arrays behind it, which tells a lost write from a hidden one. Where the moment matters,
 * `waitFor` brings the display to a given mode first.
 */
#include "gb/game_boy.h"
#include "gb/video/lcd.h"
#include "gb/video/palette.h"

namespace {

using namespace dmg;
using GbBus = GameBoy;

// Passes at least one cycle even if the mode is already on, and never returns if the mode never
// comes.
void waitFor(LcdMode mode) {
    do
        passCycles(1);
    while (dmgDisplayState != mode || dmgModeState != mode);
}

// The address is 16 bits wide, so a read that runs past 0xFFFF goes on at 0.
Bytes readBytes(u16 address, int count) {
    Bytes bytes;
    while (count-- > 0)
        bytes.push_back(dmgReadByte(address++));
    return bytes;
}

TEST_F(GbBus, BanksAndTheEchoShowTheRightMemory) {
    start({.colour = true});
    // Bank 0 selects bank 1, so 0xDDFF lands at 0x1DFF. Of 0x0B only the low three bits count:
    // bank 3, reached through the echo at 0xFDFF, is 0x3DFF. The order matters, as each bank write
    // steers those after it.
    write({{io::SVBK, 0}, {0xDDFF, 1}, {io::SVBK, 0x0B}, {0xFDFF, 3}, {0xE123, 9}, {io::VBK, 0xFF}, {0x9FFF, 5}});
    EXPECT_EQ(Bytes({dmgWram[0x1DFF], dmgWram[0x3DFF], dmgReadByte(0xC123), dmgVram[0x3FFF]}), Bytes({1, 3, 9, 5}));
    EXPECT_EQ(Bytes({dmgReadByte(io::SVBK), dmgReadByte(io::VBK)}), Bytes({0xFB, 0xFF}));

    start({}, kDmgTypeColour);  // the same console, for a cartridge that knows no colour
    // The bank write must do nothing: 0xD000 still shows the 1 written before it.
    write({{0xD000, 1}, {io::SVBK, 3}, {io::HDMA5, 0}, {io::VBK, 1}});
    EXPECT_EQ(Bytes({dmgReadByte(0xD000), dmgReadByte(io::SVBK), dmgReadByte(io::HDMA5), dmgReadByte(io::VBK)}),
              Bytes({1, 0xFF, 0xFF, 0xFE}));
}

// Bytes that no device answers read 0xFF, and the serial control's unused bits read 1, whatever the program wrote. A
// colour console has a few registers more, some of them only for a cartridge in colour.
TEST_F(GbBus, UnconnectedBitsReadAsOnes) {
    const struct {
        DmgEmulatorType model;
        bool colourCartridge, colourConsole;
    } consoles[] = {{kDmgTypeAutomatic, false, false}, {kDmgTypeColour, false, true}, {kDmgTypeAutomatic, true, true}};
    for (const auto& [model, colourCartridge, colourConsole] : consoles) {
        start({.colour = colourCartridge}, model);
        const u16 unconnected[] = {0xFF03, 0xFF08, 0xFF0E, io::KEY0, 0xFF4E, io::BOOT, io::HDMA1, io::HDMA4,
                                   0xFF57, 0xFF67, 0xFF6D, 0xFF6F,   0xFF71, 0xFF78,   0xFF7F};
        for (const u16 address : unconnected) {
            dmgWriteByte(address, 0x12);
            EXPECT_EQ(dmgReadByte(address), 0xFF) << std::hex << address;
        }
        const std::pair<u16, bool> theirOwn[] = {
            {io::KEY1, colourCartridge},  {io::RP, colourCartridge},    {io::SPARE74, colourCartridge},
            {io::SPARE72, colourConsole}, {io::SPARE73, colourConsole}, {io::SPARE, colourConsole},
        };
        for (const auto& [address, present] : theirOwn) {
            // Writing 0 tells the two apart: a register that exists keeps some bit at 0, a missing
            // one reads 0xFF.
            dmgWriteByte(address, 0);
            EXPECT_EQ(dmgReadByte(address) == 0xFF, !present) << std::hex << address << " " << model;
        }
        dmgWriteByte(io::IE, 0x12);
        EXPECT_EQ(dmgReadByte(io::IE), 0x12);
        dmgWriteByte(io::SC, 0x01);
        // In colour mode bit 1 is a real bit and reads back as the 0 written, giving 0x7D;
        // otherwise it is unused and reads 1, giving 0x7F.
        EXPECT_EQ(dmgReadByte(io::SC), colourCartridge ? 0x7D : 0x7F);
    }
}

TEST_F(GbBus, EachModelHasItsPatternBehindOam) {
    const std::pair<DmgEmulatorType, Bytes> cases[] = {{kDmgTypeFirst, {0xFF, 0x00}},
                                                       {kDmgTypeSgb, {0x00, 0xFF}},
                                                       {kDmgTypeColour, {7, 0xFF}},
                                                       {kDmgTypeGba, {0xAA, 0xAA}}};
    for (const auto& [model, bytes] : cases) {
        start({}, model);
        // Of these four models only the colour console keeps the 7; the others show their pattern
        // whatever is written.
        dmgWriteByte(0xFEA3, 7);
        EXPECT_EQ(readBytes(0xFEA3, 2), bytes) << model;
    }
}

TEST_F(GbBus, TheLcdLocksWhatItIsUsing) {
    const struct {
        LcdMode mode;
        bool vram, oam;
    } cases[] = {{LcdMode::Hblank, 0, 0}, {LcdMode::Vblank, 0, 0}, {LcdMode::Oam, 0, 1}, {LcdMode::Transfer, 1, 1}};
    for (const auto& each : cases) {
        start({.colour = true});
        waitFor(each.mode);
        passCycles(2);
        // 0x81 selects palette byte 1 and asks for the index to advance. 0x92 thus becomes the
        // high byte of colour 0, which drops its top bit: 0x12FF.
        write({{0x8000, 1}, {kOam, 1}, {io::BCPS, 0x81}, {io::BCPD, 0x92}});
        EXPECT_EQ(Bytes({dmgReadByte(0x8000), dmgVram[0]}), each.vram ? Bytes({0xFF, 0}) : Bytes({1, 1}));
        EXPECT_EQ(Bytes({dmgReadByte(kOam), dmgMemory[kOam]}), each.oam ? Bytes({0xFF, 0xFF}) : Bytes({1, 1}));
        EXPECT_EQ(dmgPalette[0], each.vram ? kWhite : 0x12FF);
        // The index moves on to 2 even when the palette refused the byte; bit 6 is unused and
        // reads 1, hence 0xC2.
        EXPECT_EQ(dmgReadByte(io::BCPS), 0xC2);
    }
}

TEST_F(GbBus, AGeneralDmaWrapsAtBothEnds) {
    start({.type = 0x1B, .ramCode = 2, .colour = true});
    // 128 blocks of 16 bytes from 0xFFF0 to 0x9FF0. The first block fills the end of video RAM;
    // then source and target both wrap, and the other 127 blocks, 0x7F0 bytes, go from 0 to
    // 0x8000. Cartridge RAM, next after video RAM, must stay untouched.
    write({{0xFFF0, 0x77},
           {io::HDMA1, 0xFF},
           {io::HDMA2, 0xFF},
           {io::HDMA3, 0xFF},
           {io::HDMA4, 0xF0},
           {io::HDMA5, 0x7F}});
    EXPECT_EQ(dmgVram[0x1FF0], 0x77);
    EXPECT_EQ(readBytes(0x8000, 0x7F0), readBytes(0, 0x7F0));
    EXPECT_THAT(dmgCartRam, testing::Each(0xFF));
    EXPECT_EQ(dmgPendingCycles, 127 * 8 + 9);
    EXPECT_THAT(readBytes(io::HDMA1, 5), testing::Each(0xFF));
}

TEST_F(GbBus, AnHblankDmaMovesABlockALineUntilStopped) {
    start({.colour = true, .program = Bytes(64, 0x40)});
    // 0x83 asks for four blocks, one per horizontal blank, taken from the program at 0x0150.
    write({{io::HDMA1, 0x01}, {io::HDMA2, 0x50}, {io::HDMA3, 0}, {io::HDMA4, 0}, {io::HDMA5, 0x83}});
    for (int line = 0; line < 2; ++line) {
        // Waiting for the OAM mode first makes sure that each turn sees the blank of a new line.
        waitFor(LcdMode::Oam);
        waitFor(LcdMode::Hblank);
    }
    // Two of four blocks are left, and the register shows the rest less one.
    EXPECT_EQ(dmgReadByte(io::HDMA5), 1);
    // Bit 7 clear stops the transfer. The 500 cycles leave time for another line, yet the count
    // stays at two blocks, 32 bytes.
    dmgWriteByte(io::HDMA5, 0);
    passCycles(500);
    EXPECT_EQ(dmgReadByte(io::HDMA5), 0xFF);
    EXPECT_EQ(std::ranges::count(dmgVram, 0x40), 32);
}

}  // namespace
