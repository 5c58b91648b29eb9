// A game in the real window: picture, keys, sound, states and saves.
#include "common/joypad.h"
#include "common/little_endian.h"
#include "desktop/desktop_fixture.h"

#include <csignal>

using testing::HasSubstr;

namespace {

// Runs the emulator with one cartridge whose picture shows which buttons it has seen, so that the
// screen tells what reached the game. keepsakePicture computes the picture expected for a set of
// buttons, and lampsBecome waits until the window shows it. The fixture starts the program, the
// tests send it keys or signals, and the wait after a key keeps the next step from overtaking the
// game. What outlives the process, such as saves, settings and recorded sound, is read back from
// files.
constexpr auto kGame = "keepsake.gba";

// What the cartridge draws once it has seen these buttons.
RgbPicture keepsakePicture(JoypadBits buttons, int scale) {
    // Ten lamps of 24 pixels fill the 240 pixel width, one for each button, with bit 0 at the
    // left.
    constexpr int kLamp = 24;
    RgbPicture picture(kGbaPicture.width * scale, kGbaPicture.height * scale);
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column) {
            const int x = column / scale;
            const int y = row / scale;
            // Levels have five bits, as on the console, and the transform below shifts them to
            // eight: a lit lamp is 31 << 3 = 248 in all three channels, a dark one is 8 << 3 = 64
            // in blue alone.
            std::array color{x >> 3, y >> 3, (x ^ y) & 31};
            if (y < kLamp)
                color = buttons >> x / kLamp & 1 ? std::array{31, 31, 31} : std::array{0, 0, 8};
            std::ranges::transform(color, picture.pixel(column, row), [](int level) { return level << 3; });
        }
    return picture;
}

class Playing : public DesktopFixture {
protected:
    // The enlargement that video=1 in play() gives; the two must change together.
    static constexpr int kScale = 2;

    void play(const std::string& preferences = {}, const Strings& environment = {}) {
        launch(kGame, preferences + "\nvideo=1\ndisableStatus=1\nd3dFilter=0\nglFilter=0", environment);
    }

    bool lampsBecome(JoypadBits buttons) const { return waitForPicture(keepsakePicture(buttons, kScale)); }

    // The cartridge looks at its buttons only once its picture is up.
    void playAndPressA(const std::string& preferences = {}) {
        play(preferences);
        ASSERT_TRUE(lampsBecome(0));
        press("z");
        ASSERT_TRUE(lampsBecome(joypad::A));
    }

    // The buttons lie in bytes 1 and 2 of the save, low byte first, so anything shorter than three
    // bytes counts as no buttons. A, B and Start read back as 0x000B.
    JoypadBits savedButtons() const {
        const Bytes save = program.folder.read("keepsake.sav");
        return save.size() > 2 ? loadLe<u16>(&save[1]) : 0;
    }
};

class EachDisplay : public Playing, public testing::WithParamInterface<int> {};

TEST_P(EachDisplay, ShowsTheScreenshotEnlargedInAWindowAndAfterFullScreen) {
    const std::string display = "renderMethod=" + std::to_string(GetParam());
    playAndPressA(display + "\nlastFullscreen=8\nwindowX=100\nwindowY=80");
    press("F12");
    // The size asked for is that of the enlarged picture, 480 by 320, so the file can be compared
    // with the window pixel by pixel.
    const RgbPicture screenshot = readPicture("keepsake_01.png", {240 * kScale, 160 * kScale});
    EXPECT_TRUE(waitForPicture(screenshot));
    const ScreenArea before = desktop.areaOf(window);

    press("Escape");
    ASSERT_TRUE(waitUntil([&] { return desktop.areaOf(window).height == Desktop::kScreen.height; }));
    if (GetParam() == 0) {
        press("Escape");  // hides the menu, and leaves the picture centred at five times its size
        // 240 by 160 at five times is 1200 by 800; margins of 40 and 112 on either side centre it
        // on a screen of 1280 by 1024.
        EXPECT_TRUE(waitUntil([&] { return desktop.capture({40, 112, 1200, 800}) == keepsakePicture(joypad::A, 5); }));
    } else {
        press("Escape");
        EXPECT_TRUE(waitForPicture(screenshot));
        // The picture can be right before the window manager has put the window back, so the place
        // is waited for separately.
        EXPECT_TRUE(waitUntil([&] { return desktop.areaOf(window).x == before.x; }));
        EXPECT_EQ(desktop.areaOf(window).y, before.y);
    }

    // Display 0 is still in full screen here, so its stored place must be the window's and not
    // that of the full screen.
    exitByKey();
    EXPECT_THAT(storedSettings(), testing::AllOf(HasSubstr(display), HasSubstr("windowX=100\nwindowY=80\n")));
}

