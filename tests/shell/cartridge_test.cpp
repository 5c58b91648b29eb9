/*
 * Opens, replaces and closes games through the real shell, then looks at what a user would find:
 * files on disk, message boxes, the screen message and the window. The tests work in a folder of
 * their own, where openGame puts a cartridge and from where loadAndStartRom or a drop takes any
 * other file. takeBoxes hands over the boxes shown since it was last called, so a test that
 * expects one box also proves that there was no second. Battery saves are judged by a game that
 * counts its own boots.
 */
#include "shell/cartridge.h"

#include "common/run_settings.h"
#include "gb/cartridge.h"
#include "gba/memory.h"
#include "gba/ports/clock.h"
#include "gba/save/save_chips.h"
#include "platform/qt_text.h"
#include "shell/config_store.h"
#include "shell/game_files.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Cartridge : public ShellFixture {
protected:
    static constexpr auto kGbGame = "boot_counter.gb";

    // The game keeps its count in the second byte of its save. A shorter file makes at() throw,
    // which fails the test.
    int bootsIn(const Path& save) const { return folder.read(save).at(1); }

    // A game whose header holds this code.
    Path gbaGame(const Path& name, std::string_view code) {
        // The game code sits at 0xAC in a GBA header. Just the bytes of the given code are
        // replaced, so the rest of the image stays a working game.
        Bytes image = folder.read(cartridgePath("keepsake.gba"));
        std::ranges::copy(code, &image[0xAC]);
        return folder.write(name, image);
    }

    void drop(const Path& file) {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(pathToQString(file))});
        // Qt offers a drag to the window before it delivers the drop, so both events are sent.
        // sendEvent returns after the handler has run, which lets the events and their data live
        // on the stack; processEvents then runs whatever the drop left queued.
        QDragEnterEvent enter({}, Qt::CopyAction, &files, Qt::LeftButton, {});
        QDropEvent release({}, Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(tmb->mainWindow.get(), &enter);
        QApplication::sendEvent(tmb->mainWindow.get(), &release);
        QApplication::processEvents();
    }
};

// An archive's extension goes together with the image's inside it, but the ".1" of "v1.1" is part
// of the name, and dots in a folder are left alone.
TEST(BaseName, LosesItsExtensionsAndNothingOfItsFolder) {
    EXPECT_EQ(baseNameOf("/roms/game.gba.GZ"), "/roms/game");
    EXPECT_EQ(baseNameOf("/roms/v1.1.zip"), "/roms/v1.1");
    EXPECT_EQ(baseNameOf("/my.dir/game"), "/my.dir/game");
}

TEST_F(Cartridge, ASaveSurvivesCloseAnotherGameAndExit) {
    start();
    // The three rounds end the game in three ways: by closing it, by opening another and by
    // leaving the program. The count in the file must have grown by one after each. In the first
    // round there is no file yet, so no message about loading one.
    for (int boots = 1; boots <= 3; ++boots) {
        openGame(kGbGame);
        EXPECT_EQ(tmb->screenMessageText, boots == 1 ? "" : "Loaded battery");
        runFrames(10);
        if (boots == 1)
            closeGame();
        else if (boots == 2)
            openGame("keepsake.gba");
        else
            stop();
        EXPECT_EQ(bootsIn("boot_counter.sav"), boots);
    }
}

TEST_F(Cartridge, AFileThatHoldsNoGameLeavesTheRunningOneAlone) {
    start();
    const Path game = openGame("keepsake.gba");
    fs::create_directory(folder / "folder.gba");
    const std::pair<Path, const char*> cases[] = {
        {folder.write("notes.txt", "Not a cartridge"), "Unsupported file type: "},
        {folder.write("broken.zip", "PK\3\4 and no more"), "Unsupported file type: "},
        {folder.write("empty.gb", ""), "empty.gb"},
        {folder / "moved away.gba", "Cannot open file "},
        {folder / "folder.gba", "folder.gba"},
    };
    // A refusal has to come before the running game is touched: one box, a shell that still runs
    // frames and an unchanged romPath.
    for (const auto& [path, complaint] : cases) {
        EXPECT_FALSE(loadAndStartRom(path));
        EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr(complaint))) << path;
        EXPECT_TRUE(tmb->OnIdle()) << path;
        EXPECT_EQ(tmb->romPath, game);
    }
}

