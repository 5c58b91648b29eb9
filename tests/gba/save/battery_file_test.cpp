/*
 * Checks how save memory travels to and from a battery file, including resets, imports, footers,
 * unfit files and failed writes. Some tests run a cartridge that counts its starts in its save, so
 * a count that rises proves the whole round trip; others set the save memory through a file or a
 * bus write. A refused file also disables later writes to it, and that state lasts until the next
 * cartridge starts. Two tests launch the headless program instead, so that nothing but the file
 * links one run to the next.
 */
#include "gba/save/battery_file.h"

#include "gba/machine.h"
#include "gba/state/save_state.h"
#include "support/scratch_folder.h"

#include <algorithm>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class BatteryFile : public AdvanceTest {
protected:
    // Removing the file first means that the bytes returned can come only from this write. When
    // there is nothing to save, the write succeeds without making a file and the result is empty.
    Bytes written() {
        std::filesystem::remove(file);
        EXPECT_TRUE(gbaWriteBatteryFile(file));
        return folder.read(file);
    }

    // Members are initialised in the order of their declaration, so the folder has to stand before
    // the path made from it.
    const ScratchFolder folder;
    const Path file = folder / "game.sav";
};

TEST_F(BatteryFile, KeepsWhatACartridgeSavedThroughAResetAndAnImmediateClose) {
    // The key tells the cartridge which chip to exercise. The count's place follows from the chip:
    // 0x13004 is offset 0x3004 in the second flash bank, and 5 * 8 and 1000 * 8 are EEPROM blocks
    // of eight bytes. The first row shows that a large flash setting does not enlarge an SRAM
    // file.
    const struct {
        JoypadBits key;
        int flashSize;
        size_t fileSize, countAt;
        u16 identity;
    } cases[] = {
        {1, 0x20000, 0x10000, 0x7FFF, 0}, {2, 0x10000, 0x10000, 0x3004, 0x1B32}, {2, 0x20000, 0x20000, 0x13004, 0x1362},
        {4, 0x10000, 512, 5 * 8, 0},      {8, 0x10000, 8192, 1000 * 8, 0},
    };
    for (const auto& [key, flashSize, fileSize, countAt, identity] : cases) {
        std::filesystem::remove(file);
        // The first start finds no file and leaves a count of 1; the second reads that file and
        // raises it to 2.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(formatText("key %d, %zu bytes, start %d", key, fileSize, start));
            gbaFlashSelectSize(flashSize);
            startCartridge("save_chips.gba");
            EXPECT_EQ(gbaReadBatteryFile(file), start > 1);
            headlessHost.pads[0] = key;
            runFrames(2);
            EXPECT_EQ(gbaPeek<u16>(kWram + 1), identity);

            gbaResetCore();
            // The write is still pending after the reset, so closing at this moment must not lose
            // the save.
            EXPECT_EQ(batteryDirtyCountdown, 30);
            const Bytes saved = written();
            ASSERT_EQ(saved.size(), fileSize);
            EXPECT_EQ(saved[countAt], start);
            if (fileSize <= 8192) {
                // The count is the lowest byte of the block. Shifting it out leaves the other
                // seven, stored as 0x11 up to 0x77.
                EXPECT_EQ(loadLe<u64>(&saved[countAt]) >> 8, 0x77665544332211u);
            }
        }
    }
}

TEST_F(BatteryFile, TheDemoCountsItsStarts) {
    const std::string start = shellQuoted(builtFile("tmb-headless")) + " " + shellQuoted(cartridgePath("demo.gba")) +
                              " --frames 2 --battery " + shellQuoted(file);
    ASSERT_EQ(runCommand(start + " && " + start).status, 0);
    Bytes saved = folder.read(file);
    ASSERT_EQ(saved.size(), 0x10000u);
    EXPECT_EQ(saved[1], 2);

    // Half of the file is enough for the demo to find its count, so the third start makes it 3.
    saved.resize(0x8000);
    folder.write(file, saved);
    ASSERT_EQ(runCommand(start).status, 0);
    EXPECT_EQ(folder.read(file).at(1), 3);
}

