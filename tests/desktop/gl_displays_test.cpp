// What only the two accelerated displays do: smoothing, their own byte orders, and the user's shaders.
#include "desktop/desktop_fixture.h"

using testing::HasSubstr;

namespace {

using Rgb = std::array<int, 3>;

class GlDisplays : public DesktopFixture {
protected:
    static constexpr int kScale = 3;

    // What the cartridge draws there.
    static Rgb cardColor(int x, int y) { return {x % 32 * 8, y % 32 * 8, (x / 32 * 4 + y / 64) * 8}; }

    void showCard(const std::string& preferences) { launch("test_card.gba", "video=2\nshowSpeed=0\n" + preferences); }

    Rgb windowColor(int x, int y, int scale = kScale) const {
        const RgbPicture picture = windowPicture(kGbaPicture.height * scale);
        const u8* const pixel = picture.pixel(x, y);
        return {pixel[0], pixel[1], pixel[2]};
    }

    bool colorBecomes(int x, int y, Rgb wanted, int scale = kScale) const {
        return waitUntil([&] { return windowColor(x, y, scale) == wanted; });
    }

    // In the middle of its enlarged pixel, where neither smoothing nor a filter changes it.
    bool cardAppears(int scale = kScale) const {
        return colorBecomes(200 * scale + 1, 100 * scale + 1, cardColor(200, 100), scale);
    }

    void writeShaders(std::string_view fragment) const {
        program.folder.write("texture.vert", "void main() { gl_Position = ftransform(); }");
        program.folder.write("texture.frag", fragment);
    }
};

class EachGlDisplay : public GlDisplays, public testing::WithParamInterface<const char*> {};

TEST_P(EachGlDisplay, SmoothsBetweenPixelsAndKeepsThePicturesEdge) {
    showCard(GetParam() + std::string("\nd3dFilter=1\nglFilter=1"));
    ASSERT_TRUE(colorBecomes(240 * kScale - 1, 160 * kScale - 1, cardColor(239, 159)));
    EXPECT_NEAR(windowColor(32 * kScale - 1, 1)[0], 248 * 2 / 3, 3) << "a third of the way from red to none";
}

TEST_P(EachGlDisplay, KeepsItsColorsThroughAFilterThatReads565) {
    showCard(GetParam() + std::string("\nfilter=15\nd3dFilter=0\nglFilter=0"));
    EXPECT_TRUE(cardAppears());
}

INSTANTIATE_TEST_SUITE_P(GlDisplays, EachGlDisplay, testing::Values("renderMethod=1", "renderMethod=2\nglType=2"));

// The message is typeset for the screen's own pixels, so a window of the same size in pixels shows the same text at any
// pixel ratio, and none of it is an enlarged smaller picture.
TEST_F(GlDisplays, Direct3DWritesItsMessageInTheScreensPixels) {
    const auto messageOn = [this](const std::string& preferences, const Strings& environment) {
        launch("test_card.gba", "renderMethod=1\nd3dFilter=0\nshowSpeed=0\n" + preferences, environment);
        const auto shown = [this] { return windowPicture(kGbaPicture.height * 2); };
        EXPECT_TRUE(cardAppears(2));
        const RgbPicture card = shown();
        press("shift+F1");
        EXPECT_TRUE(waitUntil([&] { return shown() != card; }));
        const RgbPicture withMessage = shown();
        exitByKey();
        return withMessage;
    };
    EXPECT_TRUE(messageOn("video=1", {}) == messageOn("video=0", {"QT_SCALE_FACTOR=2"}));
}

// Its full-screen mode is the desktop's, counted in the screen's pixels as the other displays' mode lists are.
TEST_F(GlDisplays, OpenGlTakesTheDesktopsModeInPixels) {
    program.bindKeys({Command::OptionsVideoFullscreen, Command::FileExit});
    launch("test_card.gba", "renderMethod=2", {"QT_SCALE_FACTOR=2"});
    press("ctrl+alt+a");
    ASSERT_TRUE(waitUntil([&] { return desktop.areaOf(window).height == Desktop::kScreen.height; }));
    press("ctrl+alt+b");
    ASSERT_EQ(program.process->waitForExit(), 0);
    EXPECT_THAT(storedSettings(),
                HasSubstr(formatText("fsWidth=%d\nfsHeight=%d\n", Desktop::kScreen.width, Desktop::kScreen.height)));
}

TEST_F(GlDisplays, TheUsersShadersDrawThePicture) {
    writeShaders("void main() { gl_FragColor = vec4(0, 1, 1, 1); }");
    showCard("renderMethod=2\nGLSLShaders=1");
    EXPECT_TRUE(colorBecomes(100, 100, {0, 255, 255}));
}

TEST_F(GlDisplays, AWrongShaderIsTracedOnceAndThePictureDrawnWithout) {
    writeShaders("This is no shader.");
    showCard("renderMethod=2\nGLSLShaders=1\nglFilter=0");
    EXPECT_TRUE(cardAppears());
    exitByKey();

    const std::string trace(asText(program.folder.read("tmb-trace.log")));
    EXPECT_THAT(trace, testing::HasSubstr("texture.frag"));
    EXPECT_EQ(trace.find("texture.frag"), trace.rfind("texture.frag"));
}

}  // namespace
