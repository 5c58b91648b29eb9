/*
 * Drives the File menu by sending its commands to a started program, then checks what they leave
 * behind: files in the test folder, message boxes, the screen message and bytes of the machine's
 * memory. A dialog's answer is queued before the command that opens it, and takeBoxes hands over
 * the boxes gathered since the last call. The tests of saved states write a number into one byte
 * of work RAM before saving, so that the byte tells after loading which state came back.
 */
#include "commands/command_fixture.h"
#include "gba/memory.h"
#include "gba/save/flash.h"

#include <QApplication>
#include <map>

namespace fs = std::filesystem;
using enum Command;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class FileMenu : public CommandFixture {
protected:
    // Two frames run after opening, so the tests begin with a game that has already executed.
    void play(std::string_view preferences = {}) {
        start(preferences);
        openGame("keepsake.gba");
        runFrames(2);
    }

    // A byte of the machine that the cartridge leaves alone.
    static u8& marker() { return gbaWramRegion[0x30000]; }

    // Slot 5 gives keepsake5.sgm in the test folder.
    Path slotFile(int slot) const { return folder / ("keepsake" + std::to_string(slot) + ".sgm"); }

    // Sets the slot file's time back by so many hours. The file must exist: last_write_time throws
    // when it does not, which fails the test.
    void age(int slot, int hours) const {
        fs::last_write_time(slotFile(slot), fs::file_time_type::clock::now() - std::chrono::hours(hours));
    }
};

TEST_F(FileMenu, WithoutAGameItsCommandsAreDisabledWhateverSendsThem) {
    start();
    for (const Command command : {FileReset, FileLoad, FileSave, FileLoadGame01, FileSaveGame10, FileLoadGameRecent,
                                  FileSaveGameOldest, FileImportBatteryFile, FileImportGamesharkSnapshot,
                                  FileExportBatteryFile, FileScreenCapture, FileClose, OptionsEmulatorRemoveIntros}) {
        EXPECT_FALSE(menuItem(command)->isEnabled()) << static_cast<int>(command);
        send(command);
    }
    // No game has been opened in this test, so the choice has nothing to bring back; it must
    // simply do no harm.
    send(FileRecent01);
    EXPECT_TRUE(menuItem(FileOpen)->isEnabled());
}

// A submenu's item follows the rule of the submenu's first item.
TEST_F(FileMenu, WithoutAGameTheSubmenusOfItsCommandsAreDisabledToo) {
    const auto submenusEnabled = [] {
        QMenu* const file = tmb->mainWindow->mainMenu().actions().front()->menu();
        // Qt sends this signal just before a menu opens. The menu is never shown here, so the
        // signal is sent by hand to let the items be brought up to date.
        emit file->aboutToShow();
        // The map sorts by title, which is why the expectation below is alphabetical and not in
        // menu order.
        std::map<std::string, bool> enabled;
        for (const QAction* item : file->actions())
            if (item->menu())
                enabled[item->text().toStdString()] = item->isEnabled();
        return enabled;
    };
    start();
    EXPECT_THAT(submenusEnabled(),
                testing::ElementsAre(testing::Pair("Export", false), testing::Pair("Import", false),
                                     testing::Pair("Load Game", false), testing::Pair("Recent", true),
                                     testing::Pair("Save Game", false)));
    openGame("keepsake.gba");
    EXPECT_THAT(submenusEnabled(), testing::Each(testing::Pair(testing::_, true)));
}

TEST_F(FileMenu, OpenStartsTheChosenGameAndTheRecentListBringsItBack) {
    start();
    // Qt takes a single & in an item's text as the mark of a shortcut letter, so this name must
    // appear doubled in the recent list, as R&&D.gba.
    fs::copy_file(cartridgePath("keepsake.gba"), folder / "R&D.gba");
    onFileDialog(folder / "R&D.gba", 2);
    menuItem(FileOpen)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(emulationActive);
    EXPECT_EQ(storedSetting("selectedFilter"), "2");

    // A second game pushes the first to place two, and the start that follows shows that the list
    // outlives the session.
    openGame("boot_counter.gb");
    start();
    EXPECT_EQ(menuItem(FileRecent02)->text().toStdString(), "R&&D.gba\tCtrl+F2");
    EXPECT_FALSE(menuItem(FileRecent03)->isVisible());
    send(FileRecent02);
    EXPECT_EQ(tmb->romPath, folder / "R&D.gba");
    // Choosing the second entry moves it to the front instead of adding it again.
    EXPECT_THAT(std::span(tmb->recentFiles).first(2), ElementsAre(folder / "R&D.gba", folder / "boot_counter.gb"));

    send(FileRecentReset);
    EXPECT_FALSE(menuItem(FileRecent01)->isVisible());
    send(FileClose);
    EXPECT_FALSE(emulationActive);
}

