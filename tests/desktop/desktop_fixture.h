// The real program on a desktop of its own, used the way a person uses it.
#pragma once

#include "common/frame_buffer.h"
#include "common/text.h"
#include "support/desktop.h"

#include <gmock/gmock.h>
#include <sstream>

class DesktopFixture : public testing::Test {
protected:
    // Starts the program with a copy of a built cartridge, or with none, and waits until its window has the keyboard.
    void launch(const Path& cartridge, const std::string& preferences = {}, const Strings& environment = {}) {
        program.addPreferences(preferences);
        program.launch(desktop, cartridge.empty() ? cartridge : program.addCartridge(cartridge), environment);
        waitForMainWindow();
    }

    void waitForMainWindow() {
        window = desktop.waitForActiveWindow("^Tamberlin");
        ASSERT_NE(window, "") << asText(program.folder.read("tamberlin.log"));
    }

    // By their X names, one after the other: "ctrl+o", "alt+f Down Return".
    void press(const std::string& keys) const { desktop.xdotool("key " + keys); }

    // A menu is a window of its own, without a title, so the menus are counted among the program's windows.
    int windowsOfThePrograms() const { return static_cast<int>(desktop.findWindowsOfClass("^tamberlin$").size()); }

    // Opens a menu and the submenus that the next keys lead to, each key once the last menu is on the screen: "alt+o
    // p".
    bool openMenus(const std::string& keys) const {
        std::istringstream each(keys);
        for (std::string key; each >> key;) {
            const int before = windowsOfThePrograms();
            press(key);
            if (!waitUntil([&] { return windowsOfThePrograms() == before + 1; }))
                return false;
        }
        return true;
    }

    // Chooses an item of the open menus of the only program, and waits until they have closed.
    bool chooseFromMenu(const std::string& key) const {
        press(key);
        return waitUntil([&] { return windowsOfThePrograms() == 1; });
    }

    void exitByKey() {
        press("ctrl+x");
        EXPECT_EQ(program.process->waitForExit(), 0) << asText(program.folder.read("tamberlin.log"));
    }

    // The bottom of the main window, below its menu bar.
    RgbPicture windowPicture(int height) const {
        const ScreenArea area = desktop.areaOf(window);
        return desktop.capture({area.x, area.y + area.height - height, area.width, height});
    }

    bool waitForPicture(const RgbPicture& wanted) const {
        return waitUntil([&] { return windowPicture(wanted.height) == wanted; });
    }

    // Waits for a picture file in the program's folder, and has ImageMagick read it and enlarge it without smoothing.
    RgbPicture readPicture(const Path& name, PictureSize size) const {
        waitUntil([&] { return std::filesystem::exists(program.folder / name); });
        const std::string pixels = runCommand(formatText("convert %s -sample %dx%d! -depth 8 rgb:-",
                                                         shellQuoted(program.folder / name), size.width, size.height))
                                       .output;
        RgbPicture picture(size.width, size.height);
        picture.pixels.assign(pixels.begin(), pixels.end());
        return picture;
    }

    std::string storedSettings() const { return std::string(asText(program.folder.read("tmb.ini"))); }

    Desktop desktop;
    InstalledProgram program;
    std::string window;
};
