/*
 * Tests opening a cartridge and bringing the machine to its first instruction: header checks, ROM
 * size, batteries, start registers, boot ROM and patches. Most tests vary a few header bytes of a
 * generated image and then look at the global state that opening and resetting leave behind. The
 * last one runs random code on many boards to provoke bad memory accesses.
 */
#include "gb/cheats/cheat_list.h"
#include "gb/game_boy.h"
#include "gb/save/battery.h"

namespace {

using namespace dmg;
using GbCartridge = GameBoy;

TEST_F(GbCartridge, ABadHeaderIsRefusedAndLeavesNothingLoaded) {
    const struct {
        size_t offset;
        u8 value;
        size_t size;
        const char* error;
    } cases[] = {
        {header::RomSize, 9, 0x8000, "Unsupported rom size 09"},
        {header::RamSize, 6, 0x8000, "Unsupported ram size 06"},
        {header::Type, 0x20, 0x8000, "Unknown cartridge type 20"},
        {0, 0, 0x14F, "Error reading image"},
    };
    for (const auto& each : cases) {
        // A good cartridge with a battery goes first, so the check below also proves that the
        // refusal unloads it.
        start({.type = 3, .ramCode = 2});
        Bytes image = Cartridge{}.image();
        // The last case changes nothing here: it only cuts the image to 0x14F bytes, one short of
        // a whole header.
        image[each.offset] = each.value;
        image.resize(each.size);
        EXPECT_FALSE(open(image));
        EXPECT_THAT(takeErrors(), oneError(each.error));
        EXPECT_FALSE(dmgCartridgeLoaded() || dmgBatteryPresent);
    }
}

TEST_F(GbCartridge, TheHeaderSizesTheRomUnlessItIsAFlashCard) {
    for (const auto& [code, flash, size] :
         {std::tuple{2, false, 0x20000u}, {1, false, 0x10000u}, {0, true, 0x20000u}}) {
        Bytes image = Cartridge{.romCode = 2}.image();
        // The file holds 100 KB in each case. Code 2 still gives 128 KB and code 1 only 64. The
        // flash card ignores code 0, which would mean 32 KB, and rounds the file's size up to 128.
        image.resize(100 << 10);
        image[header::RomSize] = code;
        dmgGenericFlashCart = flash;
        ASSERT_TRUE(open(image));
        EXPECT_EQ(dmgRomSize, size);
        // The buffer must cover the whole declared size, or reads past the end of a short file
        // would leave it.
        EXPECT_GE(dmgRom.size(), size);
    }
    // Looks at the last case, the flash card, which gets an MBC5 and 64 KB of RAM whatever its
    // header says.
    EXPECT_EQ(std::tuple(dmgMapper, dmgCartRamSize, dmgReadByte(0xA002)), std::tuple(DmgMapper::Mbc5, 0x10000u, 0xF0));
}

// The boards whose header names a battery. The rumble board with RAM and no battery (0x1D) forgets its RAM.
TEST_F(GbCartridge, TheBoardsWithABatteryAreTheOnesThatKeepASave) {
    constexpr u8 kWithBattery[] = {0x03, 0x06, 0x09, 0x0D, 0x0F, 0x10, 0x13, 0x1B, 0x1E, 0x22, 0xFC, 0xFD, 0xFE, 0xFF};
    constexpr u8 kWithout[] = {0x00, 0x01, 0x02, 0x05, 0x08, 0x0B, 0x0C, 0x11, 0x12, 0x19, 0x1A, 0x1C, 0x1D};
    for (const u8 type : kWithBattery) {
        start({.type = type, .ramCode = 2});
        EXPECT_TRUE(dmgBatteryPresent) << int(type);
    }
    for (const u8 type : kWithout) {
        start({.type = type, .ramCode = 2});
        EXPECT_FALSE(dmgBatteryPresent) << int(type);
        // Saving without a battery counts as success but must not create a file.
        ASSERT_TRUE(dmgSaveBattery(true, folder / "none.sav"));
        EXPECT_FALSE(std::filesystem::exists(folder / "none.sav")) << int(type);
    }
}

TEST_F(GbCartridge, EachModelHandsOverItsOwnRegisters) {
    // The automatic model follows the cartridge, and colour wins over the Super Game Boy. A fixed
    // model keeps its own registers even if the cartridge lacks its mode: the colour console
    // starts a plain cartridge with AF 0x1180 but without colour mode.
    const struct {
        DmgEmulatorType model;
        bool colour, sgb;
        bool colourMode, sgbMode;
        u16 af, bc;
        u8 div, nr52;
    } cases[] = {
        {kDmgTypeAutomatic, 0, 0, 0, 0, 0x01B0, 0x0013, 0xAB, 0xF1},
        {kDmgTypeAutomatic, 0, 1, 0, 1, 0x01B0, 0x0013, 0xAB, 0xF0},
        {kDmgTypeAutomatic, 1, 1, 1, 0, 0x1180, 0x0000, 0x1E, 0xF1},
        {kDmgTypeColour, 0, 1, 0, 0, 0x1180, 0x0000, 0x26, 0xF1},
        {kDmgTypeSgb, 1, 0, 0, 0, 0x01B0, 0x0013, 0xAB, 0xF0},
        {kDmgTypeSgb2, 1, 1, 0, 1, 0xFFB0, 0x0013, 0xAB, 0xF0},
        {kDmgTypeFirst, 1, 1, 0, 0, 0x01B0, 0x0013, 0xAB, 0xF1},
        {kDmgTypeGba, 1, 0, 1, 0, 0x1100, 0x0100, 0x1E, 0xF1},
    };
    for (const auto& each : cases) {
        start({.colour = each.colour, .sgb = each.sgb}, each.model);
        EXPECT_EQ(std::tie(dmgColourMode, dmgSgbMode, dmgRegAF, dmgRegBC, dmgRegDiv, dmgMemory[io::NR52]),
                  std::tie(each.colourMode, each.sgbMode, each.af, each.bc, each.div, each.nr52));
    }
}

TEST_F(GbCartridge, VideoRamStartsClearOnEveryModel) {
    const struct {
        DmgEmulatorType model;
        bool colour, sgb;
    } cases[] = {
        {kDmgTypeFirst, 0, 0},  {kDmgTypeSgb, 0, 1}, {kDmgTypeSgb2, 0, 1},
        {kDmgTypeColour, 0, 0}, {kDmgTypeGba, 0, 0}, {kDmgTypeColour, 1, 0},
    };
    for (const auto& each : cases) {
        start({.colour = each.colour, .sgb = each.sgb}, each.model);
        // Both ends of video RAM are made dirty, so only a reset that clears it can pass.
        write({{0x8000, 0x5A}, {0x9FFF, 0xA5}});  // a game's own writes, then a reset
        dmgResetMachine();
        int dirty = 0;
        for (int address = kVram; address < kCartRam; ++address)
            dirty += dmgReadByte(address) != 0;
        EXPECT_EQ(dirty, 0) << "model " << each.model << (each.colour ? ", colour" : "");
    }

    // A cartridge that counts the bytes that are not 0 before it writes anything.
    for (const char* model : {"gb", "sgb", "sgb2", "cgb", "gba"}) {
        const Bytes memory = memoryAfterDriving("timer_phases.gb", model, 60, 0xD000, 3);
        ASSERT_EQ(memory.size(), 3u);
        // The first two bytes are the count, low byte first. The third must be 0x5A, so memory
        // that merely stayed 0 cannot pass for a good result.
        EXPECT_EQ(std::pair(memory[0] | memory[1] << 8, +memory[2]), std::pair(0, 0x5A)) << model;
    }
}

TEST_F(GbCartridge, AResetLetsTheGameSharkWriteOneCodeIntoTheCartridgesRam) {
    start({.type = 0x1B, .ramCode = 3});
    cheatsEnabledFlag = true;
    ASSERT_TRUE(dmgCheatAddGameShark("011100C0", ""));  // work RAM: only at a vertical blank
    ASSERT_TRUE(dmgCheatAddGameShark("825500A0", ""));  // bank 2 of the cartridge's RAM
    // The reset must write the cartridge RAM code only; the other waits for a vertical blank, and
    // none has come yet.
    dmgResetMachine();
    // Cheats go off before the reads, so these show what is in memory and not what a code puts in
    // its place.
    cheatsEnabledFlag = false;
    dmgCheatClear();

    EXPECT_NE(dmgReadByte(0xC000), 0x11);
    write({{0x0000, 0x0A}, {0x4000, 0x02}});
    EXPECT_EQ(dmgReadByte(0xA000), 0x55);
}

TEST_F(GbCartridge, TheBootRomRunsUntilItSwitchesItselfOff) {
    start({});
    dmgLoadBootRom(folder.write("long.bin", Bytes(257)));
    EXPECT_THAT(takeErrors(), oneError("Invalid BIOS file size"));
    EXPECT_FALSE(biosFileInUse);

    Bytes boot(256, 0x14);  // inc d
    // The last four bytes are ld a,1 and ldh (50h),a, which switch the boot ROM off just as
    // execution reaches 0x100. The 252 bytes before them each add 1 to D.
    std::ranges::copy(Bytes{0x3E, 0x01, 0xE0, 0x50}, boot.end() - 4);
    dmgLoadBootRom(folder.write("boot.bin", boot));
    dmgResetMachine();
    // Only the first 256 bytes are covered: 0x40 shows the boot ROM, while 0x100 already shows the
    // cartridge's jump.
    EXPECT_EQ(std::tuple(dmgRegPC, dmgReadByte(0x40), dmgReadByte(0x100), dmgRegLcdc), std::tuple(0, 0x14, 0xC3, 0x11));

    // 100 cycles end among the 252 increments, so this state is taken with the boot ROM still
    // mapped. 200 more carry the program past the switch, and 0x40 shows the cartridge's 0x1C.
    dmgRunCycles(100);
    const Bytes inside = saveState();
    dmgRunCycles(200);
    EXPECT_EQ(std::tuple(dmgRegPC, dmgRegDE >> 8, dmgReadByte(0x40)), std::tuple(kProgram, 252, 0x1C));
    const Bytes after = saveState();

    // Loading the earlier state must map the boot ROM in again.
    ASSERT_TRUE(loadState(inside));
    EXPECT_EQ(dmgReadByte(0x40), 0x14);
    start({});
    EXPECT_TRUE(loadState(after));
    // After a fresh start, a state from beyond the boot ROM loads, but one from inside it is
    // refused.
    EXPECT_FALSE(loadState(inside));
    EXPECT_THAT(takeErrors(), oneError("is using the BIOS"));
}

TEST_F(GbCartridge, APatchMayEnlargeTheCartridge) {
    start({.type = 1});
    // An IPS patch with two records of one byte. The first sets the ROM size code at 0x148 to 1,
    // for 64 KB; the second puts 0x5A at 0xC000, beyond the 32 KB image. That is the start of bank
    // 3, read below at 0x4000.
    const Bytes patch{'P', 'A', 'T', 'C', 'H', 0, 0x01, 0x48, 0, 1, 1, 0, 0xC0, 0, 0, 1, 0x5A, 'E', 'O', 'F'};
    ASSERT_TRUE(dmgApplyPatch(folder.write("test.ips", patch)));
    dmgWriteByte(0x2000, 3);
    EXPECT_EQ(dmgReadByte(0x4000), 0x5A);
}

// For the sanitizers. Undefined opcodes are left out, so that the noise keeps running.
TEST_F(GbCartridge, NoiseRunsSafelyOnEveryBoard) {
    constexpr u8 kTypes[] = {0x01, 0x03, 0x06, 0x0D, 0x10, 0x1E, 0x22, 0x55, 0x56, 0xFD, 0xFE, 0xFF};
    constexpr u8 kUndefined[] = {0xD3, 0xDB, 0xDD, 0xE3, 0xE4, 0xEB, 0xEC, 0xED, 0xF4, 0xFC, 0xFD};
    for (int seed = 0; seed < 36; ++seed) {
        Bytes image = randomBytes(0x10000, seed);
        std::ranges::replace_if(
            image, [&](u8 byte) { return std::ranges::count(kUndefined, byte); }, 0xE0);
        // Four header bytes in a row: SGB flag, type, ROM size and RAM size. The ROM code is 0 or
        // 1, which the 64 KB image can satisfy; over 36 seeds each type comes up three times.
        std::ranges::copy(Bytes{3, kTypes[seed % 12], u8(seed % 2), u8(seed / 2 % 6)}, &image[header::SgbFlag]);
        ASSERT_TRUE(open(image, DmgEmulatorType(seed % 5)));
        const Bytes pokes = randomBytes(3000, ~seed);
        for (size_t i = 0; i < pokes.size(); i += 3) {
            // One write in three kinds of place: the mapper's registers below 0x8000, four
            // addresses in cartridge RAM, or the I/O registers up to 0xFF7F.
            const u16 areas[] = {u16(pokes[i] << 7), u16(0xA000 + (pokes[i] & 0x81)), u16(0xFF00 + pokes[i] / 2)};
            dmgWriteByte(areas[pokes[i + 1] % 3], pokes[i + 2]);
            dmgRegPC = (pokes[i] << 8 | pokes[i + 1]) & 0x7FFF;
            // A halted processor would sleep through the 60 cycles, so it is woken after each
            // jump.
            dmgCpuFlags &= ~cpu::Halted;
            dmgRunCycles(60);
        }
        EXPECT_TRUE(loadState(saveState()));
    }
}

}  // namespace
