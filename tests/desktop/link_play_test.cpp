// Two copies of the program on a network of one computer: one waits as a server, the other connects to it, each from
// its link dialog in the real window.
#include "desktop/desktop_fixture.h"

namespace {

class LinkPlay : public DesktopFixture {
protected:
    // Through the menu; the General page has the keyboard when the dialog opens, and Ctrl+Tab goes to the next page.
    void openPage(const std::string& mainWindow, int page) const {
        ASSERT_TRUE(desktop.activate(mainWindow));
        ASSERT_TRUE(openMenus({{"alt+o", "Options"}, {"l", "Link"}}));
        press("o");
        ASSERT_TRUE(waitUntil([&] { return activeTitle() == "Link Options"; }));
        for (int tab = 0; tab < page; ++tab)
            press("ctrl+Tab");
    }

    std::string activeTitle() const { return desktop.xdotool("getactivewindow getwindowname"); }

    int countOf(const std::string& title) const { return static_cast<int>(desktop.findWindows(title).size()); }

    // The main window of the copy that started last.
    std::string otherMainWindow(const std::string& first) const {
        std::string other;
        waitUntil([&] {
            for (const std::string& id : desktop.findWindows("^Tamberlin"))
                if (id != first)
                    other = id;
            return !other.empty();
        });
        return other;
    }

    InstalledProgram client;
};

TEST_F(LinkPlay, AClientConnectsToAServerAndBothAreTold) {
    launch("frame_count.gba", "LAN=1");
    const std::string serverWindow = window;
    client.addPreferences("LAN=1");
    client.launch(desktop, client.addCartridge("frame_count.gba"));
    const std::string clientWindow = otherMainWindow(serverWindow);
    ASSERT_NE(clientWindow, "");

    // Server, two players, Start!
    openPage(serverWindow, 1);
    press("Tab Tab Tab Tab space");
    ASSERT_TRUE(waitUntil([&] { return countOf("^Waiting for players$") == 1; }));

    // Client, the server's address, Connect.
    openPage(clientWindow, 2);
    press("Tab Tab 1 2 7 period 0 period 0 period 1 Tab Tab space");

    // "All players connected" over the one, "Connected." over the other, and their wait dialogs gone.
    EXPECT_TRUE(waitUntil([&] { return countOf("^Link$") == 2; }));
    EXPECT_EQ(countOf("^Waiting for players$") + countOf("^Connecting"), 0);
    for (const std::string& box : desktop.findWindows("^Link$")) {
        ASSERT_TRUE(desktop.activate(box));
        press("Return");
        EXPECT_TRUE(waitUntil([&] { return std::ranges::count(desktop.findWindows("^Link$"), box) == 0; }));
    }
    EXPECT_EQ(countOf("^Tamberlin"), 2);
}

}  // namespace