// Opened in full screen, a game hides the software display's menu, which leaves its picture at the middle, five times
// its size. The others have no menu there, and keep their full screen.
TEST_P(EachDisplay, AGameOpensInFullScreenWithoutAMenu) {
    // Calls launch directly, since play() would add its own video=1 to the full screen mode wanted
    // here.
    launch(kGame, formatText("renderMethod=%d\nvideo=8\nautoHideMenu=1\ndisableStatus=1\nd3dFilter=0\nglFilter=0",
                             GetParam()));
    const ScreenArea middle{Desktop::kScreen.width / 2, Desktop::kScreen.height / 2, 1, 1};
    // The game's colour at the middle is not black: at x = 120, y = 80 the levels are 15, 10 and
    // 8. Three zero bytes therefore mean that nothing is drawn yet.
    ASSERT_TRUE(waitUntil([&] { return desktop.capture(middle).pixels != Bytes(3, 0); })) << "the game is drawn";
    EXPECT_EQ(desktop.areaOf(window).height, Desktop::kScreen.height);
    if (GetParam() == 0) {
        EXPECT_TRUE(waitUntil([&] { return desktop.capture({40, 112, 1200, 800}) == keepsakePicture(0, 5); }));
    }
    exitByKey();
}

INSTANTIATE_TEST_SUITE_P(Playing, EachDisplay, testing::Values(0, 1, 2));

TEST_F(Playing, WithoutOpenGlStartUpFallsBackToASmallSoftwareWindow) {
    // The variable leaves Qt's X11 plugin without OpenGL, which the display asked for needs.
    play("renderMethod=2", {"QT_XCB_GL_INTEGRATION=none"});
    EXPECT_TRUE(waitForPicture(keepsakePicture(0, 1)));
    // Read before the exit, so the fallback must already be in the settings while the game runs.
    EXPECT_THAT(storedSettings(), HasSubstr("renderMethod=0"));
    exitByKey();
}

TEST_F(Playing, TheDefaultKeysReachTheCartridge) {
    playAndPressA();
    JoypadBits pressed = joypad::A;
    // The keys follow the order of the button bits, B to L. Lamps stay lit once their button was
    // seen, so each key adds one bit: 1, 3, 7 and so on up to 0x3FF.
    for (const char* key : {"x", "BackSpace", "Return", "Right", "Left", "Up", "Down", "s", "a"}) {
        press(key);
        pressed = pressed << 1 | 1;
        ASSERT_TRUE(lampsBecome(pressed)) << key;
    }
}

TEST_F(Playing, ASlotBringsThePictureBack) {
    playAndPressA();
    press("shift+F1");
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(program.folder / "keepsake1.sgm"); }));
    // Changes the picture after the state was written; without this, A alone would be on the
    // screen anyway and loading would prove nothing.
    press("x");
    ASSERT_TRUE(lampsBecome(joypad::A | joypad::B));
    press("F1");
    EXPECT_TRUE(lampsBecome(joypad::A));
}

TEST_F(Playing, ASaveSurvivesExitInterruptAndAKillAfterTheAutomaticSave) {
    playAndPressA();
    exitByKey();

    play();
    ASSERT_TRUE(lampsBecome(joypad::A));
    press("x");
    ASSERT_TRUE(lampsBecome(joypad::A | joypad::B));
    program.process->signal(SIGINT);
    // A status of 0 shows that the program handled the interrupt and ended in order, instead of
    // dying from the signal.
    EXPECT_EQ(program.process->waitForExit(), 0);

    constexpr JoypadBits kAll = joypad::A | joypad::B | joypad::Start;
    play("synchronize=0");
    ASSERT_TRUE(lampsBecome(joypad::A | joypad::B));
    press("Return");
    // SIGKILL can't be caught, so nothing is written after it. The save must be complete on disk
    // before the signal goes out.
    ASSERT_TRUE(waitUntil([&] { return savedButtons() == kAll; }));
    program.process->signal(SIGKILL);
    // The status doesn't matter after a kill, but the process must be gone before the next one
    // opens the same save.
    program.process->waitForExit();

    play();
    EXPECT_TRUE(lampsBecome(kAll));
}