TEST_F(FileMenu, ASlotIsAnnouncedOnlyWhenItWasWrittenOrRead) {
    play();
    send(FileLoadGame05);
    EXPECT_THAT(takeBoxes(), ElementsAre("Cannot open file " + slotFile(5).string()));
    folder.write(slotFile(6), "not a state");
    send(FileLoadGame06);
    EXPECT_EQ(takeBoxes().size(), 1u);
    // A directory under the slot's name makes creating the file fail.
    fs::create_directory(slotFile(7));
    send(FileSaveGame07);
    EXPECT_THAT(takeBoxes(), ElementsAre("Error creating file " + slotFile(7).string()));
    EXPECT_FALSE(tmb->screenMessageOn);

    // Saved as 5, cleared to 0 by the reset, then 5 again: the value can have come only from the
    // loaded state.
    marker() = 5;
    send(FileSaveGame05);
    EXPECT_EQ(tmb->screenMessageText, "Wrote state 5");
    // Each dot matches one character, so the time of writing need not be known.
    EXPECT_THAT(menuItem(FileLoadGame05)->text().toStdString(), testing::MatchesRegex("5 20../../.. ..:..:..\tF5"));
    send(FileReset);
    EXPECT_EQ(marker(), 0);
    send(FileLoadGame05);
    EXPECT_EQ(tmb->screenMessageText, "Loaded state 5");
    EXPECT_EQ(marker(), 5);
}

TEST_F(FileMenu, OldestAndMostRecentGoByTheFilesTimes) {
    play();
    send(FileLoadGameRecent);
    for (int slot = 1; slot <= 10; ++slot) {
        marker() = slot;
        send(FileSaveGameOldest);
        // Ageing slot n throws unless pass n wrote that very slot, so this also proves that empty
        // slots are filled in order. Afterwards slot 4 is the oldest at nine hours and slot 8 the
        // newest at one.
        age(slot, slot == 4 ? 9 : slot == 8 ? 1 : 5);
    }
    send(FileLoadGameRecent);
    EXPECT_EQ(marker(), 8);

    marker() = 44;
    send(FileSaveGameOldest);
    EXPECT_EQ(tmb->screenMessageText, "Wrote state 4");
    // Slot 4 was written a moment ago and is now the newest, so opening the game with auto load on
    // restores 44.
    send(FileLoadGameAutoLoad);
    openGame("keepsake.gba");
    EXPECT_EQ(marker(), 44);
}

TEST_F(FileMenu, OnlyAStateThatLoadsEmptiesTheRewindRing) {
    play("rewindTimer=1");
    // Enough frames for one state to enter the ring, which the failed load below must leave there.
    runFrames(80);
    onFileDialog("mine");
    send(FileSave);

    onFileDialog(folder.write("junk.sgm", "not a state"));
    send(FileLoad);
    EXPECT_EQ(takeBoxes().size(), 1u);
    EXPECT_EQ(tmb->rewindRing.filled(), 1);

    onFileDialog("mine.sgm");
    send(FileLoad);
    EXPECT_EQ(tmb->screenMessageText, "Loaded state");
    EXPECT_EQ(tmb->rewindRing.filled(), 0);
}

TEST_F(FileMenu, ABatteryImportNeedsConsentAndAWholeFile) {
    play();
    // Offers a file of the given size filled with 0x42 and returns the first byte of flash, which
    // turns 0x42 only if the import went through.
    const auto firstByteAfterImporting = [&](size_t size) {
        onFileDialog(folder.write("other.sav", Bytes(size, 0x42)));
        send(FileImportBatteryFile);
        return gbaFlashMemory[0];
    };
    confirmBoxes = false;
    EXPECT_NE(firstByteAfterImporting(0x10000), 0x42);
    confirmBoxes = true;
    EXPECT_NE(firstByteAfterImporting(100), 0x42);
    EXPECT_NE(firstByteAfterImporting(1 << 20), 0x42) << "no save memory takes it whole";
    EXPECT_EQ(firstByteAfterImporting(0x10000), 0x42);
    const auto question = StartsWith("Importing a snapshot file will erase");
    const auto refusal = StartsWith("Cannot open file");
    // Four imports, six boxes: the declined one and the good one only ask, while the two of a
    // wrong size ask and are then refused.
    EXPECT_THAT(takeBoxes(), ElementsAre(question, question, refusal, question, refusal, question));

    onFileDialog("copy", 2);
    send(FileExportBatteryFile);
    EXPECT_EQ(folder.read("copy.dat"), Bytes(0x10000, 0x42));
}

TEST_F(FileMenu, TheCaptureDialogsTypeDecidesTheFormat) {
    play("captureFormat=1");
    onFileDialog("first");
    send(FileScreenCapture);
    onFileDialog("second", 1);
    send(FileScreenCapture);
    EXPECT_THAT(asText(folder.read("first.bmp")), StartsWith("BM"));
    EXPECT_THAT(asText(folder.read("second.png")), HasSubstr("PNG"));
    // The type picked in the dialog holds for that capture alone; the preference stays as it was.
    EXPECT_EQ(tmb->screenshotFormat, ScreenshotFormat::Bmp);
}

}  // namespace
