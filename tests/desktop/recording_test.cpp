// Recordings and movies made in the real window.
#include "desktop/desktop_fixture.h"
#include "support/avi_reader.h"

using enum Command;

namespace {

class Recording : public DesktopFixture {
protected:
    void answer(const std::string& title, const std::string& typed = {}) {
        ASSERT_NE(desktop.waitForActiveWindow(title), "") << title;
        press(typed + " Return");
    }

    // Whichever game is running has drawn its picture. Both paint a blue pixel at the foot of the screen; before that
    // it is black, and white while the game paints behind a blanked screen, which a busy machine shows for frames.
    void play(const Path& cartridge, const std::string& preferences = {}) {
        launch(cartridge, preferences + "\nvideo=0\ndisableStatus=1");
        ASSERT_TRUE(waitUntil([&] {
            const RgbPicture foot = windowPicture(1);
            const u8* const pixel = foot.pixel(100, 0);
            return pixel[2] != 0 && pixel[0] != pixel[2];
        }));
    }

    // Keys of one's own replace all the usual ones.
    void exitBySecondKey() {
        press("ctrl+alt+b");
        ASSERT_EQ(program.process->waitForExit(), 0);
    }

    uintmax_t sizeOf(const Path& name) const {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(program.folder / name, error);
        return error ? 0 : size;
    }
};

class RecordingEachDisplay : public Recording, public testing::WithParamInterface<int> {};

TEST_P(RecordingEachDisplay, AviFramesEqualTheScreenshot) {
    program.bindKeys({ToolsRecordAVIStartRecording, FileExit});
    play("keepsake.gba", "renderMethod=" + std::to_string(GetParam()));
    press("ctrl+alt+a");
    answer("^Select AVI file name$", "a");
    answer("^Video compression$");
    waitForMainWindow();
    press("F12");
    const RgbPicture screenshot = readPicture("keepsake_01.png", kGbaPicture);
    ASSERT_TRUE(waitUntil([&] { return sizeOf("a.avi") > 1'000'000; }));
    exitBySecondKey();

    EXPECT_TRUE(readAvi(program.folder / "a.avi").frames.at(5) == bitmapRows(screenshot));
}

INSTANTIATE_TEST_SUITE_P(Recording, RecordingEachDisplay, testing::Values(0, 1, 2));

TEST_F(Recording, AMovieOfRealKeysReplaysInANewProcess) {
    constexpr size_t kRecordBytes = 8;
    program.bindKeys({ToolsRecordMovieStartRecording, FileExit, ToolsPlayMovieStartPlaying});
    play("key_trail.gba");
    const RgbPicture untouched = windowPicture(kGbaPicture.height);
    press("ctrl+alt+a");
    answer("^Select movie name$", "m");
    waitForMainWindow();
    for (const std::string key : {"z", "Left", "x", "Up"}) {
        for (const std::string motion : {"keydown ", "keyup "}) {
            const uintmax_t size = std::max<uintmax_t>(sizeOf("m.tmv"), sizeof(u32));
            desktop.xdotool(motion + key);
            ASSERT_TRUE(waitUntil([&] { return sizeOf("m.tmv") >= size + kRecordBytes; })) << motion << key;
        }
    }
    press("F12");
    const RgbPicture trail = readPicture("key_trail_01.png", kGbaPicture);
    ASSERT_NE(trail, untouched);
    exitBySecondKey();

    play("key_trail.gba");
    press("ctrl+alt+c");
    answer("^Please confirm action$");
    answer("^Select movie name$", "m period t m v");
    EXPECT_TRUE(waitForPicture(trail));
}

}  // namespace
