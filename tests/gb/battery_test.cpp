/*
 * Tests how battery saves are loaded, written, exported and imported. Each test starts a made-up
 * cartridge, puts files into the scratch folder and compares return values, reported errors and
 * memory. A file that exists but cannot be used must set `dmgBatteryWriteDisabled`, because a
 * later write would destroy it. `takeErrors` empties the list of errors, so each check sees only
 * what came since the last one.
 */
#include "common/byte_writer.h"
#include "common/gzip.h"
#include "gb/game_boy.h"
#include "gb/mappers/mbc3.h"
#include "gb/save/battery.h"

namespace {

using GbBattery = GameBoy;

const Cartridge kWithClock{.type = 0x10, .ramCode = 2};

TEST_F(GbBattery, AFileThatDoesNotFitIsNeverOverwritten) {
    // The right size once unpacked, 0x2000 bytes of RAM and 48 of clock, but the last byte of the
    // gzip trailer is gone. Only the damage can make it fail.
    Bytes damaged = gzipCompress(randomBytes(0x2000 + 48, 1), kGzipUsual);
    damaged.pop_back();
    // An MBC2 file is read no further than one byte past its 512 cells.
    const std::tuple<Cartridge, Bytes, const char*> cases[] = {
        {kWithClock, Bytes(100), "(100)"},      {kWithClock, Bytes(0x2000 + 49), "(8241)"},
        {kWithClock, Bytes(70'000), "(70000)"}, {Cartridge{.type = 0x06}, Bytes(70'000), "(70000)"},
        {kWithClock, damaged, "size"},
    };
    for (const auto& [cartridge, contents, error] : cases) {
        start(cartridge);
        const Path path = folder.write("test.sav", contents);
        EXPECT_FALSE(dmgLoadBattery(path));
        EXPECT_THAT(takeErrors(), oneError(error));
        EXPECT_FALSE(dmgCoreDriver.writeBattery(path));
        EXPECT_EQ(folder.read("test.sav"), contents);
    }

    // With no file there is nothing to lose, so writing stays allowed and the game can create its
    // first save.
    start(kWithClock);
    EXPECT_FALSE(dmgLoadBattery(folder / "missing.sav"));
    EXPECT_FALSE(dmgBatteryWriteDisabled);
    EXPECT_FALSE(dmgLoadBattery(folder.path()));
    EXPECT_TRUE(dmgBatteryWriteDisabled) << "it is there, but cannot be read";
}

TEST_F(GbBattery, AnExportHasNoClockAndLoadsWithAWarning) {
    start(kWithClock);
    const Bytes ram = randomBytes(0x2000, 2);
    std::ranges::copy(ram, dmgCartRam.begin());
    ASSERT_TRUE(dmgSaveBattery(false, folder / "test.sav"));
    EXPECT_EQ(folder.read("test.sav"), ram);

    // The second start gives a fresh machine, so the RAM compared below must come from the packed
    // file.
    start(kWithClock);
    EXPECT_TRUE(dmgLoadBattery(folder.write("packed.sav", gzipCompress(ram, kGzipUsual))));
    EXPECT_THAT(takeErrors(), oneError("Failed to read RTC"));
    EXPECT_EQ(dmgCartRam, ram);
    EXPECT_FALSE(dmgBatteryWriteDisabled);
}

// Cell 0xFF is the last one the 256 bytes fill; cell 0x100 is the first beyond them and still
// reads 0xFF.
TEST_F(GbBattery, AnMbc2TakesHalfAFileToo) {
    start({.type = 0x06});
    ASSERT_TRUE(dmgLoadBattery(folder.write("test.sav", Bytes(256, 7))));
    EXPECT_EQ(Bytes({dmgReadByte(0xA0FF), dmgReadByte(0xA100)}), Bytes({7, 0xFF}));
}

TEST_F(GbBattery, AFailedWriteIsReportedOnce) {
    start(kWithClock);
    EXPECT_FALSE(dmgCoreDriver.writeBattery(folder / "no/such.sav"));
    EXPECT_THAT(takeErrors(), oneError("Error creating file"));
}

// Builds a snapshot as the importer expects it: 4 bytes, a title field of 15, then the RAM, here
// all 0x42.
Bytes snapshot(std::string_view title, size_t size) {
    ByteWriter file;
    file.zeros(4);
    file.text(title, 15);
    file.bytes(Bytes(size, 0x42));
    return file.take();
}

TEST_F(GbBattery, AFailedImportChangesNothing) {
    start(kWithClock);
    // An hour other than 0 and a frame already run make the state differ from a fresh one, so an
    // import that cleared the clock or reset the machine before failing would show.
    dmgMbc3Clock.live.hours = 5;
    runFrames(1);
    const Bytes before = saveState();
    const struct {
        bool (*import)(const Path&);
        Path path;
        const char* error;
    } cases[] = {
        {dmgImportBattery, folder / "missing.sav", "Cannot open file"},
        {dmgImportBattery, folder.write("short.sav", Bytes(100)), "does not fit"},
        {dmgImportGameSharkSnapshot, folder / "missing.gbs", "Cannot open file"},
        {dmgImportGameSharkSnapshot, folder.write("short.gbs", snapshot("TEST", 0x1FFF)), "Unsupported snapshot"},
        {dmgImportGameSharkSnapshot, folder.write("other.gbs", snapshot("FIFTEEN LETTERS", 0x2000)),
         "for FIFTEEN LETTERS. Current game is TEST"},
    };
    for (const auto& each : cases) {
        EXPECT_FALSE(each.import(each.path));
        EXPECT_THAT(takeErrors(), oneError(each.error));
        EXPECT_TRUE(saveState() == before && !dmgBatteryWriteDisabled) << each.path;
    }
}

// The frame moves the program counter off 0x100, so finding it there again proves the reset. The
// MBC2 takes the same 0x2000 bytes although it has only 512 cells.
TEST_F(GbBattery, ASnapshotFillsTheRamAndResets) {
    for (const Cartridge& cartridge : {kWithClock, Cartridge{.type = 0x06}}) {
        start(cartridge);
        runFrames(1);
        ASSERT_TRUE(dmgImportGameSharkSnapshot(folder.write("test.gbs", snapshot("TEST", 0x2000))));
        EXPECT_EQ(std::pair(dmgRegPC, dmgMappedByte(0xA0FF)), std::pair(u16(0x100), u8(0x42)));
    }
}

}  // namespace