TEST_F(BatteryFile, IsNotMadeWhileThereIsNothingToSave) {
    EXPECT_FALSE(gbaReadBatteryFile(file));
    EXPECT_TRUE(gbaWriteBatteryFile(file));
    gbaSaveTypeOption = kSaveNone;
    gbaResetCore();
    EXPECT_TRUE(gbaWriteBatteryFile(file));
    EXPECT_FALSE(exists(file));
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(BatteryFile, AnImportedSaveIsKeptThoughTheGameNeverTouchedIt) {
    // The large size comes before 0x10000, so the last round also shows that the flash chip's
    // identity goes back from 0x13 to 0x1B.
    for (const size_t size : {512, 8192, 0x20000, 0x10000}) {
        const Bytes save = randomBytes(size, size);
        EXPECT_TRUE(gbaReadBatteryFile(folder.write("other.dat", save)));
        gbaResetCore();
        EXPECT_TRUE(written() == save) << size;
        EXPECT_EQ(gbaFlashChipId, size == 0x20000 ? 0x13 : 0x1B);
    }
    EXPECT_EQ(gbaEepromBytes, 8192);

    startCartridge("save_chips.gba");
    EXPECT_THAT(written(), IsEmpty()) << "the next game starts with nothing";
}

TEST_F(BatteryFile, AShortFileFailsButReachesTheGame) {
    gbaFlashSelectSize(0x20000);
    EXPECT_FALSE(gbaReadBatteryFile(folder.write("sram.sav", Bytes(0x8000, 7))));
    EXPECT_EQ(gbaReadByte(0x0E007FFF), 7);
    // The file covers the first 0x8000 bytes; the memory beyond it stays at the erased value.
    EXPECT_EQ(gbaReadByte(0x0E008000), 0xFF);
    EXPECT_EQ(gbaFlashSize, 0x20000);
}

TEST_F(BatteryFile, ASaveWithAFooterIsTakenWholeAndTheFooterKept) {
    // The footer may have up to 64 bytes; 65 are refused in a later test. The flash follows the
    // size without the footer: 0x20010 bytes select the large chip, 0x10010 the small one.
    const struct {
        size_t save, footer;
        int flashSize;
    } cases[] = {{0x20000, 16, 0x20000}, {0x10000, 16, 0x10000}, {8192, 64, 0x10000}, {512, 1, 0x10000}};
    for (const auto& [saveSize, footerSize, flashSize] : cases) {
        SCOPED_TRACE(formatText("%zu + %zu", saveSize, footerSize));
        const Bytes contents = randomBytes(saveSize + footerSize, saveSize);
        startProgram({kArmLoop});
        EXPECT_TRUE(gbaReadBatteryFile(folder.write(file, contents)));
        EXPECT_EQ(gbaFlashSize, flashSize);
        EXPECT_TRUE(gbaCoreDriver.writeBattery(file));
        EXPECT_TRUE(folder.read(file) == contents);
    }
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(BatteryFile, AFooterOutlastsTheGamesOwnSavesInTheLargeFlash) {
    Bytes contents = randomBytes(0x20010, 3);
    contents[0x13004] = 0xFF;  // the count starts afresh
    for (int start = 1; start <= 2; ++start) {
        startCartridge("save_chips.gba");
        ASSERT_TRUE(gbaReadBatteryFile(folder.write(file, contents)));
        headlessHost.pads[0] = 2;
        runFrames(2);
        EXPECT_EQ(gbaPeek<u16>(kWram + 1), 0x1362) << "the chip is the large one";
        ASSERT_TRUE(gbaCoreDriver.writeBattery(file));

        const Bytes saved = folder.read(file);
        ASSERT_EQ(saved.size(), contents.size());
        EXPECT_EQ(saved[0x13004], start);
        // The game rewrites the 4 KB sector at 0x13000 that holds its count, so the comparison
        // leaves out 0x13000 to 0x13FFF and demands equality on both sides of it.
        EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 0x13000, contents.begin())) << "bank 0";
        EXPECT_TRUE(std::equal(saved.begin() + 0x14000, saved.end(), contents.begin() + 0x14000))
            << "the rest of bank 1 and the footer";
        contents = saved;
    }
}

TEST_F(BatteryFile, AFileThatCannotBeTakenWholeIsRefusedAndNeverOverwritten) {
    // Two of the sizes exceed a flash and the longest footer by one byte, and 0x18000 lies between
    // the two flash sizes.
    for (const size_t size : {size_t{1} << 20, size_t{0x20000 + 65}, size_t{0x10000 + 65}, size_t{0x18000}}) {
        SCOPED_TRACE(size);
        const Bytes contents = randomBytes(size, size);
        startProgram({kArmLoop});
        EXPECT_FALSE(gbaReadBatteryFile(folder.write(file, contents)));
        // Taking the messages out here lets the next round, and the check after the loop, notice
        // any message added by the refused write below.
        EXPECT_THAT(
            std::exchange(headlessHost.errors, {}),
            ElementsAre(formatText("Battery file's size incompatible with the ROM settings %s (%zu).\nWarning : "
                                   "save of the battery file is now disabled !",
                                   file.c_str(), size)));
        EXPECT_TRUE(std::ranges::all_of(gbaFlashMemory, [](u8 byte) { return byte == 0xFF; })) << "nothing was taken";
        EXPECT_EQ(gbaFlashSize, 0x10000);

        // This gives the machine something to save; the reset that follows must not lift the ban
        // on writing.
        gbaWriteByte(0x0E000000, 1);
        gbaResetCore();
        EXPECT_FALSE(gbaCoreDriver.writeBattery(file));
        EXPECT_TRUE(folder.read(file) == contents);
        EXPECT_TRUE(gbaExportBatteryFile(folder / "export.sav")) << "the save memory itself may still go elsewhere";
        EXPECT_EQ(folder.read("export.sav").size(), 0x10000u);
    }
    EXPECT_THAT(headlessHost.errors, IsEmpty());

    startProgram({kArmLoop});
    gbaWriteByte(0x0E000000, 1);
    EXPECT_TRUE(gbaCoreDriver.writeBattery(file)) << "the next cartridge writes its own";
    EXPECT_EQ(folder.read(file).size(), 0x10000u);
}

