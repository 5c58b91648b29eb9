// The Options menus and their dialogs in the real window.
#include "desktop/desktop_fixture.h"

#include <numeric>

namespace {

class Options : public DesktopFixture {
protected:
    static constexpr int kScale = 3;

    // Opens the dialog from the menus, and gives its window.
    std::string openDialog(std::initializer_list<MenuStep> menus, const std::string& keys, const std::string& title) {
        waitForMainWindow();
        if (!openMenus(menus))
            return "";
        press(keys);
        return desktop.waitForActiveWindow(title);
    }

    // Presses the key each time the dialog has shown what the last press did, until it closes; gives the presses, or
    // 0 when a press changed nothing. A field takes a key when it next looks at the keyboard, and moves the focus on.
    int pressUntilClosed(const std::string& key, const std::string& title) const {
        constexpr int kMostPresses = 100;
        const std::string dialog = desktop.waitForActiveWindow(title);
        const auto open = [&] { return desktop.findWindow(title) == dialog; };
        int presses = 0;
        for (; open() && presses < kMostPresses; ++presses) {
            const RgbPicture before = desktop.capture(desktop.areaOf(dialog));
            press(key);
            if (!waitUntil([&] { return !open() || desktop.capture(desktop.areaOf(dialog)) != before; }))
                return 0;
        }
        return open() ? 0 : presses;
    }

    RgbPicture picture() const { return windowPicture(kScale * kGbaPicture.height); }

    // The cartridge paints its picture from the top, and then looks at its buttons.
    bool pictureIsUp() const {
        return waitUntil([&] { return picture().pixels.back() == ((239 ^ 159) & 31) << 3 && lampOfA() == 64; });
    }

    int lampOfA() const { return picture().pixel(kScale * 12, kScale * 12)[2]; }  // its blue
};

double meanDifference(const RgbPicture& a, const RgbPicture& b) {
    const auto distance = [](int x, int y) { return std::abs(x - y); };
    return std::inner_product(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), 0.0, std::plus(), distance) /
           a.pixels.size();
}

TEST_F(Options, ColoursStayRightThroughHq3xWithMotionBlurAndBack) {
    launch("keepsake.gba", "disableStatus=1");
    ASSERT_TRUE(pictureIsUp());
    const RgbPicture plain = picture();

    ASSERT_TRUE(openMenus({{"alt+o", "Options"}, {"p", "Pixel Filter"}, {"i", "Interframe Blending"}}));
    ASSERT_TRUE(chooseFromMenu("m"));
    ASSERT_TRUE(openMenus({{"alt+o", "Options"}, {"p", "Pixel Filter"}, {"m", "Magnification"}, {"3", "3X"}}));
    ASSERT_TRUE(chooseFromMenu("h"));
    EXPECT_TRUE(waitUntil([&] {
        const double difference = meanDifference(picture(), plain);
        return difference > 0 && difference < 4;  // of 255; an open menu or exchanged channels make far more
    }));
    exitByKey();
    EXPECT_THAT(storedSettings(), testing::AllOf(testing::HasSubstr("\nfilter=15"), testing::HasSubstr("ifbType=1")));

    launch("keepsake.gba");
    ASSERT_TRUE(openMenus({{"alt+o", "Options"}, {"p", "Pixel Filter"}}));
    ASSERT_TRUE(chooseFromMenu("d"));
    ASSERT_TRUE(openMenus({{"alt+o", "Options"}, {"p", "Pixel Filter"}, {"i", "Interframe Blending"}}));
    ASSERT_TRUE(chooseFromMenu("n"));
    EXPECT_TRUE(waitForPicture(plain));
}

TEST_F(Options, AReboundPadKeyAndANewShortcutWorkAfterARestart) {
    launch({});

    // Enter goes to each of the pad's buttons in turn, and after the last one to OK.
    ASSERT_NE(openDialog({{"alt+o", "Options"}, {"i", "Input"}, {"s", "Set"}}, "1", "^Joypad configuration"), "");
    ASSERT_GE(pressUntilClosed("Return", "^Joypad configuration"), 13 + 1);

    // FileExit is the seventh command. Only the mouse leads out of the capture field, here into the list above it.
    const std::string editor = openDialog({{"alt+t", "Tools"}}, "Up Return", "^Accelerator editor");
    ASSERT_NE(editor, "");
    press("Down Down Down Down Down Down alt+n shift+alt+q");
    const ScreenArea area = desktop.areaOf(editor);
    desktop.xdotool(formatText("mousemove %d %d click 1", area.x + area.width * 2 / 3, area.y + area.height / 2));
    press("shift+Tab shift+Tab shift+Tab shift+Tab space alt+k Return");
    waitForMainWindow();
    exitByKey();

    launch("keepsake.gba", "disableStatus=1");
    ASSERT_TRUE(pictureIsUp());
    press("Return");
    EXPECT_TRUE(waitUntil([&] { return lampOfA() == 248; }));
    press("shift+alt+q");
    EXPECT_EQ(program.process->waitForExit(), 0);
}

}  // namespace
