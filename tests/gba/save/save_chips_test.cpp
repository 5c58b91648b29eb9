// The corners of the chips' protocols, through the bus. A cartridge walks their main roads in battery_file_test.cpp.
#include "gba/save/save_chips.h"

#include "gba/dma.h"
#include "gba/machine.h"

#include <gmock/gmock.h>

namespace {

constexpr u32 kSave = 0x0E000000;
constexpr u32 kEeprom = 0x0D000000;

class SaveChips : public AdvanceTest {
protected:
    static void command(u8 code, u32 offset = 0x5555) {
        // Two unlocking writes have to come before each code. A sector erase sends its code to an
        // address inside the sector, hence the offset.
        gbaWriteByte(kSave + 0x5555, 0xAA);
        gbaWriteByte(kSave + 0x2AAA, 0x55);
        gbaWriteByte(kSave + offset, code);
    }

    static void commandWith(u8 code, u32 offset, u8 value) {
        command(code);
        gbaWriteByte(kSave + offset, value);
    }

    // In one DMA. Spaces only set the fields apart.
    static void sendToEeprom(std::string bits) {
        std::erase(bits, ' ');
        // Each bit takes a halfword of its own, in bit 0. The length of the transfer matters too:
        // 9 halfwords form a read request with a 6-bit address, 17 one with a 14-bit address.
        for (size_t index = 0; index < bits.size(); ++index)
            gbaWriteHalf(kWram + 2 * index, bits[index] == '1');
        gbaWriteWord(kIo + io::dma(3, io::DM0SAD_L), kWram);
        gbaWriteWord(kIo + io::dma(3, io::DM0DAD_L), kEeprom);
        gbaWriteWord(kIo + io::dma(3, io::DM0CNT_L), 0x80000000 | bits.size());
    }

    static std::string readEeprom(size_t count) {
        std::string bits;
        while (bits.size() < count)
            bits += '0' + gbaReadHalf(kEeprom);
        return bits;
    }

