// The program killed at random moments while it writes a battery or a state file: afterwards the file is, byte for
// byte, either the one that was there before or the one that it meant to write, and a later save of it clears away
// what the killed writes left beside it.

#include "common/text.h"
#include "support/desktop.h"
#include "support/save_watch.h"

#include <gmock/gmock.h>

namespace {

constexpr int kKillsForEachKind = 40;
constexpr auto kGame = "boot_counter.gb";
constexpr SaveWatch::Duration kShortestWindow = std::chrono::milliseconds(1);

// The game and its files have a folder of their own, away from the settings, which the program writes the same way.
class InterruptedSaves : public testing::Test {
protected:
    InterruptedSaves() {
        std::filesystem::create_directory(games);
        std::filesystem::copy_file(cartridgePath(kGame), games / kGame);
        program.addPreferences("synchronize=0\nsaveDir=./games");
        program.bindKeys({Command::FileSaveGame01, Command::FileSaveGame02, Command::FilePause});
    }

    void launch() {
        program.launch(desktop, games / kGame);
        ASSERT_NE(desktop.waitForActiveWindow("^Tamberlin"), "") << asText(program.folder.read("tamberlin.log"));
    }

    // Without waiting for xdotool to finish, in which time a save could come and go unseen.
    std::unique_ptr<ChildProcess> startPressing(const std::string& keys) const {
        return std::make_unique<ChildProcess>(Strings{"xdotool", "key", keys}, program.folder.path(),
                                              Strings{desktop.displayVariable()});
    }

    // Kills the program at a random moment of its next save.
    void killDuringNextSave(SaveWatch& watch, SaveWatch::Duration window) {
        ASSERT_TRUE(watch.killDuringSave(program.process->id(), 1, window, random));
        program.process->waitForExit();
        cutShort += leftTemporaryFiles(games, program.process->id());
    }

    Desktop desktop;
    InstalledProgram program;
    const Path games = program.folder / "games";
    std::mt19937 random{14};
    int cutShort = 0;
};

// The game counts its starts in the second byte of its battery RAM, and the program saves the battery once the game
// has left it alone for five seconds of play.
TEST_F(InterruptedSaves, LeaveTheBatteryOldOrNew) {
    const Path battery = games / "boot_counter.sav";
    const auto counted = [](u8 starts) {
        Bytes ram(8192, 0xFF);
        ram[0] = 0x5A;
        ram[1] = starts;
        return ram;
    };

    // One save left alone shows how long a save takes.
    SaveWatch first(games);
    launch();
    ASSERT_TRUE(first.waitForSaveToBegin() && first.waitForSaveToEnd());
    const SaveWatch::Duration window = 2 * std::max(kShortestWindow, first.lastSave());
    ASSERT_EQ(program.folder.read(battery), counted(1));

    for (int kill = 0; kill < kKillsForEachKind; ++kill) {
        const Bytes old = counted(kill + 1);
        program.folder.write(battery, old);
        SaveWatch watch(games);
        launch();
        killDuringNextSave(watch, window);
        const Bytes now = program.folder.read(battery);
        EXPECT_TRUE(now == old || now == counted(kill + 2)) << "after kill " << kill;
    }
    printCuts(cutShort, kKillsForEachKind);
    EXPECT_GT(cutShort, 0) << "no kill fell inside a save";

    // A save left alone clears away what the killed ones left beside the battery.
    SaveWatch last(games);
    launch();
    ASSERT_TRUE(last.waitForSaveToBegin() && last.waitForSaveToEnd());
    EXPECT_EQ(countTemporaryFiles(games), 0);
}

// Two states of a paused game are the same, so a save to the second slot shows what the first one is to hold. The
// battery goes elsewhere, so that its saves do not count.
TEST_F(InterruptedSaves, LeaveTheStateOldOrNew) {
    program.addPreferences("batteryDir=.");
    const Path slot = games / "boot_counter1.sgm";
    const Path reference = games / "boot_counter2.sgm";
    for (int kill = 0; kill < kKillsForEachKind; ++kill) {
        SaveWatch watch(games);
        launch();
        const auto save = [&](const char* keys) {
            const auto pressing = startPressing(keys);
            const bool saved = watch.waitForSaveToBegin() && watch.waitForSaveToEnd();
            pressing->waitForExit();
            return saved;
        };
        ASSERT_TRUE(save("ctrl+alt+a"));
        const Bytes old = program.folder.read(slot);
        desktop.xdotool("key ctrl+alt+c");
        ASSERT_TRUE(save("ctrl+alt+b"));
        const SaveWatch::Duration window = std::max(kShortestWindow, 2 * watch.lastSave());
        const Bytes made = program.folder.read(reference);
        ASSERT_NE(made, old);

        const auto pressing = startPressing("ctrl+alt+a");
        killDuringNextSave(watch, window);
        pressing->waitForExit();
        const Bytes now = program.folder.read(slot);
        EXPECT_TRUE(now == old || now == made) << "after kill " << kill;
    }
    printCuts(cutShort, kKillsForEachKind);
    EXPECT_GT(cutShort, 0) << "no kill fell inside a save";

    // A save left alone clears away what the killed ones left beside the slot.
    SaveWatch last(games);
    launch();
    const auto pressing = startPressing("ctrl+alt+a");
    ASSERT_TRUE(last.waitForSaveToBegin() && last.waitForSaveToEnd());
    pressing->waitForExit();
    EXPECT_EQ(countTemporaryFiles(games), 0);
}

}  // namespace
