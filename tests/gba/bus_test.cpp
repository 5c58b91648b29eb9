/*
 * Checks how the memory bus answers reads and writes of each width: repeats of memories,
 * misaligned addresses, places where nothing answers, and registers with missing bits. Accesses go
 * straight through the gbaRead and gbaWrite functions or the register helpers, mostly without
 * running a program. The processor's state still matters, since its PC, its ARM or Thumb state and
 * the words it has fetched decide what some reads return.
 */
#include "gba/machine.h"

#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/timers.h"
#include "gba/video/video.h"

namespace {

using Bus = AdvanceTest;

constexpr u32 kPalette = region::start(region::Palette);
constexpr u32 kVram = region::start(region::Vram);
constexpr u32 kOam = region::start(region::Oam);
constexpr u32 kNothing = 0x01000000;

TEST_F(Bus, MemoriesRepeatAndMisalignedReadsRotate) {
    for (const auto& [start, size] : {std::pair(kWram, 0x40000), {kIram, 0x8000}, {kPalette, 0x400}, {kOam, 0x400}}) {
        // The address is one size too far and 3 bytes off, yet the word has to land at start + 4.
        // Read back at start + 5 it is turned right by 8 bits, and the halfword at start + 7 is
        // 0x4433 turned the same way within 32 bits.
        gbaWriteWord(start + size + 7, 0x44332211);
        EXPECT_EQ(gbaReadWord(start + 0x800004), 0x44332211u);
        EXPECT_EQ(gbaReadWord(start + 5), 0x11443322u);
        EXPECT_EQ(gbaReadHalf(start + 7), 0x33000044u);
        EXPECT_EQ(gbaReadByte(start + 6), 0x33);
    }
    // The write has no effect: the ROM still holds 0xEAFFFFFE, which the misaligned read returns
    // turned by 8 bits.
    gbaWriteWord(kRom, 0);
    EXPECT_EQ(gbaReadWord(0x0C000001), 0xFEEAFFFFu);
    EXPECT_EQ(gbaReadHalf(kRom + 2), 0xEAFFu);
}

TEST_F(Bus, VideoRamFoldsAndTakesBytesOnlyForBackgrounds) {
    // Video RAM is 0x18000 bytes in a window of 0x20000, and the last 0x8000 repeat those from
    // 0x10000.
    gbaWriteWord(kVram + 0x18000, 0x44332211);
    EXPECT_EQ(gbaReadWord(kVram + 0x10003), 0x44332211u);
    // A byte is written to both halves of its halfword in background memory and the palette, but
    // dropped in sprite memory, which starts at 0x10000 here, and in OAM.
    gbaWriteByte(kVram + 0x10000, 0xAB);
    gbaWriteByte(kVram + 0xFFFF, 0xCD);
    gbaWriteByte(kPalette + 1, 0xEF);
    gbaWriteByte(kOam, 0x12);
    EXPECT_EQ(gbaReadHalf(kVram + 0x10000), 0x2211u);
    EXPECT_EQ(gbaReadHalf(kVram + 0xFFFE), 0xCDCDu);
    EXPECT_EQ(gbaReadHalf(kPalette), 0xEFEFu);
    EXPECT_EQ(gbaReadHalf(kOam), 0u);

    // In a bitmap mode the backgrounds reach up to 0x14000, so the byte at 0x10000 now counts.
    // Offsets 0x18000 to 0x1BFFF hold nothing, while 0x1C000 still folds to 0x14000.
    writeIo(io::DISPCNT, 3);
    gbaWriteHalf(kVram + 0x18002, 0);
    gbaWriteByte(kVram + 0x10000, 0xAB);
    gbaWriteHalf(kVram + 0x1C000, 0x5678);
    gbaWriteByte(kVram + 0x14000, 0xAB);
    EXPECT_EQ(gbaReadWord(kVram + 0x18000), 0u);
    EXPECT_EQ(gbaReadWord(kVram + 0x10000), 0x4433ABABu);
    EXPECT_EQ(gbaReadWord(kVram + 0x14000), 0x5678u);
}

TEST_F(Bus, ReadsOfNothingSeeWhatTheBusCarriedLast) {
    startProgram({kArmLoop, 0x44332211});
    for (const u32 address : {kNothing, 0x4000u, kIo + io::BG0HOFS, kIo + 0x400, 0xF0000000})
        EXPECT_EQ(gbaReadWord(address), 0x44332211u) << std::hex << address;
    EXPECT_EQ(gbaReadHalf(kNothing + 3), 0x33000044u);
    EXPECT_EQ(gbaReadByte(kNothing + 2), 0x33);

    // Thumb code is fetched by halfwords, so the last one, 0x2211, fills both halves of the bus.
    armIsArmState = false;
    EXPECT_EQ(gbaReadWord(kNothing), 0x22112211u);
    EXPECT_EQ(gbaReadByte(kNothing + 3), 0x22);

    gbaDmaBusActive = true;
    gbaDmaBusValue = 0x88776655;
    EXPECT_EQ(gbaReadWord(kNothing), 0x88776655u);
    EXPECT_EQ(gbaReadHalf(kNothing + 2), 0x6655u);
}

TEST_F(Bus, TheBiosShowsItselfOnlyToItsOwnCode) {
    // Code outside the BIOS gets this fixed word for any BIOS address, here cut to its top byte
    // for address 3.
    EXPECT_EQ(gbaReadWord(0x100), 0xE129F000);
    EXPECT_EQ(gbaReadByte(3), 0xE1);
    // With the PC inside the BIOS the real contents appear, and they repeat after 0x4000 bytes.
    armRegisterFile[arm::PC] = 0x20;
    EXPECT_EQ(gbaReadWord(0x4008), gbaBiosRegion.read<u32>(8));
}

TEST_F(Bus, TheTiltSensorAnswersBytesWhereThereIsNoSaveMemory) {
    gbaSaveTypeOption = kSaveEepromWithTilt;
    gbaResetCore();
    headlessHost.tilt = {0x7A1, 0x8B2};
    // Each axis is split over two addresses, low byte first. The 0x80 on top of the first axis is
    // a flag and not part of the value: 0x7A1 reads as 0x87A1.
    EXPECT_EQ(gbaReadByte(0x0E008200) | gbaReadByte(0x0E008300) << 8, 0x87A1);
    EXPECT_EQ(gbaReadByte(0x0E008400) | gbaReadByte(0x0E008500) << 8, 0x08B2);
    EXPECT_EQ(gbaReadWord(0x0E008200), gbaReadWord(kNothing));
}

TEST_F(Bus, AFrozenByteDropsEveryWriteThatTouchesItUntilTheNextGame) {
    for (const u32 ram : {kWram, kIram}) {
        // Only the byte at offset 2 is frozen. The word write touches it and is dropped whole,
        // while the halfword below goes through.
        gbaSetFreezeMarks(ram + 2, 1, true);
        gbaWriteWord(ram, ~0u);
        gbaWriteHalf(ram, 0x1234);
        EXPECT_EQ(gbaReadWord(ram), 0x1234u);
    }
    startProgram({kArmLoop});
    gbaWriteWord(kIram, ~0u);
    EXPECT_EQ(gbaReadWord(kIram), ~0u);
}

TEST_F(Bus, RegistersKeepOnlyTheBitsThatExist) {
    // Some bits belong to certain channels only: bit 13 is kept by BG2CNT but not BG1CNT, and bit
    // 11 by DMA channel 3 but not channel 0. VCOUNT is read-only, and TM0D reads as the counter,
    // not as the reload value written.
    constexpr std::pair<u32, u16> kRows[] = {
        {io::DISPCNT, 0xFFF7}, {io::DISPSTAT, 0xFF38}, {io::VCOUNT, 0x7E},   {io::BG1CNT, 0xDFCF},
        {io::BG2CNT, 0xFFCF},  {io::WINOUT, 0x3F3F},   {io::BLDMOD, 0x3FFF}, {io::COLEV, 0x1F1F},
        {io::DM0CNT_L, 0},     {io::DM0CNT_H, 0xF7E0}, {io::P1CNT, 0xC3FF},  {io::dma(3, io::DM0CNT_H), 0xFFE0},
        {io::TM0D, 0},         {io::IE, 0x3FFF},       {io::IME, 1},         {io::WAITCNT, 0x7FFF},
        {io::HALTCNT, 0xFFFE}, {io::RCNT, 0xFFFF},
    };
    for (const auto& [offset, value] : kRows) {
        writeIo(offset, 0xFFFF);
        EXPECT_EQ(readIo(offset), value) << std::hex << offset;
    }
    EXPECT_FALSE(gbaHalted);
    EXPECT_TRUE(gbaEffectsActive);

    // The reference point has 28 bits. Writing it also marks Y to be loaded again.
    gbaWriteWord(kIo + io::BG3Y_L, ~0u);
    EXPECT_EQ(gbaShadowPair(io::BG3Y_L), 0x0FFFFFFFu);
    EXPECT_EQ(gbaBg3RefReload & kReloadY, kReloadY);
}

TEST_F(Bus, AByteWriteLeavesTheOtherHalfOfItsRegisterAlone) {
    gbaRequestInterrupt(0x0303);
    // Writing a 1 to IF clears that bit, so 0x0303 becomes 0x0302, and the high byte must not be
    // acknowledged along with it.
    gbaWriteByte(kIo + io::IF, 1);
    EXPECT_EQ(readIo(io::IF), 0x0302);

    for (const u32 offset : {u32{io::BG2CNT}, io::timer(2, io::TM0D), io::dma(1, io::DM0CNT_L)}) {
        gbaWriteByte(kIo + offset, 0x84);
        gbaWriteByte(kIo + offset + 1, 0x12);
    }
    EXPECT_EQ(readIo(io::BG2CNT), 0x1284);
    // Reading these two registers does not give back what was written, so the test looks at the
    // stored values.
    EXPECT_EQ(gbaTimerReload[2], 0x1284);
    EXPECT_EQ(gbaShadow(io::dma(1, io::DM0CNT_L)), 0x1284);
}

TEST_F(Bus, ASerialTransferOnTheOwnClockEndsAtOnce) {
    // Bit 7 starts the transfer and has to read 0 again at once. Bit 14, set only in the second
    // write, asks for the interrupt. With no partner on the line the data reads as all ones.
    writeIo(io::SIOCNT, 0x0081);
    EXPECT_EQ(readIo(io::SIOCNT), 0x0001);
    EXPECT_EQ(readIo(io::IF), 0);
    writeIo(io::SIOCNT, 0xC081);
    EXPECT_EQ(readIo(io::SIOCNT), 0x4001);
    EXPECT_EQ(readIo(io::SIODATA), 0xFF);
    EXPECT_EQ(readIo(io::IF), irq::Serial);
}

}  // namespace