TEST_F(Playing, OpeningATextFileLeavesTheGameRunning) {
    playAndPressA();
    struct Way {
        const char* keys;
        const char* name;
        const char* button;  // another each time, whose lamp lights only while the game runs
        int lamp;
    };
    for (const Way& way : {Way{"ctrl+o", "notes.txt", "Right", 4}, {"alt+f Down Return", "text.gb", "Left", 5}}) {
        program.folder.write(way.name, "Not a cartridge");
        press(way.keys);  // Open... and Open Gameboy...
        ASSERT_NE(desktop.waitForActiveWindow("^Select ROM$"), "") << way.name;
        desktop.xdotool(std::string("type ") + way.name);
        press("Return");
        ASSERT_NE(desktop.waitForActiveWindow("^Error$"), "") << way.name;
        press("Escape");
        // The button pressed next would go to a dialog if the main window were not active again.
        waitForMainWindow();

        press(way.button);
        // Looks at the red byte of the lamp's first pixel, 0 when dark and 248 when lit. Right has
        // lamp 4, so its column is 4 * 24 * 2 = 192.
        EXPECT_TRUE(waitUntil([&] { return *windowPicture(160 * kScale).pixel(way.lamp * 24 * kScale, 0) != 0; }))
            << way.name;
    }
}

// The dialogs open with Ctrl+Alt+B and C, letters that the game cannot see; Ctrl+Alt+A would be its L.
TEST_F(Playing, KeysTypedInTheOpenAndTheMovieDialogsStayThere) {
    // Commands get their letters in the order of this list, so FileExit takes A and the two
    // dialogs get B and C.
    program.bindKeys({Command::FileExit, Command::FileOpen, Command::ToolsRecordMovieStartRecording});
    play();
    ASSERT_TRUE(lampsBecome(0));
    for (const auto& [keys, title] : {std::pair{"ctrl+alt+b", "^Select ROM$"}, {"ctrl+alt+c", "^Select movie name$"}}) {
        press(keys);
        ASSERT_NE(desktop.waitForActiveWindow(title), "") << title;
        // These letters are the game's A, B, L and R. Any that leaked would light a lamp, and the
        // comparison of the whole picture at the end would fail.
        desktop.xdotool("type zxzxzxasas");
        press("Escape");
        waitForMainWindow();
    }
    press("Up");
    EXPECT_TRUE(lampsBecome(joypad::Up)) << "only the key typed in the main window reaches the game";
}

class EachSoundBackEnd : public Playing, public testing::WithParamInterface<int> {};

TEST_P(EachSoundBackEnd, PlaysTheCartridgesTone) {
    // Bytes in a second of sound: 44100 frames of two channels with two bytes each.
    constexpr size_t kSecond = 44100 * 4;
    const Path output = program.folder / "sound.raw";
    const Path openAlSettings = program.folder.write(
        "openal.conf", "frequency=44100\nchannels=stereo\nsample-type=int16\n[wave]\nfile=" + output.string());
    // Both back ends are told to write to the same file, so the rest of the test needn't know
    // which one is running.
    play("audioAPI=" + std::to_string(GetParam()), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output.string(),
                                                    "ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + openAlSettings.string()});
    ASSERT_TRUE(lampsBecome(0));
    // Rounded down to a whole frame of four bytes, 10 to 8 for example, or the samples would be
    // read out of step. Counting from here leaves out what was written before the game's picture
    // was up.
    const size_t start = program.folder.read(output).size() / 4 * 4;
    ASSERT_TRUE(waitUntil([&] { return program.folder.read(output).size() > start + 2 * kSecond; }));
    exitByKey();

    // The strongest line of the spectrum, whose lines lie eleven hertz apart.
    const std::string peak = runCommand(formatText("tail -c +%zu %s | sox -t s16 -r 44100 -c 2 - -n remix 1 stat -freq "
                                                   "2>&1 | grep '^[0-9]' | sort -g -k2 | tail -n 1",
                                                   start + 1, shellQuoted(output)))
                                 .output;
    // atof reads the frequency at the start of the line and stops at the space before the
    // strength. The tolerance is one line of the spectrum; no output at all reads as 0 and fails.
    EXPECT_NEAR(std::atof(peak.c_str()), 440, 11) << peak;
}

INSTANTIATE_TEST_SUITE_P(Playing, EachSoundBackEnd, testing::Values(0, 1));

}  // namespace