TEST_F(BatteryFile, OnlyAMissingFileIsNoConcern) {
    EXPECT_FALSE(gbaReadBatteryFile(folder / "missing.sav"));
    EXPECT_THAT(headlessHost.errors, IsEmpty());
    EXPECT_FALSE(gbaBatteryWriteDisabled);

    // A folder exists under its path but cannot be read as a file, so unlike a missing file it
    // raises an error and blocks writing.
    EXPECT_FALSE(gbaReadBatteryFile(folder.path()));
    EXPECT_THAT(headlessHost.errors, ElementsAre("Cannot open file " + folder.path().string()));
    EXPECT_TRUE(gbaBatteryWriteDisabled) << "it is there, but cannot be read";
}

TEST_F(BatteryFile, TheDriverKeepsAFooteredSaveAndAnUnfitFileByteForByte) {
    const std::string start = shellQuoted(builtFile("tmb-headless")) + " " +
                              shellQuoted(cartridgePath("save_chips.gba")) + " --frames 2 --battery " +
                              shellQuoted(file) + " 2>" + shellQuoted(folder / "errors.txt");
    for (const size_t size : {0x20010, 1 << 20}) {
        const Bytes contents = randomBytes(size, 4);
        folder.write(file, contents);
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(formatText("%zu bytes, run %d", size, run));
            EXPECT_EQ(runCommand(start).status, size == 0x20010 ? 0 : 1);
            EXPECT_TRUE(folder.read(file) == contents);
        }
        // The shell truncates errors.txt at each run, so this is the output of the third run
        // alone.
        EXPECT_EQ(asText(folder.read("errors.txt")),
                  size == 0x20010
                      ? ""
                      : formatText("tmb-headless: Battery file's size incompatible with the ROM settings %s "
                                   "(1048576).\nWarning : save of the battery file is now disabled !\n",
                                   file.c_str()));
    }
}

TEST_F(BatteryFile, AChipThatWasForcedDoesNotOutliveTheOption) {
    // Each option is forced for one reset and then withdrawn. The write that follows must again be
    // detected as ordinary save memory, which gives a file of 64 KB.
    for (const int option : {kSaveNone, kSaveEeprom}) {
        gbaSaveTypeOption = option;
        gbaResetCore();
        gbaSaveTypeOption = kSaveAutomatic;
        gbaResetCore();
        gbaWriteByte(0x0E000000, 1);
        EXPECT_EQ(written().size(), 0x10000u);
    }
}

TEST_F(BatteryFile, AStateFromBeforeTheFirstSaveDoesNotBlankIt) {
    // The state is taken while the save memory is still blank. Loading it after the import must
    // leave the imported bytes to be written.
    const Inflated blank{gbaWriteStateStream(), true};
    ASSERT_TRUE(gbaReadBatteryFile(folder.write(file, Bytes(0x10000, 7))));
    ASSERT_TRUE(gbaReadStateStream(blank, {}));
    EXPECT_TRUE(gbaWriteBatteryFile(file));
    EXPECT_TRUE(folder.read(file) == Bytes(0x10000, 7));
}

// While it lives, no file can grow beyond a few bytes.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &usual_);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor is
        // allowed to raise the soft one again.
        const rlimit tight{100, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk() {
        // The limit is lifted before the signal regains its usual handler, so there is no moment
        // when a long write could end the process.
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, usualHandler_);
    }

private:
    rlimit usual_{};
    // Exceeding the limit normally kills the process with SIGXFSZ; while the signal is ignored,
    // the write returns an error instead. Member initialisers run before the constructor's body,
    // so this is in force before the limit shrinks.
    void (*usualHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(BatteryFile, AFailedWriteKeepsTheOldFile) {
    gbaWriteByte(0x0E000000, 1);
    for (const auto write : {gbaWriteBatteryFile, gbaWriteStateFile}) {
        folder.write(file, "old");
        // The temporary lives until the end of the full expression, so the write runs under the
        // limit and the limit is gone before the next statement. The old contents were written
        // before it began.
        const bool succeeded = (FullDisk(), write(file));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(asText(folder.read(file)), "old");
        EXPECT_THAT(std::exchange(headlessHost.errors, {}), ElementsAre("Error creating file " + file.string()));
    }
}

}  // namespace
