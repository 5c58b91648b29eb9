#include "gba/save/battery_file.h"

#include "gba/machine.h"
#include "gba/state/save_state.h"
#include "support/scratch_folder.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class BatteryFile : public AdvanceTest {
protected:
    Bytes written() {
        std::filesystem::remove(file);
        EXPECT_TRUE(gbaWriteBatteryFile(file));
        return folder.read(file);
    }

    const ScratchFolder folder;
    const Path file = folder / "game.sav";
};

TEST_F(BatteryFile, KeepsWhatACartridgeSavedThroughAResetAndAnImmediateClose) {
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
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(formatText("key %d, %zu bytes, start %d", key, fileSize, start));
            gbaFlashSelectSize(flashSize);
            startCartridge("save_chips.gba");
            EXPECT_EQ(gbaReadBatteryFile(file), start > 1);
            headlessHost.pads[0] = key;
            runFrames(2);
            EXPECT_EQ(gbaPeek<u16>(kWram + 1), identity);

            gbaResetCore();
            EXPECT_EQ(batteryDirtyCountdown, 30);
            const Bytes saved = written();
            ASSERT_EQ(saved.size(), fileSize);
            EXPECT_EQ(saved[countAt], start);
            if (fileSize <= 8192) {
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
    EXPECT_EQ(gbaReadByte(0x0E008000), 0xFF);
    EXPECT_EQ(gbaFlashSize, 0x20000);
}

TEST_F(BatteryFile, AChipThatWasForcedDoesNotOutliveTheOption) {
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
        const rlimit tight{100, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, usualHandler_);
    }

private:
    rlimit usual_{};
    void (*usualHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(BatteryFile, AFailedWriteKeepsTheOldFile) {
    gbaWriteByte(0x0E000000, 1);
    for (const auto write : {gbaWriteBatteryFile, gbaWriteStateFile}) {
        folder.write(file, "old");
        const bool succeeded = (FullDisk(), write(file));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(asText(folder.read(file)), "old");
        EXPECT_THAT(std::exchange(headlessHost.errors, {}), ElementsAre("Error creating file " + file.string()));
    }
}

}  // namespace
