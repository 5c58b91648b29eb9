// tmb-headless killed at random moments while it writes its state and battery files: afterwards each file is, byte for
// byte, either the one that was there before or the one that the run meant to write, and a later save clears away
// what the killed runs left beside it.

#include "support/desktop.h"
#include "support/save_watch.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

namespace {

constexpr int kKillsForEachGame = 60;
// The watcher may hear of a save's beginning and end together.
constexpr SaveWatch::Duration kShortestWindow = std::chrono::milliseconds(1);

// Each counts its starts in its battery: the 8-bit one in 8 KB of RAM, the Advance one in a Flash chip of 128 KB.
struct Game {
    const char* cartridge;
    Strings options;
};

const Game kGames[] = {
    {"boot_counter.gb", {}},
    {"save_chips.gba", {"--flash-size", "131072", "--keys", "0:2"}},
};

void PrintTo(const Game& game, std::ostream* out) {
    *out << game.cartridge;
}

// The state is written first, then the battery.
const char* const kWritten[] = {"game.sgm", "game.sav"};

struct Files {
    Bytes state, battery;
};

class InterruptedSaves : public testing::TestWithParam<Game> {
protected:
    std::unique_ptr<ChildProcess> start() const {
        Strings command{builtFile("tmb-headless"), cartridgePath(GetParam().cartridge), "--frames", "30"};
        command.insert(command.end(), {"--save-state", kWritten[0], "--battery", kWritten[1]});
        command.insert(command.end(), GetParam().options.begin(), GetParam().options.end());
        return std::make_unique<ChildProcess>(command, folder.path());
    }

    Files files() const { return {folder.read(kWritten[0]), folder.read(kWritten[1])}; }

    // What the killed runs left behind stays, for the saves of the runs that follow to clear away.
    void restore(const Files& old) const {
        folder.write(kWritten[0], old.state);
        folder.write(kWritten[1], old.battery);
    }

    ScratchFolder folder;
};

TEST_P(InterruptedSaves, LeaveEachFileOldOrNew) {
    ASSERT_EQ(start()->waitForExit(), 0);
    const Files old = files();

    // A run that is left alone shows how long its saves take.
    SaveWatch watch(folder.path());
    const auto untouched = start();
    SaveWatch::Duration longestSave = kShortestWindow;
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(watch.waitForSaveToBegin() && watch.waitForSaveToEnd())
            << "save " << save << " of the untouched run";
        longestSave = std::max(longestSave, watch.lastSave());
    }
    ASSERT_EQ(untouched->waitForExit(), 0);
    const Files made = files();
    ASSERT_NE(made.state, old.state) << "the untouched run wrote no new state";
    ASSERT_NE(made.battery, old.battery) << "the untouched run wrote no new battery";

    std::mt19937 random(GetParam().options.size());
    int cutShort = 0;
    for (int kill = 0; kill < kKillsForEachGame; ++kill) {
        restore(old);
        SaveWatch watching(folder.path());
        const auto run = start();
        ASSERT_TRUE(watching.killDuringSave(run->id(), 1 + kill % 2, 2 * longestSave, random))
            << "save " << 1 + kill % 2 << " did not begin, kill " << kill;
        run->waitForExit();
        cutShort += leftTemporaryFiles(folder.path(), run->id());

        const Files now = files();
        EXPECT_TRUE(now.state == old.state || now.state == made.state) << "state after kill " << kill;
        EXPECT_TRUE(now.battery == old.battery || now.battery == made.battery) << "battery after kill " << kill;
    }
    printCuts(cutShort, kKillsForEachGame);
    EXPECT_GT(cutShort, 0) << "no kill fell inside a save";

    // A run that is left alone writes both files, and clears what the killed ones left of them.
    ASSERT_EQ(start()->waitForExit(), 0);
    EXPECT_EQ(countTemporaryFiles(folder.path()), 0);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, InterruptedSaves, testing::ValuesIn(kGames),
                         [](const auto& game) { return game.param.options.empty() ? "GameBoy" : "Advance"; });

}  // namespace
