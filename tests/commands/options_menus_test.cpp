// The Video, Pixel Filter, Audio, Emulator and Gameboy menus.
#include "commands/command_fixture.h"
#include "common/picture_file.h"
#include "common/sound_settings.h"
#include "dialogs/controls.h"
#include "dialogs/options/display_mode_dialogs.h"
#include "gb/video/picture.h"
#include "gba/save/flash.h"
#include "gba/video/video.h"
#include "shell/audio/sound_output.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using enum Command;

namespace {

// Consecutive choices of one setting, or the states of one switch, with what each stores.
struct StoredChoices {
    const char* key;
    // The order matters, because a switch builds on the state left by the entries before it. In
    // soundEnable, 40025 to 40028 add the bits 1, 2, 4 and 8 up to 0xF; later a second 40026 takes
    // 2 away, from 0x30F to 0x30D, and 40024 brings it back.
    std::vector<std::pair<int, int>> commandAndValue;
};

// clang-format off
const StoredChoices kStoredChoices[] = {
    {"video", {{40010, 0}, {40012, 2}, {40013, 3}, {40011, 1}}},
    {"ddrawEmulationOnly", {{40070, 1}}}, {"ddrawUseVideoMemory", {{40071, 0}}},
    {"d3dFilter", {{40234, 1}, {40233, 0}}}, {"glFilter", {{40238, 1}, {40237, 0}}},
    {"glType", {{40239, 0}, {40240, 1}, {40337, 2}}},
    {"GLSLShaders", {{40352, 1}}}, {"vsync", {{40009, 1}}}, {"tripleBuffering", {{40192, 1}}},
    {"stretch", {{40089, 1}}}, {"disableStatus", {{40102, 1}}}, {"disableSfx", {{40033, 1}}},
    {"autoFrameSkip", {{40194, 1}}},
    {"frameSkip", {{40003, 0}, {40004, 1}, {40008, 5}, {40165, 6}, {40168, 9}}},
    {"synchronize", {{40017, 1}, {40017, 0}}},
    {"throttle", {{40216, 0}, {40220, 25}, {40217, 50}, {40222, 100}, {40218, 150}, {40219, 200}}},
    {"filter", {{40078, 0}, {40161, 1}, {40121, 2}, {40083, 3}, {40223, 4}, {40186, 6}, {40187, 7}, {40160, 8},
                {40079, 9}, {40081, 10}, {40082, 11}, {40275, 12}, {40274, 13}, {40287, 14}, {40290, 15},
                {40288, 16}, {40291, 17}}},
    {"ifbType", {{40188, 0}, {40189, 1}, {40190, 2}}}, {"disableMMX", {{40093, 1}}},
    {"audioAPI", {{40346, 0}, {40347, 1}}},
    {"soundVolume", {{40182, 0}, {40183, 1}, {40184, 2}, {40185, 3}, {40271, 4}, {40270, 5}}},
    {"soundQuality", {{40069, 1}, {40068, 2}, {40067, 4}}},
    {"soundInterpolation", {{40294, 0}, {40295, 1}}},
    {"soundEnable", {{40023, 0}, {40025, 0x1}, {40026, 0x3}, {40027, 0x7}, {40028, 0xF}, {40020, 0x10F},
                     {40021, 0x30F}, {40026, 0x30D}, {40024, 0x30F}, {40020, 0x20F}}},
    {"soundOff", {{40022, 1}}}, {"soundEcho", {{40148, 1}}},
    {"soundLowPass", {{40149, 1}}}, {"soundReverse", {{40150, 1}}},
    {"priority", {{40072, 0}, {40073, 1}, {40075, 3}, {40074, 2}}},
    {"autoIPS", {{40176, 0}}}, {"pauseWhenInactive", {{40124, 1}, {40124, 0}}}, {"agbPrint", {{40247, 1}}},
    {"rtcEnabled", {{40248, 1}}}, {"autoHideMenu", {{40255, 1}}}, {"skipBios", {{40259, 1}}},
    {"showSpeed", {{40195, 0}, {40196, 1}, {40197, 2}}}, {"showSpeedTransparent", {{40198, 0}}},
    {"saveType", {{40169, 0}, {40170, 1}, {40171, 2}, {40172, 3}, {40173, 4}, {40264, 5}}},
    {"flashSize", {{40174, 0x10000}, {40175, 0x20000}}}, {"captureFormat", {{40140, 0}, {40141, 1}}},
    {"borderOn", {{40034, 1}}}, {"gbPrinter", {{40108, 1}}}, {"borderAutomatic", {{40256, 1}}},
    {"emulatorType", {{40057, 0}, {40058, 1}, {40060, 2}, {40062, 3}, {40059, 4}, {40249, 5}}},
    {"colorOption", {{40063, 0}, {40064, 1}}},
};
// clang-format on

class OptionsMenus : public CommandFixture {
protected:
    OptionsMenus() { start(); }

