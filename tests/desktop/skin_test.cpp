// The example skin under a real window manager and a real pointer.
#include "desktop/desktop_fixture.h"

#include <thread>

using namespace std::chrono_literals;

namespace {

using Color = std::array<u8, 3>;

constexpr Color kBody{0x2F, 0x64, 0x70};
constexpr Color kLitLamp{0xF8, 0xF8, 0xF8};

class Skinned : public DesktopFixture {
protected:
    void SetUp() override {
        launch("keepsake.gba", "renderMethod=0\nwindowX=100\nwindowY=80\nskinEnabled=1\nskinName=" +
                                   sourceFile("examples/skin/skin.ini").string());
        ASSERT_TRUE(becomes(100, 20, kBody));
        ASSERT_TRUE(becomes(170, 60, {0, 0, 0x40}));  // the first lamp: the game is up
    }

    Color colorAt(int x, int y) const {
        const ScreenArea area = desktop.areaOf(window);
        const Bytes rgb = desktop.capture({area.x + x, area.y + y, 1, 1}).pixels;
        return {rgb[0], rgb[1], rgb[2]};
    }

    bool becomes(int x, int y, Color color) const {
        return waitUntil([&] { return colorAt(x, y) == color; });
    }

    bool menuBarIsWhole() const {
        const int right = desktop.areaOf(window).width - 1;
        const Color bar = colorAt(right / 2, 1);
        return bar != Color{} && colorAt(0, 1) == bar && colorAt(right, 1) == bar;
    }

    void pointAt(int x, int y, const char* then = "") const {
        desktop.xdotool(formatText("mousemove --window %s %d %d %s", window, x, y, then));
    }
};

TEST_F(Skinned, TheWindowHasItsOutlineAndItsButtonsWork) {
    EXPECT_EQ(colorAt(2, 2), colorAt(-20, -20)) << "the desktop shows at a corner";

    pointAt(748, 200);
    EXPECT_TRUE(becomes(748, 190, {0xF7, 0xC0, 0x6C})) << "A lights up under the pointer";
    pointAt(748, 200, "click 1");
    EXPECT_TRUE(becomes(170, 60, kLitLamp));
    press("x");
    EXPECT_TRUE(becomes(220, 60, kLitLamp)) << "the keyboard is still the game's";

    pointAt(720, 360, "click 1");
    EXPECT_EQ(program.process->waitForExit(), 0);
}

TEST_F(Skinned, TheCornerOfARoundButtonDragsTheWindow) {
    const int left = desktop.areaOf(window).x;
    pointAt(723, 175, "mousedown 1");
    EXPECT_TRUE(waitUntil([&] {
        desktop.xdotool("mousemove_relative 1 0");
        return desktop.areaOf(window).x > left + 10;
    }));
    desktop.xdotool("mouseup 1");
    EXPECT_NE(colorAt(170, 60), kLitLamp);

    pointAt(692, 236, "click 1");
    EXPECT_TRUE(becomes(220, 60, kLitLamp)) << "the buttons work after a drag";
}

// A tap, as a touchpad gives it, is no drag: wherever the pointer goes afterwards, the window stays. A drag moves the
// window, and the window stays where the release left it.
TEST_F(Skinned, ATapLeavesTheWindowAndADragLetsGoOfIt) {
    const auto place = [&] {
        const ScreenArea area = desktop.areaOf(window);
        return std::pair(area.x, area.y);
    };
    // Time for the window manager to follow the pointer, if it were moving the window.
    const auto stirPointer = [&] {
        for (int step = 0; step < 10; ++step)
            desktop.xdotool("mousemove_relative 6 4");
        std::this_thread::sleep_for(500ms);
    };
    const auto start = place();
    pointAt(100, 20, "click 1");
    stirPointer();
    EXPECT_EQ(place(), start) << "the tap glued the window to the pointer";

    pointAt(100, 20, "mousedown 1");
    EXPECT_TRUE(waitUntil([&] {
        desktop.xdotool("mousemove_relative 1 1");
        return place().first > start.first + 10;
    }));
    desktop.xdotool("mouseup 1");
    std::this_thread::sleep_for(500ms);
    const auto dropped = place();
    stirPointer();
    EXPECT_EQ(place(), dropped) << "the window went on following the pointer";
}

// Beyond the skin's outline, the top corners of a window that kept the outline would let the desktop through.
TEST_F(Skinned, FullScreenShowsTheWholeMenuBar) {
    press("Escape");
    ASSERT_TRUE(waitUntil([&] { return desktop.areaOf(window).height == Desktop::kScreen.height; }));
    EXPECT_TRUE(waitUntil([&] { return menuBarIsWhole(); }));
}

TEST_F(Skinned, TakenOffItLeavesTheWholeWindow) {
    pointAt(400, 30, "click 3");
    ASSERT_TRUE(waitUntil([&] { return !openMenuNames().empty(); })) << "the menu is up";
    // Options, User Interface, Skin, Use: each key once its menu is on the screen, else it goes to the menu before.
    ASSERT_TRUE(openMenus({{"o", "Options"}, {"u", "User Interface"}, {"s", "Skin"}}));
    ASSERT_TRUE(chooseFromMenu("u"));
    ASSERT_TRUE(waitUntil([&] { return desktop.areaOf(window).width != 800; }));
    EXPECT_TRUE(waitUntil([&] { return menuBarIsWhole(); }));
}

}  // namespace