    // 64 bits: the first byte is 0x81, the last is 1 and those between are zero.
    const std::string block = "10000001" + std::string(55, '0') + "1";
};

TEST_F(SaveChips, TheOptionAndTheFirstWriteChooseTheChip) {
    using enum SaveType;
    // Under the automatic option, a first write to offset 0x5555 is taken for a flash being
    // unlocked, so it stores nothing; other addresses mean SRAM, even 0x15555, whose lower 16 bits
    // are the same. An unknown option such as 99 acts as the automatic one.
    const struct {
        int option;
        u32 address;
        SaveType detected;
        bool stored, eepromAnswers;
    } cases[] = {
        {kSaveAutomatic, kSave, Sram, true, true},
        {kSaveAutomatic, kSave + 0x5555, Flash, false, true},
        {kSaveAutomatic, kSave + 0x15555, Sram, true, true},
        {99, kSave, Sram, true, true},
        {kSaveSram, kSave + 0x5555, Sram, true, false},
        {kSaveFlash, kSave, Flash, false, false},
        {kSaveEeprom, kSave, Sram, true, true},
        {kSaveNone, kSave, None, false, false},
    };
    for (const auto& [option, address, detected, stored, eepromAnswers] : cases) {
        SCOPED_TRACE(formatText("option %d, address %x", option, address));
        gbaSaveTypeOption = option;
        gbaEraseSaveChips();
        gbaResetCore();
        gbaWriteByte(address, 0xAA);
        EXPECT_EQ(gbaDetectedSaveType, detected);
        EXPECT_EQ(gbaFlashMemory[address & 0xFFFF] == 0xAA, stored);
        EXPECT_EQ(batteryDirtyCountdown, stored ? 30 : 0);
        EXPECT_EQ(gbaEepromPresent, eepromAnswers);
    }
}

TEST_F(SaveChips, AnEepromInUseShutsOutOtherWrites) {
    gbaSaveTypeOption = kSaveEepromWithTilt;
    gbaResetCore();
    sendToEeprom("11 000000 0");
    gbaWriteByte(kSave, 1);
    EXPECT_EQ(gbaFlashMemory[0], 0xFF);
    EXPECT_TRUE(gbaTiltSensorEnabled);
}

TEST_F(SaveChips, OnlyALargeFlashHasASecondBank) {
    // A small flash ignores the switch to bank 1, so the byte lands at 0x10 and not at 0x10010.
    commandWith(0xB0, 0, 1);
    commandWith(0xA0, 0x10, 0x11);
    EXPECT_EQ(gbaFlashMemory[0x10], 0x11);

    // A size that is neither of the two known ones selects the large flash.
    gbaFlashSelectSize(12345);
    EXPECT_EQ(gbaFlashSize, 0x20000);
    commandWith(0xB0, 0, 1);
    EXPECT_EQ(gbaReadByte(kSave + 0x10), 0x11) << "growing copies the first bank";
    // Programming replaces the byte: 0x22 is stored over 0x11, with no erase between them.
    commandWith(0xA0, 0x10, 0x22);
    // Choosing the size already in use must not copy the first bank over the second again.
    gbaFlashSelectSize(0x20000);
    EXPECT_EQ(gbaFlashMemory[0x10010], 0x22);
    EXPECT_EQ(gbaFlashMemory[0x10], 0x11);
}

TEST_F(SaveChips, AnEraseClearsToZeroAndAnswersReadyOnce) {
    const ByteView memory = gbaFlashMemory;
    command(0x80);
    command(0x30, 0x3456);
    // The first read after the erase gives the ready status, 0xFF, whatever the memory holds; the
    // second gives the cleared byte.
    EXPECT_EQ(gbaReadByte(kSave + 0x3000), 0xFF);
    EXPECT_EQ(gbaReadByte(kSave + 0x3000), 0);
    EXPECT_EQ(std::ranges::count(memory.subspan(0x3000, 0x1000), 0), 0x1000);
    EXPECT_EQ(std::ranges::count(memory, 0), 0x1000);

    command(0x80);
    command(0x10);
    EXPECT_EQ(std::ranges::count(memory, 0), 0x10000);
    EXPECT_EQ(batteryDirtyCountdown, 30);
}

TEST_F(SaveChips, ABrokenSequenceWritesNothing) {
    // Three sequences with one flaw each: the second unlocking write misses 0x2AAA by one, the
    // code goes to 0x5554, and the erase code follows 0x80 without being unlocked again.
    gbaWriteByte(kSave + 0x5555, 0xAA);
    gbaWriteByte(kSave + 0x2AAB, 0x55);
    gbaWriteByte(kSave + 0x5555, 0xA0);
    gbaWriteByte(kSave, 0);
    command(0xA0, 0x5554);
    gbaWriteByte(kSave, 0);
    command(0x80);
    gbaWriteByte(kSave, 0x30);
    EXPECT_THAT(gbaFlashMemory, testing::Each(0xFF));
    EXPECT_EQ(batteryDirtyCountdown, 0);
}

TEST_F(SaveChips, ALongEepromAddressWraps) {
    // The address is 0x3C02, of which the lower ten bits count: block 2, at byte 16.
    sendToEeprom("10 11110000000010" + block + "0");
    EXPECT_EQ(gbaEepromContents[16], 0x81);
    EXPECT_EQ(gbaEepromBytes, 8192);
    sendToEeprom("11 00000000000010 0");
    // Four filler bits come before the 64 of the block, and reads past its end give ones.
    EXPECT_EQ(readEeprom(70), "0000" + block + "11");
}

TEST_F(SaveChips, AnEepromRecoversFromBrokenRequests) {
    // Long at bit 9 and short at bit 17, the request is never understood.
    for (int bit = 1; bit <= 17; ++bit) {
        // The EEPROM tells the address length from the running transfer. Changing the count midway
        // means that neither length is complete when its last bit arrives.
        gbaDmaRunningCount = bit < 12 ? 17 : 9;
        gbaEepromBitWrite(1);
    }
    gbaDmaRunningCount = 0;
    EXPECT_FALSE(gbaEepromAccessed);

    sendToEeprom("10 000101" + block + "0");
    EXPECT_EQ(gbaEepromContents[40], 0x81);
    sendToEeprom("11 000101 0");
    // Four filler bits and the first two of the block, so the read is left unfinished for the next
    // request to cancel.
    EXPECT_EQ(readEeprom(6), "000010");
    sendToEeprom("0");  // cancels the read
    EXPECT_EQ(readEeprom(3), "111");
}

}  // namespace