TEST_F(Cartridge, AnEightBitImageThatTheMachineWouldRefuseLeavesEitherRunningGameAlone) {
    start();
    const Bytes good = folder.read(cartridgePath(kGbGame));
    // Changes one header byte of a good image, so that the refusal can have no other cause: 0x147
    // is the board's type and 0x149 its RAM size.
    const auto withHeaderByte = [&](const char* name, size_t offset, u8 value) {
        Bytes image = good;
        image[offset] = value;
        return folder.write(name, image);
    };
    // One record that puts 0x77 at 0x147, the board's type. Patches are on by default.
    folder.write("patched.ips", Bytes{'P', 'A', 'T', 'C', 'H', 0x00, 0x01, 0x47, 0x00, 0x01, 0x77, 'E', 'O', 'F'});
    // An image of nothing but 0x77 has a bad board type too, so its message also shows that the
    // ROM size is checked first. "patched.gb" is good on disk and goes bad through the patch
    // beside it, so the check must see the patched bytes.
    const std::pair<Path, const char*> cases[] = {
        {folder.write("text.gb", "Not a cartridge, only a note.\n"), "Error reading image "},
        {folder.write("wild.gb", Bytes(0x8000, 0x77)), "Unsupported rom size 77"},
        {withHeaderByte("no ram.gb", 0x149, 0x09), "Unsupported ram size 09"},
        {withHeaderByte("no board.gb", 0x147, 0x77), "Unknown cartridge type 77"},
        {folder.write("patched.gb", good), "Unknown cartridge type 77"},
    };
    for (const Path running : {"keepsake.gba", kGbGame}) {
        const Path game = openGame(running);
        // Discards what opening the good game may have shown, so that the boxes below belong to
        // the refused files.
        takeBoxes();
        for (const auto& [path, complaint] : cases) {
            EXPECT_FALSE(loadAndStartRom(path));
            EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr(complaint))) << path;
            EXPECT_TRUE(tmb->OnIdle()) << path;
            EXPECT_EQ(tmb->romPath, game);
        }
        drop(folder / "text.gb");
        EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Error reading image ")));
        EXPECT_TRUE(tmb->OnIdle());
        EXPECT_EQ(tmb->romPath, game);
    }
}

TEST_F(Cartridge, ADroppedArchiveOpensAndTheWindowTakesThePicturesSize) {
    start("video=1\nborderOn=1\ngbFrameSkip=2");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tmb->mainWindow.get()));  // a window not yet shown takes its size later
    // A GBA picture is 240 by 160, here doubled. The Game Boy's with its border is 256 by 224,
    // which doubled gives the 512 by 448 below.
    EXPECT_EQ(tmb->mainWindow->pictureArea().size(), QSize(480, 320));
    runCommand("zip -j " + shellQuoted(folder / "packed.zip") + ' ' + shellQuoted(cartridgePath(kGbGame)));
    // A pending single step must not carry over into the newly opened game.
    tmb->stepOneFrame = true;
    drop(folder / "packed.zip");

    EXPECT_TRUE(emulationActive);
    EXPECT_EQ(tmb->mainWindow->pictureArea().size(), QSize(512, 448));
    EXPECT_EQ(hostFrameSkip, 2);
    EXPECT_FALSE(tmb->stepOneFrame);
}

