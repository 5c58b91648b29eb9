// The program killed at each step of its saves of a battery or a state file: afterwards the file is, byte for byte,
// the one that was there before until the new one has been renamed over it, and that one after; and a later save of
// it clears away what the killed writes left beside it.

#include "common/text.h"
#include "support/desktop.h"
#include "support/save_steps.h"

#include <gmock/gmock.h>

namespace {

constexpr auto kGame = "boot_counter.gb";

// The game and its files have a folder of their own, away from the settings, which the program writes the same way.
class InterruptedSaves : public testing::Test {
protected:
    InterruptedSaves() {
        std::filesystem::create_directory(games);
        std::filesystem::copy_file(cartridgePath(kGame), games / kGame);
        program.addPreferences("synchronize=0\nsaveDir=./games");
        program.bindKeys({Command::FileSaveGame01, Command::FileSaveGame02, Command::FilePause});
    }

    // Ended gently, a program that still runs would save its battery, which the test may have just replaced.
    void launch() {
        if (program.process) {
            program.process->signal(SIGKILL);
            program.process->waitForExit();
        }
        program.launch(desktop, games / kGame, steps.environment());
        ASSERT_NE(desktop.waitForActiveWindow("^Tamberlin"), "") << asText(program.folder.read("tamberlin.log"));
    }

    pid_t running() const { return program.process->id(); }

    // Lets the save of the file that the keys ask for run its course.
    std::optional<SaveStepList> save(const std::string& keys, const Path& file) {
        desktop.xdotool("key " + keys);
        return steps.letSaveRun(running(), file.filename());
    }

    Desktop desktop;
    InstalledProgram program;
    const Path games = program.folder / "games";
    SaveSteps steps{games};  // gone before the program, which can then save as it ends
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

    // A save left alone shows its steps.
    launch();
    const auto untouched = steps.letSaveRun(running(), battery.filename());
    ASSERT_TRUE(untouched) << "the program was not held at its save";
    EXPECT_EQ(unsafeRename(*untouched), "");
    ASSERT_EQ(program.folder.read(battery), counted(1));

    for (const size_t step : killOrder(untouched->size())) {
        const Bytes old = counted(step + 1);
        program.folder.write(battery, old);
        launch();
        const auto taken = steps.killAfter(running(), step);
        ASSERT_TRUE(taken) << "the save did not come to " << (*untouched)[step];
        program.process->waitForExit();
        EXPECT_EQ(oldOrNew(program.folder.read(battery), old, counted(step + 2)),
                  replaced(*taken, battery.filename()) ? "new" : "old")
            << "killed before " << (*untouched)[step];
    }

    // A save left alone clears away what the killed ones left beside the battery.
    ASSERT_GT(countTemporaryFiles(games), 0) << "no kill cut a save short";
    launch();
    ASSERT_TRUE(steps.letSaveRun(running(), battery.filename()));
    EXPECT_EQ(countTemporaryFiles(games), 0);
}

// Two states of a paused game are the same, so a save to the second slot shows what the first one is to hold. The
// battery goes elsewhere, so that its saves are not held.
TEST_F(InterruptedSaves, LeaveTheStateOldOrNew) {
    program.addPreferences("batteryDir=.");
    const Path slot = games / "boot_counter1.sgm";
    const Path reference = games / "boot_counter2.sgm";

    // A save left alone shows its steps.
    launch();
    const auto untouched = save("ctrl+alt+a", slot);
    ASSERT_TRUE(untouched) << "the program was not held at its save";
    EXPECT_EQ(unsafeRename(*untouched), "");

    for (const size_t step : killOrder(untouched->size())) {
        launch();
        ASSERT_TRUE(save("ctrl+alt+a", slot));
        const Bytes old = program.folder.read(slot);
        desktop.xdotool("key ctrl+alt+c");
        ASSERT_TRUE(save("ctrl+alt+b", reference));
        const Bytes made = program.folder.read(reference);
        ASSERT_NE(made, old);

        desktop.xdotool("key ctrl+alt+a");
        const auto taken = steps.killAfter(running(), step);
        ASSERT_TRUE(taken) << "the save did not come to " << (*untouched)[step];
        program.process->waitForExit();
        EXPECT_EQ(oldOrNew(program.folder.read(slot), old, made), replaced(*taken, slot.filename()) ? "new" : "old")
            << "killed before " << (*untouched)[step];
    }

    // A save left alone clears away what the killed ones left beside the slot.
    ASSERT_GT(countTemporaryFiles(games), 0) << "no kill cut a save short";
    launch();
    ASSERT_TRUE(save("ctrl+alt+a", slot));
    EXPECT_EQ(countTemporaryFiles(games), 0);
}

}  // namespace
