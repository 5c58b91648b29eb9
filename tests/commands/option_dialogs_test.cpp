// The dialogs of the Options menus, opened by their commands.
#include "commands/command_fixture.h"
#include "common/text.h"
#include "dialogs/color_button.h"
#include "dialogs/controls.h"
#include "dialogs/options/lang_select.h"
#include "dialogs/options/select_plugin.h"
#include "gb/model.h"
#include "gb/video/palette.h"
#include "gba/memory.h"
#include "platform/paths.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

using enum Command;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

void click(QDialog& dialog, int button) {
    findControl<QAbstractButton>(dialog, button)->click();
}

void type(QDialog& dialog, int edit, const QString& text) {
    findControl<QLineEdit>(dialog, edit)->setText(text);
}

void pick(QDialog& dialog, int combo, const QString& text) {
    auto* const box = findControl<QComboBox>(dialog, combo);
    box->setCurrentText(text);
    // Qt sends activated for a user's choice and not for one made by code, so it is sent by hand
    // for whatever listens to it.
    emit box->activated(box->currentIndex());
}

QString picked(QDialog& dialog, int combo) {
    return findControl<QComboBox>(dialog, combo)->currentText();
}

class OptionDialogs : public CommandFixture {
protected:
    OptionDialogs() { start(); }

    // Gives whether OK closed the dialog; one that stays open is cancelled.
    bool confirm(Command command, const std::function<void(QDialog&)>& fill) {
        bool closed = false;
        onDialog<QDialog>([&](QDialog& dialog) {
            fill(dialog);
            okButtonOf(dialog.findChild<QDialogButtonBox*>())->click();
            // A refused dialog is still visible after the click. It must be ended here, and its
            // refusal is remembered for the caller.
            if (!(closed = !dialog.isVisible()))
                dialog.reject();
        });
        send(command);
        return closed;
    }

    void cancel(Command command, const std::function<void(QDialog&)>& fill) {
        // Ends the dialog as its window's close button would, without OK, so what fill typed
        // should be dropped.
        onDialog<QDialog>([&](QDialog& dialog) {
            fill(dialog);
            dialog.close();
        });
        send(command);
    }

    void openGameWithCode(std::string_view code) {
        openGame("keepsake.gba");
        // A cartridge's four-character game code stands at 0xAC of its header. It is written after
        // loading, which fills this memory, and it names the game's section in the overrides file.
        std::ranges::copy(code, gbaRomRegion + 0xAC);
    }

    std::string overrides() const { return std::string(asText(folder.read("tmb-over.ini"))); }
};

TEST_F(OptionDialogs, NumbersOutOfRangeAreRefusedAndChangeNothing) {
    struct Case {
        const char* typed;
        int settingAfter;
        // Null means that the number is accepted and the dialog closes; otherwise this is a part
        // of the message expected.
        const char* complaint = nullptr;
    };
    // The rows run in order on one running program, so a refused row expects the value left by the
    // row before: "4" and "1001" both leave the throttle at 1000. The setting is passed as a
    // function so that it is read afresh after each row.
    const auto check = [&](Command command, int edit, auto setting, std::initializer_list<Case> cases) {
        for (const Case& row : cases) {
            SCOPED_TRACE(row.typed);
            EXPECT_EQ(confirm(command, [&](QDialog& dialog) { type(dialog, edit, row.typed); }), !row.complaint);
            if (row.complaint) {
                EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr(row.complaint)));
            }
            EXPECT_EQ(setting(), row.settingAfter);
        }
    };
    check(OptionsThrottleOther, 1242, [] { return tmb->throttlePercent; },
          {{"1000", 1000}, {"4", 1000, "between 5"}, {"1001", 1000, "between 5"}, {"7x", 1000, "integer"}, {"5", 5}});
    // Text that is no number counts as 0 here, while the throttle refuses it.
    check(OptionsEmulatorRewindInterval, 1248, [] { return tmb->rewindRing.intervalSeconds(); },
          {{"600", 600}, {"601", 600, "between 0"}, {"-1", 600, "between 0"}, {"abc", 0}, {"1", 1}});
    // This dialog refuses nothing. It reads the leading digits, so "2x" gives 2, raises a negative
    // number to 0 and holds a huge one at INT_MAX.
    check(OptionsVideoFullscreenMaxScale, 1041, [] { return tmb->fullScreenMaxScale; },
          {{"3", 3}, {"-2", 0}, {"2x", 2}, {"x", 0}, {"99999999999999999999", INT_MAX}});

    EXPECT_TRUE(isChecked(OptionsThrottleOther) && !isChecked(OptionsThrottleNone));
    EXPECT_EQ(storedSetting("rewindTimer"), "1");
}

