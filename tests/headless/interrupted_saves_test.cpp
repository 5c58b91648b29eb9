// tmb-headless killed at each step of its saves of the state and the battery: afterwards each file is, byte for byte,
// the one that was there before until the new one has been renamed over it, and that one after; and a later save
// clears away what the killed runs left beside it.

#include "support/desktop.h"
#include "support/save_steps.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

namespace {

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

constexpr auto kNotHeld = "a run left alone failed, or was not held at its saves";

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
        return std::make_unique<ChildProcess>(command, folder.path(), steps.environment());
    }

    // The steps of a run left alone, once it has ended well.
    std::optional<SaveStepList> runAlone() {
        const auto run = start();
        const auto taken = steps.letRun(run->id());
        return run->waitForExit() == 0 ? taken : std::nullopt;
    }

    Files files() const { return {folder.read(kWritten[0]), folder.read(kWritten[1])}; }

    // What the killed runs left behind stays, for the saves of the runs that follow to clear away.
    void restore(const Files& old) const {
        folder.write(kWritten[0], old.state);
        folder.write(kWritten[1], old.battery);
    }

    ScratchFolder folder;
    SaveSteps steps{folder.path()};
};

TEST_P(InterruptedSaves, LeaveEachFileOldOrNew) {
    ASSERT_TRUE(runAlone()) << kNotHeld;
    const Files old = files();
    const std::optional<SaveStepList> untouched = runAlone();
    ASSERT_TRUE(untouched) << kNotHeld;
    const Files made = files();
    ASSERT_NE(made.state, old.state) << "the untouched run wrote no new state";
    ASSERT_NE(made.battery, old.battery) << "the untouched run wrote no new battery";
    EXPECT_EQ(unsafeRename(*untouched), "");

    for (const size_t step : killOrder(untouched->size())) {
        restore(old);
        const auto run = start();
        const auto taken = steps.killAfter(run->id(), step);
        ASSERT_TRUE(taken) << "the run did not come to " << (*untouched)[step];
        run->waitForExit();

        const Files now = files();
        EXPECT_EQ(oldOrNew(now.state, old.state, made.state), replaced(*taken, kWritten[0]) ? "new" : "old")
            << "the state, killed before " << (*untouched)[step];
        EXPECT_EQ(oldOrNew(now.battery, old.battery, made.battery), replaced(*taken, kWritten[1]) ? "new" : "old")
            << "the battery, killed before " << (*untouched)[step];
    }

    // A run that is left alone writes both files, and clears what the killed ones left of them.
    ASSERT_GT(countTemporaryFiles(folder.path()), 0) << "no kill cut a save short";
    ASSERT_TRUE(runAlone()) << kNotHeld;
    EXPECT_EQ(countTemporaryFiles(folder.path()), 0);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, InterruptedSaves, testing::ValuesIn(kGames),
                         [](const auto& game) { return game.param.options.empty() ? "GameBoy" : "Advance"; });

}  // namespace