    // Keyed by command, so one that is listed twice, such as 40017, has one mark: its present one.
    static std::map<int, bool> checkMarks() {
        const CommandTable table;
        std::map<int, bool> marks;
        for (const StoredChoices& setting : kStoredChoices)
            for (const auto& [command, value] : setting.commandAndValue)
                marks[command] = table.isChecked(static_cast<Command>(command));
        return marks;
    }

    // Also lets the question about a new mode come.
    static void sendAndSettle(Command command) {
        send(command);
        // Delivers the events posted to the main window now, so that a question about the mode
        // opens and is answered before the caller looks at the result.
        QCoreApplication::sendPostedEvents(tmb->mainWindow.get());
    }

    // Prepares the answer for a mode dialog that the next command opens. A line that is not in the
    // list leaves nothing selected and OK disabled, and the dialog is then cancelled.
    void chooseCustomMode(const QString& line) {
        onDialog<VideoModeSelect>([line](VideoModeSelect& dialog) {
            auto* const modes = findControl<QListWidget>(dialog, 1240);
            QPushButton* const ok = okButtonOf(dialog.findChild<QDialogButtonBox*>());
            EXPECT_FALSE(ok->isEnabled());
            modes->setCurrentItem(modes->findItems(line, Qt::MatchExactly).value(0));
            ok->isEnabled() ? ok->click() : dialog.reject();
        });
    }

