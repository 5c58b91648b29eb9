// The real program on a desktop of its own, used the way a person uses it.
#pragma once

#include "common/frame_buffer.h"
#include "common/text.h"
#include "support/desktop.h"

#include <gmock/gmock.h>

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

    // A menu is a window of its own, so the menus are closed once the main window is the only one left.
    bool waitForMenusToClose() const {
        return waitUntil([&] { return desktop.xdotool("search --onlyvisible --name '^Tamberlin'") == window; });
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
