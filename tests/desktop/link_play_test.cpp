// Two copies of the program on a network of one computer: one waits as a server, the other connects to it, each from
// its link dialog in the real window.
#include "desktop/desktop_fixture.h"

namespace {

class LinkPlay : public DesktopFixture {
protected:
    // Through the menu; the General page has the keyboard when the dialog opens, and Ctrl+Tab goes to the next page.
    void openPage(const std::string& mainWindow, int page) const {
        desktop.xdotool("windowactivate --sync " + mainWindow + " sleep 0.5 key alt+o l o");
        ASSERT_TRUE(waitUntil([&] { return activeTitle() == "Link Options"; }));
        for (int tab = 0; tab < page; ++tab)
            press("ctrl+Tab");
    }

    std::string activeTitle() const { return desktop.xdotool("getactivewindow getwindowname"); }

    int windowsNamed(const std::string& title) const {
        const std::string found = desktop.run("xdotool search --onlyvisible --name '" + title + "'").output;
        return static_cast<int>(std::ranges::count(found, '\n'));
    }

    // The main window of the copy that started last.
    std::string otherMainWindow(const std::string& first) const {
        std::string other;
        waitUntil([&] {
            const std::string found = desktop.run("xdotool search --onlyvisible --name '^Tamberlin'").output;
            for (size_t start = 0, end = 0; (end = found.find('\n', start)) != found.npos; start = end + 1)
                if (const std::string id = found.substr(start, end - start); id != first)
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
    ASSERT_TRUE(waitUntil([&] { return windowsNamed("^Waiting for players$") == 1; }));

    // Client, the server's address, Connect.
    openPage(clientWindow, 2);
    press("Tab Tab 1 2 7 period 0 period 0 period 1 Tab Tab space");

    // "All players connected" over the one, "Connected." over the other, and their wait dialogs gone.
    EXPECT_TRUE(waitUntil([&] { return windowsNamed("^Link$") == 2; }));
    EXPECT_EQ(windowsNamed("^Waiting for players$") + windowsNamed("^Connecting"), 0);
    EXPECT_TRUE(waitUntil([&] {
        desktop.xdotool("search --onlyvisible --name '^Link$' windowactivate --sync sleep 0.2 key Return");
        return windowsNamed("^Link$") == 0;
    }));
    EXPECT_EQ(windowsNamed("^Tamberlin"), 2);
}

}  // namespace
