// The real program on a desktop of its own, used the way a person uses it.
#pragma once

#include "common/frame_buffer.h"
#include "common/text.h"
#include "support/desktop.h"

#include <algorithm>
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

    // A key, and the menu that it opens.
    struct MenuStep {
        std::string key;
        std::string menu;  // its name in the menu above it, without the "&": "Pixel Filter"
    };

    // Opens a menu and the submenus that the keys lead to, each key once the menu before is on the screen:
    // {{"alt+o", "Options"}, {"p", "Pixel Filter"}}.
    testing::AssertionResult openMenus(std::initializer_list<MenuStep> steps) const {
        for (const auto& [key, menu] : steps) {
            // One that is still going away would pass for the new one.
            if (!waitUntil([&] { return !menuIsOpen(menu); }))
                return failureOnScreen("the " + menu + " menu is open already");
            press(key);
            if (!waitUntil([&] { return menuIsOpen(menu); }))
                return failureOnScreen("no " + menu + " menu after " + key);
        }
        return testing::AssertionSuccess();
    }

    // Chooses an item of the open menus, and waits until the program has no menu on the screen.
    testing::AssertionResult chooseFromMenu(const std::string& key) const {
        press(key);
        if (!waitUntil([&] { return openMenuNames().empty(); }))
            return failureOnScreen("the menus stay open after " + key);
        return testing::AssertionSuccess();
    }

    // An open menu is a window of its own, which the window manager leaves alone, and which bears the menu's name; the
    // skin's menu of menus bears the program's.
    Strings openMenuNames() const {
        Strings names;
        for (const std::string& shown : desktop.findWindowsOfClass("^tamberlin$"))
            if (desktop.isOverrideRedirect(shown))
                names.push_back(desktop.xdotool("getwindowname " + shown));
        return names;
    }

    bool menuIsOpen(const std::string& menu) const { return std::ranges::count(openMenuNames(), menu) > 0; }

    // What the desktop showed when a wait failed: its windows in the message, and its screen in a picture.
    testing::AssertionResult failureOnScreen(const std::string& what) const {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        std::string name = formatText("%s.%s", test.test_suite_name(), test.name());
        std::ranges::replace(name, '/', '-');
        return testing::AssertionFailure() << what << "; the windows, * with the keyboard:\n"
                                           << desktop.describeWindows() << "the screen: " << desktop.keepScreen(name);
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