TEST_F(OptionDialogs, FoldersAreStoredAndCreatedAndResetActsAtOnce) {
    start("romdir=/games/\nbatteryDir=/old");
    cancel(OptionsEmulatorDirectories, [](QDialog& dialog) {
        // The slash at the end of the stored folder is dropped for display.
        EXPECT_EQ(findControl<QLineEdit>(dialog, 1022)->text(), "/games");
        // These two buttons take effect although the dialog is then cancelled: romdir and
        // batteryDir were set at the start and are missing afterwards. The text typed next is
        // dropped with the dialog, so captureDir stays missing.
        click(dialog, 1028);
        click(dialog, 1030);
        type(dialog, 1025, "./never");
    });
    for (const char* key : {"romdir", "batteryDir", "captureDir"})
        EXPECT_EQ(storedSetting(key), "(missing)");

    // A plain file with this name makes it impossible to create a folder below it. The failure is
    // reported, but it does not keep the other folder from being stored and created.
    folder.write("file", "in the way");
    confirm(OptionsEmulatorDirectories, [](QDialog& dialog) {
        type(dialog, 1023, "./file/below");
        // Stored just as typed, while the backslashes still separate folders when saves/deep is
        // created.
        type(dialog, 1024, ".\\saves\\deep");
    });
    EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr(folder / "file/below")));
    EXPECT_EQ(storedSetting("saveDir"), ".\\saves\\deep");
    EXPECT_TRUE(fs::is_directory(folder / "saves/deep"));
}

TEST_F(OptionDialogs, OverridesChangeOnlyTheGamesOwnSection) {
    folder.write("tmb-over.ini", "[ELSE]\nsaveType=1\n[MINE]\nsaveType=7\nrtcEnabled=0\n");
    openGameWithCode("MINE");
    confirm(OptionsEmulatorGameOverrides, [](QDialog& dialog) {
        // The saveType of 7 in the file matches no choice and shows as Default, and rtcEnabled=0
        // shows as Disabled. Joining the two texts checks both at once.
        EXPECT_EQ(picked(dialog, 1256) + picked(dialog, 1255), "DefaultDisabled");
        pick(dialog, 1257, "128K");
        type(dialog, 1258, "two\n[lines]");
    });
    // OK drops the unknown saveType and keeps rtcEnabled. The line break in the comment becomes a
    // space, so "[lines]" cannot begin a section, and 128K is written as 0x20000, which is 131072
    // bytes.
    EXPECT_EQ(overrides(), "[ELSE]\nsaveType=1\n[MINE]\nrtcEnabled=0\ncomment=two [lines]\nflashSize=0x20000\n");

    confirm(OptionsEmulatorGameOverrides, [](QDialog& dialog) {
        EXPECT_EQ(picked(dialog, 1257), "128K");
        // This button takes out the game's whole section, header included, and leaves the other
        // section as it was.
        click(dialog, 3);
    });
    EXPECT_EQ(overrides(), "[ELSE]\nsaveType=1\n");
}

TEST_F(OptionDialogs, OverridesThatCannotBeStoredAreNotTakenForStored) {
    const auto chooseSram = [](QDialog& dialog) { pick(dialog, 1256, "SRAM"); };
    // These four characters would end the section's header early and begin another, so nothing is
    // written and the dialog stays open.
    openGameWithCode("A]\n[");
    EXPECT_FALSE(confirm(OptionsEmulatorGameOverrides, chooseSram));
    EXPECT_FALSE(fs::exists(folder / "tmb-over.ini"));

    // A folder with the file's name makes writing fail, which must be reported and must keep the
    // dialog open.
    fs::create_directory(folder / "tmb-over.ini");
    openGameWithCode("MINE");
    EXPECT_FALSE(confirm(OptionsEmulatorGameOverrides, chooseSram));
    EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("tmb-over.ini")));
}

TEST_F(OptionDialogs, OnlyTheCheckedTypesAreAssociated) {
    // With no type checked, OK succeeds without creating anything.
    EXPECT_TRUE(confirm(OptionsEmulatorAssociate, [](QDialog&) {}));
    EXPECT_FALSE(fs::exists(userDataFolder() / "applications"));

    EXPECT_TRUE(confirm(OptionsEmulatorAssociate, [](QDialog& dialog) { click(dialog, 1079); }));
    EXPECT_EQ(runCommand("grep -v '^#' " + shellQuoted(userDataFolder() / "mime/globs2")).output,
              "80:application/x-tamberlin-binary:*.sgb\n");
    // The first half of this test needs this folder to be absent.
    fs::remove_all(userDataFolder() / "applications");
}