TEST_F(Cartridge, TheBatteryFolderIsFixedWhenTheGameOpens) {
    for (const char* name : {"saves", "elsewhere", ".hidden"})
        fs::create_directory(folder / name);
    // The second setting uses a backslash as separator, and an empty one means the game's own
    // folder.
    const std::pair<std::string, Path> cases[] = {{"saves", "saves"}, {".\\.hidden", ".hidden"}, {"", "."}};
    for (const auto& [setting, place] : cases) {
        // The previous round left the process in "elsewhere", and a relative setting is resolved
        // against the current folder.
        fs::current_path(folder.path());
        start("batteryDir=" + setting);
        openGame(kGbGame);
        runFrames(10);
        // Moving away while the game runs would send the save to the wrong place if the relative
        // path were resolved again on closing.
        fs::current_path(folder / "elsewhere");
        closeGame();
        EXPECT_EQ(bootsIn(place / "boot_counter.sav"), 1) << setting;
    }
}

TEST_F(Cartridge, AnAutomaticSaveThatKeepsFailingComplainsOnce) {
    start("batteryDir=./missing");
    openGame(kGbGame);
    runFrames(10);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A countdown of 1 makes the next call try to save at once, without waiting for the game
        // to write. Three attempts fail and one box is expected.
        batteryDirtyCountdown = 1;
        hostEveryTenFrames();
    }
    EXPECT_THAT(takeBoxes(), ElementsAre("Error creating file " + (folder / "missing/boot_counter.sav").string()));

    // A failure must not switch saving off: as soon as the folder exists, closing writes the
    // count.
    fs::create_directory(folder / "missing");
    closeGame();
    EXPECT_EQ(bootsIn("missing/boot_counter.sav"), 1);
}