    // Cuts the Game Boy's screen out of the frame, leaving any border aside. A frame pixel has
    // four bytes, of which three are copied. Width and offsets are asked for at each call, so
    // pictures taken with and without the border can be compared.
    static RgbPicture gbScreen() {
        RgbPicture screen(dmg::kScreenWidth, dmg::kScreenHeight);
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                std::copy_n(frameLine(dmgFrameWidth(), dmgFrameOffsetY() + y) + 4 * (dmgFrameOffsetX() + x), 3,
                            screen.pixel(x, y));
        return screen;
    }
};

TEST_F(OptionsMenus, EachItemStoresItsValueAndKeepsItsMarkOverARestart) {
    for (const StoredChoices& setting : kStoredChoices)
        for (const auto& [command, value] : setting.commandAndValue) {
            send(static_cast<Command>(command));
            // Preferences are written after each command, so a wrong value is traced to the
            // command that stored it.
            tmb->writePreferences();
            EXPECT_EQ(storedSetting(setting.key), std::to_string(value)) << setting.key << ", command " << command;
        }

    const auto before = checkMarks();
    // Guards against a comparison of marks that are all alike. The last filter and frame skip
    // chosen are marked, the first filter is not, and 40020 was switched off by its second use.
    EXPECT_TRUE(before.at(40291) && before.at(40168) && before.at(40108) && !before.at(40078) && !before.at(40020));
    start();
    EXPECT_EQ(checkMarks(), before);
}

TEST_F(OptionsMenus, EveryItemOfTheFiveMenusDoesSomething) {
    const CommandTable table;
    for (const QMenu* menu : tmb->mainWindow->mainMenu().findChildren<QMenu*>())
        if (QStringList{"&Video", "&Pixel Filter", "&Audio", "&Emulator", "&Gameboy"}.contains(menu->title()))
            for (const QAction* item : menu->actions() + menu->findChildren<QAction*>())
                if (const auto command = commandOfItem(*item)) {
                    // OptionsEmulatorRemoveIntros must be the one command here without an entry in
                    // the table. The test fails both when another command lacks one and when this
                    // one gains one.
                    EXPECT_EQ(table.find(*command) == nullptr, command == OptionsEmulatorRemoveIntros)
                        << item->text().toStdString();
                }
}

TEST_F(OptionsMenus, AFullScreenModeStaysOnlyWhenItIsConfirmedInTenSeconds) {
    onDialog<ModeConfirm>([](ModeConfirm& dialog) { dialog.accept(); });
    sendAndSettle(OptionsVideo640x480);
    EXPECT_EQ(tmb->videoMode, VideoMode::Full640x480);
    EXPECT_TRUE(isEnabled(ToolsCustomize));

    onDialog<ModeConfirm>([](ModeConfirm& dialog) {
        // While the question is open, other dialogs cannot be opened from the menus.
        EXPECT_FALSE(isEnabled(ToolsCustomize) || isEnabled(OptionsJoypadConfigure1));
        for (int left = 10; left > 0; --left) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(findControl<QLabel>(dialog, 1247)->text().toInt(), left);
            // Fires the timer by hand, so ten seconds pass without waiting. The label counts from
            // 10 down to 1, and the tenth tick closes the dialog.
            QMetaObject::invokeMethod(dialog.findChild<QTimer*>(), "timeout");
        }
        EXPECT_FALSE(dialog.isVisible());
        dialog.reject();
    });
    sendAndSettle(OptionsVideo320x240);
    // Without a confirmation the program goes to the window of double size, not back to the
    // 640x480 mode accepted before.
    EXPECT_EQ(tmb->videoMode, VideoMode::Window2x);
}

TEST_F(OptionsMenus, TheCustomModeStartsTheDisplayAgainOnlyWhenItDiffers) {
    // Nothing can be selected, so this is a cancel and the screen mode must not change.
    chooseCustomMode("no such line");
    sendAndSettle(OptionsVideoFullscreen);
    EXPECT_FALSE(tmb->fullScreen());

    chooseCustomMode(" 512x 384x32");
    onDialog<ModeConfirm>([](ModeConfirm& dialog) { dialog.accept(); });
    sendAndSettle(OptionsVideoFullscreen);
    EXPECT_TRUE(isChecked(OptionsVideoFullscreen));
    EXPECT_EQ(storedSetting("fsWidth") + 'x' + storedSetting("fsHeight"), "512x384");
    EXPECT_EQ(storedSetting("defaultVideoDriver"), "1");

    // A QPointer becomes null when its widget is destroyed, which shows whether choosing the same
    // mode again has rebuilt the display.
    const QPointer display = tmb->activeDisplay->widget();
    chooseCustomMode(" 512x 384x32");
    sendAndSettle(OptionsVideoFullscreen);
    EXPECT_FALSE(display.isNull());

    // The 240x160 picture is enlarged by whole steps: twice fits into 512x384, three times would
    // be 720 wide. Stretching then fills the whole mode.
    EXPECT_EQ(tmb->destinationRect.size(), QSize(480, 320));
    send(OptionsVideoFullscreenStretch);
    EXPECT_EQ(tmb->destinationRect.size(), QSize(512, 384));
}

TEST_F(OptionsMenus, TheDriverDialogTellsTheFirstDriverFromACancel) {
    // The same screen twice gives a list of two lines even on a machine with one monitor.
    const QList<QScreen*> drivers(2, QGuiApplication::primaryScreen());
    // QDialog's usual result for a cancel is 0, which is also the first line's number, so a cancel
    // has to come back as -1.
    for (const int line : {0, 1, -1}) {
        onDialog<QDialog>([line](QDialog& dialog) {
            findControl<QListWidget>(dialog, 1241)->setCurrentRow(line);
            // Both branches of the conditional need one type, hence the cast: close() returns a
            // bool and accept() nothing.
            line < 0 ? void(dialog.close()) : dialog.accept();
        });
        EXPECT_EQ(VideoDriverSelect(nullptr, drivers).exec(), line);
    }
}