TEST_F(OptionDialogs, MonoColoursChangeOneSetAndReachOnlyAMonoGame) {
    // One set of eight colours, red in the lowest five bits. The entry at index 1 is the edited
    // one: 255, 128 and 7 lose their low three bits to give 31, 16 and 0, and 31 + 16 * 32 is
    // 0x021F. The entry at index 5 keeps the 0x7E10 that both had in Blue Sea.
    const std::array<u16, 8> edited{0x6200, 0x021F, 0x7C10, 0x5000, 0x6200, 0x7E10, 0x7C10, 0x5000};
    openGame("boot_counter.gb");
    confirm(OptionsGameboyColors, [this](QDialog& dialog) {
        click(dialog, 1192);
        pick(dialog, 1251, "Hot Desert");
        click(dialog, 1193);
        pick(dialog, 1251, "Blue Sea");
        onDialog<QColorDialog>([](QColorDialog& picker) {
            // This is 0x7E10 widened to eight bits a channel: 16, 16 and 31 times 8.
            EXPECT_EQ(picker.currentColor(), QColor(128, 128, 248));
            picker.setCurrentColor({255, 128, 7});
            picker.accept();
        });
        click(dialog, 1179);
        // Back in the first set, which must still hold Hot Desert and not the edit just made to
        // the other. It is then reset, and the dialog is left on the edited set, which becomes the
        // chosen slot.
        click(dialog, 1192);
        EXPECT_EQ(findControl<ColorButton>(dialog, 1185)->color(), 0x021F);
        click(dialog, 1165);
        click(dialog, 1193);
    });
    EXPECT_TRUE(std::ranges::equal(std::span(dmgPalette).first(8), edited));

    start();
    EXPECT_EQ(dmgMonoPaletteSlot, 2);
    // Three sets of eight are stored. The first two are plain greys, one of them through the
    // reset, and the last is the edited one.
    EXPECT_TRUE(std::ranges::equal(std::span(dmgMonoPalettes).first(16), dmg::repeatedGreys<16>()));
    EXPECT_TRUE(std::ranges::equal(std::span(dmgMonoPalettes).last(8), edited));

    openGame("carnival.gb");
    runFrames(30);
    // The check below means something only when the game brings its own colours.
    ASSERT_TRUE(dmgColourMode);
    const auto gamesOwn = dmgPalette;
    confirm(OptionsGameboyColors, [](QDialog& dialog) { click(dialog, 1165); });
    EXPECT_EQ(dmgPalette, gamesOwn);
}

TEST_F(OptionDialogs, OpenAlShowsItsDelayAndOpensNothingWhileSoundIsOff) {
    start("soundOff=1\naudioAPI=1");
    confirm(OptionsSoundOpenALConfiguration, [](QDialog& dialog) {
        EXPECT_EQ(picked(dialog, 1269), "Generic Software");
        // A frame lasts a sixtieth of a second, so 5 frames take 5 * 1000 / 60 = 83.33 ms.
        EXPECT_EQ(findControl<QLabel>(dialog, 1271)->text(), "5 frames = 83.33 ms");
        findControl<QSlider>(dialog, 1270)->setValue(11);
        EXPECT_EQ(findControl<QLabel>(dialog, 1271)->text(), "10 frames = 166.67 ms");
        findControl<QComboBox>(dialog, 1269)->setCurrentIndex(0);
    });
    EXPECT_EQ(tmb->openAlBufferCount, 10);
    // The first line of the list was chosen in place of Generic Software, so a device's real name
    // must be stored.
    EXPECT_THAT(tmb->openAlDevice, testing::Not(testing::AnyOf("", "Generic Software")));
    EXPECT_EQ(tmb->activeSound, nullptr);
}

TEST_F(OptionDialogs, OnlyWorkingPluginsAreListedAndTheyAreChosenByPlace) {
    fs::copy_file(builtFile("test-plugins/lcd_grid.rpi"), folder / "a.rpi");
    fs::copy_file(builtFile("test-plugins/no_output.rpi"), folder / "b.rpi");
    fs::copy_file(builtFile("test-plugins/lcd_grid.rpi"), folder / "d.rpi");
    folder.write("c.rpi", "junk");

    // The name is matched without regard to case, so d.rpi is the current line.
    tmb->renderPluginName = "D.RPI";
    // Accepting an empty list must leave the plugin's name alone, or the next dialog would not
    // come up on d.rpi.
    SelectPlugin(nullptr, folder / "missing").accept();
    SelectPlugin dialog(nullptr, folder.path());
    auto* const names = findControl<QComboBox>(dialog, 40345);
    // Of the four files, b.rpi and c.rpi are left out. The two that remain carry the same title,
    // so a choice can be told by its place alone.
    EXPECT_EQ(std::pair(names->count(), names->currentIndex()), std::pair(2, 1));
    EXPECT_EQ(names->currentText(), "LCD Grid 3x");
    names->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(tmb->renderPluginName, "a.rpi");
}

TEST_F(OptionDialogs, ALanguageCodeIsUpToThreeLetters) {
    tmb->languageCode = "../";
    LangSelect dialog(nullptr);
    const QPushButton* const ok = okButtonOf(dialog.findChild<QDialogButtonBox*>());
    EXPECT_FALSE(ok->isEnabled());
    // The slash, the dot and the digit are dropped as they are typed, and everything after the
    // third letter is ignored: d, e and u remain.
    QTest::keyClicks(findControl<QLineEdit>(dialog, 1097), "d/e.1utsch");
    EXPECT_EQ(dialog.code(), "deu");
    EXPECT_TRUE(ok->isEnabled());
}

}  // namespace
