// The debugging windows in the real window, opened by keys and typed into, as a person uses them.
#include "desktop/desktop_fixture.h"

namespace {

using enum Command;

class DebugWindows : public DesktopFixture {
protected:
    // Keeps a picture of the window in the build's folder, for a person to look at.
    void keepPicture(const std::string& window, const std::string& name) const {
        const Path file = builtFile("tests") / ("desktop_" + name + ".png");
        EXPECT_EQ(desktop.run("import -window " + window + ' ' + shellQuoted(file)).status, 0);
    }
};

TEST_F(DebugWindows, EachOpensFromItsKeyAndShowsTheGame) {
    program.bindKeys({ToolsDisassemble, ToolsMemoryViewer, ToolsIOViewer, ToolsLogging, FileExit});
    launch("debuggee.elf");
    const struct {
        const char* keys;
        const char* title;
        const char* name;
    } windows[] = {
        {"ctrl+alt+a", "^Disassemble$", "disassemble"},
        {"ctrl+alt+b", "^Memory viewer$", "memory_viewer"},
        {"ctrl+alt+c", "^I/O Viewer$", "io_viewer"},
        {"ctrl+alt+d", "^Logging$", "logging"},
    };
    for (const auto& [keys, title, name] : windows) {
        ASSERT_TRUE(desktop.activate(window));
        press(keys);
        const std::string opened = desktop.waitForActiveWindow(title);
        ASSERT_NE(opened, "") << title;
        const ScreenArea area = desktop.areaOf(opened);
        EXPECT_GT(area.width, 200);
        EXPECT_GT(area.height, 150);
        keepPicture(opened, name);
        press("Escape");
        EXPECT_TRUE(waitUntil([&] { return desktop.findWindow(title).empty(); })) << title;
    }
    ASSERT_TRUE(desktop.activate(window));
    press("ctrl+alt+e");
    EXPECT_EQ(program.process->waitForExit(), 0);
}

}  // namespace