TEST(DisplayModes, FitTheMonitorAndTheModeCode) {
    // The code packs 32 bits of depth, the width and the height: 32 << 24 is 0x20000000, 1024 <<
    // 12 is 0x400000 and 768 is 0x300.
    EXPECT_EQ(displayModesFor({1024, 768}).back().code(), 0x20400300);
    EXPECT_EQ(displayModesFor({700, 450}).size(), 5u);  // 320 x 240 to 640 x 400, and its own
    // The width has twelve bits in the code, at most 4095, so 5120 would spill into the depth and
    // the monitor's own size is not offered.
    EXPECT_EQ(displayModesFor({5120, 2880}).back().width, 3840);
}

TEST_F(OptionsMenus, FrameSkipBelongsToTheLoadedSystemAndGivesWayToAutomaticSkip) {
    // With no game loaded the choice goes to the Advance's setting. The 2 chosen after a Game Boy
    // game is opened goes to the other setting and leaves this 4 alone.
    send(OptionsFrameSkip4);
    openGame("boot_counter.gb");
    send(OptionsFrameSkip2);
    EXPECT_EQ(std::tuple(tmb->frameSkipSetting, tmb->gbFrameSkipSetting, hostFrameSkip), std::tuple(4, 2, 2));

    send(OptionsThrottle050);
    send(OptionsFrameSkipAutomatic);
    // Automatic skip clears the throttle and the Advance's frame skip as well as the skip in
    // force. The Game Boy's own 2 is kept and returns when automatic skip is switched off.
    EXPECT_EQ(std::tuple(tmb->frameSkipSetting, tmb->throttlePercent, hostFrameSkip), std::tuple(0, 0, 0));
    send(OptionsFrameSkipAutomatic);
    EXPECT_EQ(hostFrameSkip, 2);

    send(OptionsFrameSkipAutomatic);
    // The rule works both ways: a throttle ends automatic skip, and synchronizing to the sound
    // then ends the throttle.
    send(OptionsThrottle200);
    EXPECT_FALSE(isChecked(OptionsFrameSkipAutomatic));
    send(OptionsSoundSynchronize);
    EXPECT_TRUE(isChecked(OptionsThrottleNone));
}

TEST_F(OptionsMenus, ItemsOfOneMachineAreDisabledWithTheOther) {
    const Command advanceOnly[] = {OptionsVideoLayersBg1,    OptionsVideoLayersWIN1,      OptionsVideoLayersOBJWIN,
                                   OptionsSoundDirectSoundB, OptionsSoundInterpolationOn, OptionsEmulatorGameOverrides};
    const Command both[] = {OptionsVideoLayersBg0, OptionsVideoLayersOBJ, OptionsVideoLayersWIN0, OptionsSoundChannel4};
    for (const bool advance : {true, false}) {
        openGame(advance ? "keepsake.gba" : "boot_counter.gb");
        for (const Command command : advanceOnly)
            EXPECT_EQ(isEnabled(command), advance);
        EXPECT_TRUE(std::ranges::all_of(both, isEnabled));
        // The one item here that goes the other way: it is enabled with the Game Boy game and
        // disabled with the Advance game.
        EXPECT_NE(isEnabled(OptionsEmulatorGenericflashcard), advance);
    }
}

