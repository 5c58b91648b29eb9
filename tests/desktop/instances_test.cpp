// Copies of the program side by side on one computer, each with its own settings, battery and log files.
#include "desktop/desktop_fixture.h"

#include <csignal>

namespace {

// Starts copies one at a time against one shared program folder and tells which slot each took
// from the numbered files it writes. The settings files written beforehand switch a log on, so the
// count of "Log opened" in a numbered log is the number of starts in that slot. Slot 1 uses the
// names without a number for its settings and battery.
constexpr int kSlots = 4;

class Instances : public DesktopFixture {
protected:
    // Every copy's settings ask for a log, whose name tells which settings the copy read.
    Instances() {
        for (const char* name : {"tmb.ini", "tmb-2.ini", "tmb-3.ini", "tmb-4.ini"})
            program.folder.write(name, "[preferences]\nLinklog=1\nsynchronize=0\npauseWhenInactive=0\n");
        cartridge = program.addCartridge("boot_counter.gb");
    }

    std::unique_ptr<ChildProcess> startOne() const { return program.start(desktop, cartridge); }

    int logsOpenedIn(int instance) const {
        const std::string log(asText(program.folder.read(formatText("tmblog%d.txt", instance))));
        int count = 0;
        // The search resumes one character past each match, so the same entry is not counted
        // twice.
        for (size_t at = log.find("Log opened"); at != log.npos; at = log.find("Log opened", at + 1))
            ++count;
        return count;
    }

    int windowsOfTheProgram() const { return static_cast<int>(desktop.findWindows("^Tamberlin").size()); }

    bool exists(const std::string& name) const { return std::filesystem::exists(program.folder / name); }

    Path cartridge;
};

TEST_F(Instances, FourGetTheirOwnFilesTheFifthIsRefusedAndAKilledOnesSlotIsTakenAgain) {
    std::vector<std::unique_ptr<ChildProcess>> running;
    for (int instance = 1; instance <= kSlots; ++instance) {
        running.push_back(startOne());
        // Waiting here before the next start ties start order to slot number, so running[1] is
        // instance 2 below.
        ASSERT_TRUE(waitUntil([&] { return logsOpenedIn(instance) == 1; })) << "instance " << instance;
        ASSERT_TRUE(waitUntil([&] { return windowsOfTheProgram() == instance; }));
    }

    const auto fifth = startOne();
    std::string box;
    // The assignment inside the condition keeps the box's window for activating it afterwards.
    ASSERT_TRUE(waitUntil([&] { return !(box = desktop.findWindow("^Error!$")).empty(); }));
    ASSERT_TRUE(desktop.activate(box));
    desktop.xdotool("key Return");
    EXPECT_EQ(fifth->waitForExit(), EXIT_FAILURE);
    EXPECT_FALSE(exists("tmblog5.txt") || exists("tmb-5.ini"));

    running[1]->signal(SIGKILL);
    EXPECT_EQ(running[1]->waitForExit(), 128 + SIGKILL);  // as a shell tells a signal
    running[1] = startOne();
    // Slots 1, 3 and 4 are still held, so the replacement must add a second entry to tmblog2.txt,
    // after the killed copy's.
    EXPECT_TRUE(waitUntil([&] { return logsOpenedIn(2) == 2; }));

    for (const auto& instance : running) {
        instance->signal(SIGTERM);
        EXPECT_EQ(instance->waitForExit(), 0);
    }
    for (const char* name : {"boot_counter.sav", "boot_counter-2.sav", "boot_counter-3.sav", "boot_counter-4.sav"})
        EXPECT_TRUE(exists(name)) << name;
    for (int instance = 1; instance <= kSlots; ++instance)
        EXPECT_EQ(logsOpenedIn(instance), instance == 2 ? 2 : 1);
    // The constructor's settings hold no windowX, so finding it shows that the copy itself wrote
    // the file.
    EXPECT_THAT(storedSettings(), testing::HasSubstr("windowX="));
    EXPECT_THAT(std::string(asText(program.folder.read("tmb-4.ini"))), testing::HasSubstr("windowX="));
}

}  // namespace