TEST_F(Cartridge, ABatteryFileThatDoesNotFitIsShownOnceAndNeverOverwritten) {
    start();
    // Neither size fits its game. The contents are random, so any write by the shell would show in
    // the comparison at the end.
    const std::pair<const char*, size_t> cases[] = {{"keepsake", 1 << 20}, {"boot_counter", 70'000}};
    for (const auto& [game, size] : cases) {
        const Bytes contents = randomBytes(size, size);
        const Path battery = folder.write(std::string(game) + ".sav", contents);
        openGame(std::string(game) + (game == std::string_view("keepsake") ? ".gba" : ".gb"));
        EXPECT_THAT(takeBoxes(), ElementsAre(formatText("Battery file's size incompatible with the ROM settings %s "
                                                        "(%zu).\nWarning : save of the battery file is now disabled !",
                                                        battery.c_str(), size)));
        EXPECT_NE(tmb->screenMessageText, "Loaded battery");
        runFrames(10);
        // Tries the automatic save as well as the one on closing; neither may touch the file.
        batteryDirtyCountdown = 1;
        hostEveryTenFrames();
        closeGame();
        EXPECT_TRUE(folder.read(battery) == contents) << game;
    }
}

TEST_F(Cartridge, OverridesReplaceTheOptionsForTheirOwnGameOnly) {
    // The GOOD section holds usable values. WILD holds a flash size and a save type that are not
    // accepted, so the options stay in force. The last two have an empty name and a name with a
    // bracket in it, and must not match a game.
    folder.write("tmb-over.ini", "[GOOD]\nrtcEnabled=0\nflashSize=131072\nsaveType=3\n"
                                 "[WILD]\nflashSize=100000\nsaveType=6\n"
                                 "[]\nsaveType=3\n[A[B]\nsaveType=3\n");
    start("rtcEnabled=1\nsaveType=2");
    const auto fitted = [&](std::string_view code) {
        closeGame();
        // Removed after closing, which may write it, so that the next game does not load the
        // previous one's save.
        fs::remove(folder / "game.sav");
        EXPECT_TRUE(loadAndStartRom(gbaGame("game.gba", code)));
        return std::tuple(gbaClockEnabled, gbaFlashSize, gbaSaveTypeOption);
    };
    EXPECT_EQ(fitted("GOOD"), std::tuple(false, 131072, 3));
    // The lengths are given because two of the codes contain zero bytes, at which a plain literal
    // would end.
    for (const std::string_view code : {{"WILD", 4}, {"\0\0\0\0", 4}, std::string_view("A[B\0", 4)})
        EXPECT_EQ(fitted(code), std::tuple(true, 65536, 2)) << code;
}

TEST_F(Cartridge, APatchBesideTheImageIsAppliedToEitherMachine) {
    using namespace std::string_view_literals;
    // The record is a three-byte offset, 0x7FF0, a two-byte length, 1, and the byte 0x42. The
    // literal is split before EOF because E and F are hex digits and would be read as part of
    // \x42, and its sv suffix keeps the zero bytes. One name has its extension in capitals, which
    // must be found too.
    for (const char* name : {"keepsake.IPS", "boot_counter.ips"})
        folder.write(name, "PATCH\x00\x7F\xF0\x00\x01\x42"
                           "EOF"sv);
    start();
    openGame("keepsake.gba");
    EXPECT_EQ(gbaRomRegion[0x7FF0], 0x42);
    openGame(kGbGame);
    EXPECT_EQ(dmgRom[0x7FF0], 0x42);

    // The same game then opens without the change, so a patch alters the loaded image and not the
    // file.
    tmb->autoIpsOn = false;
    openGame(kGbGame);
    EXPECT_NE(dmgRom[0x7FF0], 0x42);
}

TEST_F(Cartridge, TheRecentListKeepsTheTenNewestOnceEach) {
    start();
    const auto after = [](std::string_view opened) {
        for (const char name : opened)
            tmb->pushRecentFile(std::string(1, name));
        std::string list;
        for (const Path& entry : tmb->recentFiles)
            list += entry;
        return list;
    };
    // Opening b again moves it to the front instead of adding it twice. Eight more names make
    // eleven, so a, the oldest, falls out. Reopening g and c then reorders the ten without losing
    // any.
    EXPECT_EQ(after("abcb"), "bca");
    EXPECT_EQ(after("defghijk"), "kjihgfedbc");
    EXPECT_EQ(after("gc"), "cgkjihfedb");
    // A frozen list ignores new names.
    tmb->recentFreeze = true;
    EXPECT_EQ(after("z"), "cgkjihfedb");
}

TEST_F(Cartridge, AGameNamedWithDotStepsIsStillOneEntryOfTheRecentList) {
    start();
    const Path game = openGame("keepsake.gba");
    // Both spellings lead to the file that is already open. They must be reduced to one path
    // before they reach the list, or the second entry would not be empty.
    EXPECT_TRUE(loadAndStartRom("./keepsake.gba"));
    EXPECT_TRUE(loadAndStartRom(game.parent_path().native() + "/.//keepsake.gba"));
    EXPECT_EQ(tmb->recentFiles[0], game);
    EXPECT_TRUE(tmb->recentFiles[1].empty());
    EXPECT_EQ(tmb->romBaseName, baseNameOf(game));
}

TEST_F(Cartridge, AScreenshotTakesTheNextFreeNumberAndIsAnnouncedOnlyWhenWritten) {
    start("captureDir=./missing");
    openGame("keepsake.gba");
    hostWriteNumberedScreenshot(0);
    EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Error creating file")));
    EXPECT_FALSE(tmb->screenMessageOn);

    // The value comes first and the key second. An empty folder setting puts the picture beside
    // the game.
    configWriteString("", "captureDir");
    // Numbers 00 and 01 are taken, so the picture must go to 02.
    folder.write("keepsake_00.png", "mine");
    folder.write("keepsake_01.png", "mine");
    hostWriteNumberedScreenshot(0);
    EXPECT_THAT(asText(folder.read("keepsake_02.png")), HasSubstr("PNG"));
    EXPECT_EQ(tmb->screenMessageText, "Screen capture");
}

}  // namespace