TEST_F(OptionsMenus, LayersAndTheFlashSizeActOnTheRunningGame) {
    openGame("keepsake.gba");
    runFrames(60);
    send(OptionsVideoLayersBg2);
    // Background 2 has bit 8 + 2, which is 0x400. Sending the command again must bring the layer
    // back.
    EXPECT_EQ(gbaActiveLayers & 0x400, 0u);
    EXPECT_FALSE(isChecked(OptionsVideoLayersBg2));
    send(OptionsVideoLayersBg2);
    EXPECT_EQ(gbaActiveLayers & 0x400, 0x400u);

    // Growing to 128K copies the first 64K into the second, so the byte at 0x1234 turns up again
    // at 0x1234 + 0x10000 = 0x11234. The chip's identifiers change along with the size.
    gbaFlashMemory[0x1234] = 0x5A;
    send(OptionsEmulatorSaveFlash128K);
    EXPECT_EQ(std::tuple(gbaFlashMemory[0x11234], gbaFlashMakerId, gbaFlashChipId), std::tuple(0x5A, 0x62, 0x13));
}

TEST_F(OptionsMenus, SoundThatIsOffStaysOffUntilItIsSwitchedOn) {
    openGame("keepsake.gba");
    runFrames(10);
    const ISound* const first = tmb->activeSound.get();
    send(OptionsSoundDirectSound);
    // Choosing the driver already in use must keep the running sound object and not pause it.
    EXPECT_TRUE(tmb->activeSound.get() == first && !soundOutputPaused);

    send(OptionsSoundOff);
    // These choices would otherwise open an output, and while sound is off they may only be
    // remembered.
    for (const Command command : {OptionsSoundOpenAL, OptionsSoundSoftwareMixing, OptionsSound11Khz}) {
        send(command);
        runFrames(3);
        EXPECT_EQ(tmb->activeSound, nullptr);
    }

    for (const Command command : {OptionsSoundOn, OptionsSoundDirectSound, OptionsSoundSoftwareMixing}) {
        send(command);
        // A newly opened output waits paused until running frames have brought it some sound.
        EXPECT_TRUE(tmb->activeSound && soundOutputPaused);
        runFrames(10);
        EXPECT_FALSE(soundOutputPaused);
    }
    // The 11 kHz chosen while sound was off is now in force. In whole numbers, 11025 / 60 is 183,
    // and times 4 that makes 732 bytes.
    EXPECT_EQ(soundOutputBytes, 11025 / 60 * 4);

    // The flag is set directly, without a real recording. While it is on, commands that would
    // close or change the output are disabled.
    tmb->wavRecordingOn = true;
    for (const Command command :
         {OptionsSoundOn, OptionsSoundOff, OptionsSoundOpenAL, OptionsSoundOpenALConfiguration, OptionsSound44Khz})
        EXPECT_FALSE(isEnabled(command));
    tmb->wavRecordingOn = false;
}

TEST_F(OptionsMenus, ABiosFileMustBeChosenBeforeItCanBeUsed) {
    send(OptionsEmulatorUseBIOS);
    // No file has been named yet, so the command must leave the switch off.
    EXPECT_FALSE(tmb->useBiosFile);

    // The contents are not examined when the file is chosen, so any text will do here.
    onFileDialog(folder.write("firmware.bin", "untested until a game opens"));
    send(OptionsEmulatorSelectBIOS);
    send(OptionsEmulatorUseBIOS);
    start();
    EXPECT_TRUE(isChecked(OptionsEmulatorUseBIOS));
    EXPECT_EQ(tmb->biosFileName, folder / "firmware.bin");
}

TEST_F(OptionsMenus, TheBorderComesAndGoesAroundAPausedPicture) {
    openGame("carnival.gb");
    runFrames(60);
    // While paused the game draws no new frame, so the border has to be added and removed around
    // the picture already there.
    send(FilePause);
    const RgbPicture screen = gbScreen();
    // A blank screen would make the comparisons below pass without proving anything.
    ASSERT_NE(screen, RgbPicture(screen.width, screen.height));

    // The first command switches the border on and the second switches it off. At three times the
    // size, the picture is 768x672 and then 480x432.
    for (const QSize size : {QSize(256, 224), QSize(160, 144)}) {
        send(OptionsGameboyBorder);
        EXPECT_EQ(tmb->destinationRect.size(), size * 3);
        EXPECT_TRUE(gbScreen() == screen);
    }
}

}  // namespace
