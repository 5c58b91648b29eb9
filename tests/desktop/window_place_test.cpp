// Where the main window lands: its frame, title bar and all, at the stored place, whatever the game and however it
// came.
#include "desktop/desktop_fixture.h"

namespace {

struct Arrival {
    const char* name;
    const char* cartridge;
    int pictureWidth;  // at twice the size
    bool fromTheMenu;
};

class WindowPlace : public DesktopFixture, public testing::WithParamInterface<Arrival> {
protected:
    // The window manager tells each window how far its frame reaches beyond it: left, right, top, bottom.
    ScreenArea frameOf(const std::string& id) const {
        const ScreenArea inside = desktop.areaOf(id);
        const std::string report = desktop.run("xprop -id " + id + " _NET_FRAME_EXTENTS").output;
        int left = 0, right = 0, top = 0, bottom = 0;
        if (std::sscanf(report.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top,
                        &bottom) != 4)
            return {};
        return {inside.x - left, inside.y - top, inside.width + left + right, inside.height + top + bottom};
    }
};

TEST_P(WindowPlace, TheFrameStandsWhereTheSettingsSay) {
    const Arrival arrival = GetParam();
    const std::string preferences = "video=1\nwindowX=100\nwindowY=80";
    if (arrival.fromTheMenu) {
        program.addCartridge(arrival.cartridge);
        launch({}, preferences);
        press("ctrl+o");
        ASSERT_NE(desktop.waitForActiveWindow("^Select ROM$"), "");
        desktop.xdotool(std::string("type ") + arrival.cartridge);
        press("Return");
        waitForMainWindow();
    } else {
        launch(arrival.cartridge, preferences);
    }

    ASSERT_TRUE(waitUntil([&] { return desktop.areaOf(window).width == arrival.pictureWidth; }));
    EXPECT_TRUE(waitUntil([&] {
        const ScreenArea frame = frameOf(window);
        return frame.x == 100 && frame.y == 80;
    })) << "the frame is at "
        << frameOf(window).x << ", " << frameOf(window).y;
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowPlace,
                         testing::Values(Arrival{"AdvanceFromTheCommandLine", "keepsake.gba", 480, false},
                                         Arrival{"EightBitFromTheCommandLine", "key_shades.gb", 320, false},
                                         Arrival{"AdvanceFromTheMenu", "keepsake.gba", 480, true},
                                         Arrival{"EightBitFromTheMenu", "key_shades.gb", 320, true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
