// Where the main window lands: its frame, title bar and all, at the stored place, whatever the game and however it
// came, and back there after every skin, full screen and size that it went through.
#include "desktop/desktop_fixture.h"

#include <optional>

namespace {

class PlacedWindow : public DesktopFixture {
protected:
    // The window manager tells each window how far its frame reaches beyond it: left, right, top, bottom. A window
    // without a frame reaches no further than itself.
    std::optional<ScreenArea> frameOf(const std::string& id) const {
        const ScreenArea inside = desktop.areaOf(id);
        if (inside.width == 0)
            return std::nullopt;
        const std::string report = desktop.run("xprop -id " + id + " _NET_FRAME_EXTENTS").output;
        int left = 0, right = 0, top = 0, bottom = 0;
        if (std::sscanf(report.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top,
                        &bottom) != 4)
            return std::nullopt;
        return ScreenArea{inside.x - left, inside.y - top, inside.width + left + right, inside.height + top + bottom};
    }

    std::string describeFrame() const {
        const auto frame = frameOf(window);
        const ScreenArea inside = desktop.areaOf(window);
        return frame ? formatText("the frame is at %d, %d, around %dx%d at %d, %d", frame->x, frame->y, inside.width,
                                  inside.height, inside.x, inside.y)
                     : "the frame is not to be seen";
    }
};

struct Arrival {
    const char* name;
    const char* cartridge;
    int pictureWidth;  // at twice the size
    bool fromTheMenu;
};

class WindowPlace : public PlacedWindow, public testing::WithParamInterface<Arrival> {};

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
        const auto frame = frameOf(window);
        return frame && frame->x == 100 && frame->y == 80;
    })) << describeFrame();
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowPlace,
                         testing::Values(Arrival{"AdvanceFromTheCommandLine", "keepsake.gba", 480, false},
                                         Arrival{"EightBitFromTheCommandLine", "key_shades.gb", 320, false},
                                         Arrival{"AdvanceFromTheMenu", "keepsake.gba", 480, true},
                                         Arrival{"EightBitFromTheMenu", "key_shades.gb", 320, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Each step is a command on a key of its own, in this order; full screen is what Escape does unless rebound.
enum class Step { Skin, FullScreen, Window1x, Window2x, Window3x };

constexpr int kSkinWidth = 800;  // the example skin's picture

struct Game {
    const char* cartridge;
    int pictureWidth;  // at the emulated size
};
constexpr Game kAdvance{"keepsake.gba", 240};
constexpr Game kEightBit{"key_shades.gb", 160};

struct Trip {
    const char* name;
    Game game;
    int x, y;      // where the frame starts
    bool skinned;  // from the start
    std::vector<Step> steps;
};

class RoundTrip : public PlacedWindow, public testing::WithParamInterface<Trip> {
protected:
    // What each step shows: the window wears the skin or a frame, in its size, and its outer corner stands at the
    // start; in full screen it fills the screen.
    struct Look {
        bool fullScreen = false;
        bool skinned = false;
        int scale = 1;
    };

    bool shows(const Look& look) const {
        const auto frame = frameOf(window);
        if (!frame)
            return false;
        const ScreenArea inside = desktop.areaOf(window);
        if (look.fullScreen)
            return inside.width == Desktop::kScreen.width && inside.height == Desktop::kScreen.height;
        const bool framed = frame->width != inside.width;
        const int width = look.skinned ? kSkinWidth : GetParam().game.pictureWidth * look.scale;
        return inside.width == width && framed == !look.skinned && frame->x == GetParam().x && frame->y == GetParam().y;
    }

    static Look after(Look look, Step step) {
        switch (step) {
        case Step::Skin: look.skinned = !look.skinned; break;
        case Step::FullScreen: look.fullScreen = true; break;
        case Step::Window1x: look = {.skinned = look.skinned, .scale = 1}; break;
        case Step::Window2x: look = {.skinned = look.skinned, .scale = 2}; break;
        case Step::Window3x: look = {.skinned = look.skinned, .scale = 3}; break;
        }
        return look;
    }
};

TEST_P(RoundTrip, TheFrameComesBackWhereItStood) {
    const Trip& trip = GetParam();
    program.bindKeys({Command::OptionsUserInterfaceSkinUse, Command::FileToggleMenu, Command::OptionsVideoX1,
                      Command::OptionsVideoX2, Command::OptionsVideoX3});
    ASSERT_NO_FATAL_FAILURE(launch(
        trip.game.cartridge, formatText("renderMethod=0\nvideo=0\nwindowX=%d\nwindowY=%d\nskinEnabled=%d\nskinName=%s",
                                        trip.x, trip.y, trip.skinned, sourceFile("examples/skin/skin.ini"))));
    Look look{.skinned = trip.skinned};
    ASSERT_TRUE(waitUntil([&] { return shows(look); })) << "at the start " << describeFrame();

    for (size_t index = 0; index < trip.steps.size(); ++index) {
        const Step step = trip.steps[index];
        press(formatText("ctrl+alt+%c", 'a' + static_cast<int>(step)));
        look = after(look, step);
        ASSERT_TRUE(waitUntil([&] { return shows(look); })) << "after step " << index + 1 << " " << describeFrame();
    }
}

using enum Step;

INSTANTIATE_TEST_SUITE_P(
    Desktop, RoundTrip,
    testing::Values(
        Trip{"SkinnedThroughFullScreen", kAdvance, 300, 200, true, {FullScreen, Window3x, Skin}},
        Trip{"SkinnedThroughFullScreenInTheCorner", kAdvance, 0, 0, true, {FullScreen, Window3x, Skin}},
        Trip{"EightBitSkinnedThroughFullScreenInTheCorner", kEightBit, 0, 0, true, {FullScreen, Window3x, Skin}},
        Trip{"SkinOnAndOff", kAdvance, 300, 200, false, {Skin, Skin, Skin, Skin}},
        Trip{"FullScreenTwiceInTheSkin", kAdvance, 300, 200, true, {FullScreen, Window2x, FullScreen, Window1x, Skin}},
        Trip{"EightBitSizesInTheSkin", kEightBit, 120, 90, true, {Window3x, Window1x, Skin, Window2x, Skin, Skin}},
        Trip{"SkinThenFullScreen", kAdvance, 0, 0, false, {Skin, FullScreen, Window2x, Skin, FullScreen, Window1x}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
