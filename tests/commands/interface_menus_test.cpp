// The Input, User Interface and Link menus, and the link dialogs.
#include "commands/command_fixture.h"
#include "common/joypad.h"
#include "dialogs/controls.h"
#include "dialogs/link/link_options.h"
#include "dialogs/options/lang_select.h"
#include "shell/link/link_play.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using enum Command;
using testing::ElementsAre;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// Tests of menus and dialogs that mostly need no game. Calling start again within a test stands
// for a restart, with the settings kept in the test folder.
class InterfaceMenus : public CommandFixture {
protected:
    // Every test here begins with the program already started and no game open.
    InterfaceMenus() { start(); }

    static std::string menuTitle(int index) {
        return tmb->mainWindow->mainMenu().actions().at(index)->text().toStdString();
    }

    // The search goes through submenus as well. The title must match exactly, including the &
    // before its shortcut letter.
    static bool menuHasTitle(const QString& title) {
        for (const QMenu* menu : tmb->mainWindow->mainMenu().findChildren<QMenu*>())
            if (menu->title() == title)
                return true;
        return false;
    }

    // Types the code into the language dialog, or cancels it.
    void chooseLanguage(const QString& code) {
        // An empty code stands for Cancel. The answer is queued first because the command below
        // opens the dialog.
        onDialog<LangSelect>([code](LangSelect& dialog) {
            if (code.isEmpty())
                return dialog.reject();
            findControl<QLineEdit>(dialog, 1097)->setText(code);
            dialog.accept();
        });
        send(OptionsUserInterfaceLanguageOther);
    }

    // Plays a movie whose first word is 2, which the language's text for it cannot take, and records one that cannot be
    // made.
    std::vector<std::string> errorsOfTwoMovies() {
        folder.write("two.tmv", Bytes{2, 0, 0, 0});
        onFileDialog(folder / "two.tmv");
        send(ToolsPlayMovieStartPlaying);
        // The link points into a directory that does not exist, so creating the file through it
        // fails. The function runs twice in one test and create_symlink throws if the name is
        // taken; is_symlink looks at the link itself, whereas exists would follow it and report
        // nothing there.
        if (!fs::is_symlink(folder / "lost.tmv"))
            fs::create_symlink("nowhere/lost.tmv", folder / "lost.tmv");
        onFileDialog(folder / "lost.tmv");
        send(ToolsRecordMovieStartRecording);
        // The boxes come in the order of the commands: the playing error, then the recording
        // error.
        return takeBoxes();
    }
};

TEST_F(InterfaceMenus, EveryItemOfTheOptionsMenuDoesSomething) {
    const CommandTable table;
    for (const QMenu* menu : tmb->mainWindow->mainMenu().findChildren<QMenu*>())
        if (menu->title() == "&Options")
            for (const QAction* item : menu->findChildren<QAction*>())
                if (const auto command = commandOfItem(*item)) {
                    // Compares two truths: an item lacks an entry in the table exactly when it is
                    // OptionsEmulatorRemoveIntros. Both a missing entry and an unexpected one
                    // fail.
                    EXPECT_EQ(table.find(*command) == nullptr, command == OptionsEmulatorRemoveIntros)
                        << item->text().toStdString();
                }
}

TEST_F(InterfaceMenus, AutofireAndTheDefaultPadAreSwitchedAndShown) {
    send(OptionsJoypadAutofireA);
    EXPECT_EQ(tmb->screenMessageText, "autofire A");
    send(OptionsJoypadAutofireR);
    EXPECT_EQ(tmb->screenMessageText, "autofire R");
    // The same command switches off what it switched on. After A, R, A the mask holds R alone, so
    // clearing one button leaves the other.
    send(OptionsJoypadAutofireA);
    EXPECT_EQ(tmb->screenMessageText, "autofire A disabled");
    EXPECT_EQ(tmb->autofireMask, joypad::R);
    EXPECT_TRUE(isChecked(OptionsJoypadAutofireR) && !isChecked(OptionsJoypadAutofireA));

    send(OptionsJoypadDefault3);
    // The items count from 1 and the setting from 0, so the third pad is stored as 2.
    EXPECT_EQ(tmb->defaultJoypad, 2);
    EXPECT_TRUE(isChecked(OptionsJoypadDefault3) && !isChecked(OptionsJoypadDefault1));
    // Settings are written out here so that the file can be checked while the program runs.
    tmb->writePreferences();
    EXPECT_EQ(storedSetting("joypadDefault"), "2");
}

TEST_F(InterfaceMenus, ALanguageFileChangesMenusAndErrorsButNeverTheirArguments) {
    openGame("key_trail.gba");
    // Marks the warning about playing a movie as already given, so that it does not join the error
    // boxes compared below.
    tmb->moviePlayWarningShown = true;
    chooseLanguage("tst");
    EXPECT_TRUE(isChecked(OptionsUserInterfaceLanguageOther));
    EXPECT_EQ(menuTitle(0), "&Fichier");
    EXPECT_TRUE(menuHasTitle("&Langue"));
    // The first message stays in English because the translated text cannot take the number; the
    // second is translated, with the path left as it is.
    EXPECT_THAT(errorsOfTwoMovies(),
                ElementsAre("Unsupported movie version 2.", "Impossible d'ouvrir " + (folder / "lost.tmv").string()));

    send(OptionsUserInterfaceLanguageEnglish);
    EXPECT_EQ(menuTitle(0), "&File");
    EXPECT_THAT(errorsOfTwoMovies(),
                ElementsAre("Unsupported movie version 2.", "Cannot open file " + (folder / "lost.tmv").string()));

    // Neither a code without a file nor Cancel changes the language.
    chooseLanguage("zz");
    EXPECT_THAT(takeBoxes(), ElementsAre("Failed to load library zz"));
    chooseLanguage("");
    EXPECT_TRUE(isChecked(OptionsUserInterfaceLanguageEnglish));
    EXPECT_EQ(menuTitle(0), "&File");

    // A restart with the language already in the settings must load it without any dialog or box.
    start("language=2\nlanguageName=tst");
    EXPECT_EQ(menuTitle(0), "&Fichier");
    EXPECT_THAT(takeBoxes(), IsEmpty());
}

TEST_F(InterfaceMenus, TheLinkLogOpensForEachInstanceAndStartUpStopsWhenItCannot) {
    EXPECT_FALSE(isChecked(OptionsLinkLog));
    send(OptionsLinkLog);
    EXPECT_TRUE(isChecked(OptionsLinkLog));
    EXPECT_EQ(asText(folder.read("tmblog1.txt")), "----- Log opened -----\n");
    send(OptionsLinkLog);
    // The log is closed and opened again: the second heading follows the first, so opening appends
    // and does not empty the file.
    send(OptionsLinkLog);
    EXPECT_EQ(asText(folder.read("tmblog1.txt")), "----- Log opened -----\n----- Log opened -----\n");

    send(OptionsLinkLog);
    fs::remove(folder / "tmblog1.txt");
    // A directory in the log's place makes opening it fail. The log was switched off first, so the
    // next command tries to open it anew.
    fs::create_directory(folder / "tmblog1.txt");
    send(OptionsLinkLog);
    EXPECT_THAT(takeBoxes(), ElementsAre("Cannot open file tmblog1.txt"));
    EXPECT_FALSE(isChecked(OptionsLinkLog));

    // The running program is ended before its settings are edited and a second TMB is built on the
    // same folder.
    stop();
    IniFile settings = IniFile::load(folder / "tmb.ini");
    settings.setText("preferences", "Linklog", "1");
    ASSERT_TRUE(settings.save(folder / "tmb.ini"));
    TMB application(folder.path());
    // With the log switched on in the settings but impossible to open, start-up reports it and
    // gives up.
    EXPECT_FALSE(application.InitInstance());
    EXPECT_THAT(takeBoxes(), ElementsAre("Cannot open file tmblog1.txt"));
}

TEST_F(InterfaceMenus, TheWirelessAdapterWarnsWhenItIsSwitchedOn) {
    send(OptionsLinkWirelessAdapter);
    EXPECT_THAT(takeBoxes(), ElementsAre(testing::StartsWith("Please note this is the first version\nof RFU")));
    // The second choice of the adapter and the choice of the plain link bring no warning, so the
    // box belongs to switching the adapter on.
    send(OptionsLinkWirelessAdapter);
    send(OptionsLinkEnable);
    EXPECT_THAT(takeBoxes(), IsEmpty());
    EXPECT_TRUE(isChecked(OptionsLinkEnable) && !isChecked(OptionsLinkWirelessAdapter));
    tmb->writePreferences();
    EXPECT_EQ(storedSetting("linkEnabled"), "1");
    EXPECT_EQ(storedSetting("RFU"), "0");
}

TEST_F(InterfaceMenus, TheNetworkPagesAreOnlyForANetwork) {
    LinkOptions dialog(tmb->mainWindow.get());
    auto* const tabs = findControl<QTabWidget>(dialog, 40305);
    dialog.show();
    // Sends one key and returns the page then shown. Plain arrows go to the tab bar and Ctrl+Tab
    // to the tab widget, since each handles its own keys.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(modifiers ? static_cast<QWidget*>(tabs) : tabs->tabBar(), key, modifiers);
        return tabs->currentIndex();
    };
    // Without a network, neither arrow, Ctrl+Tab nor mouse may leave page 0.
    EXPECT_EQ(press(Qt::Key_Right), 0);
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 0) << "a click on Server";

    // Choosing the network stores the setting at once, before the dialog is accepted.
    findControl<QAbstractButton>(dialog, 40308)->click();
    EXPECT_EQ(storedSetting("LAN"), "1");
    EXPECT_EQ(press(Qt::Key_Right), 1);
    EXPECT_EQ(press(Qt::Key_Right), 2);
    // The arrow stops at the last page, while Ctrl+Tab goes round from page 2 to page 0.
    EXPECT_EQ(press(Qt::Key_Right), 2);
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), 0);

    findControl<QAbstractButton>(dialog, 40306)->click();
    EXPECT_FALSE(tabs->isTabEnabled(1) || tabs->isTabEnabled(2));
    auto* const timeout = findControl<QLineEdit>(dialog, 40321);
    timeout->clear();
    // Six digits are typed but the stored value is 12000, so the last zero does not get in.
    QTest::keyClicks(timeout, "120000");
    QTest::keyClick(timeout, Qt::Key_Return);
    QTest::keyClick(timeout, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Enter and Escape are the page's";
    findControl<QAbstractButton>(dialog, 1008)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(storedSetting("LinkTimeout"), "12000");
}

// Chosen once, a network is where the link dialog opens after a restart too.
TEST_F(InterfaceMenus, TheLinkModeIsRememberedAcrossARestart) {
    {
        // This dialog is a local object whose parent is the main window, so its block must end
        // before the program is restarted.
        LinkOptions dialog(tmb->mainWindow.get());
        findControl<QAbstractButton>(dialog, 40308)->click();
    }
    start();
    LinkOptions dialog(tmb->mainWindow.get());
    EXPECT_TRUE(findControl<QAbstractButton>(dialog, 40308)->isChecked());
    EXPECT_TRUE(findControl<QTabWidget>(dialog, 40305)->isTabEnabled(1));
}

TEST_F(InterfaceMenus, AServerIsStartedFromItsPageAndRemembersThePlayers) {
    // Sets the mode directly, so the dialog opens with the network pages available.
    tmb->linkNetworkMode = true;
    linkPort = 0;  // any free one
    {
        LinkOptions dialog(tmb->mainWindow.get());
        findControl<QAbstractButton>(dialog, 40325)->click();
        // Queued before the click that opens it, because the waiting dialog holds that click until
        // it is closed.
        onDialog<QDialog>([](QDialog& wait) {
            EXPECT_EQ(wait.windowTitle(), "Waiting for players");
            EXPECT_THAT(findControl<QLabel>(wait, 1187)->text().toStdString(),
                        testing::StartsWith("Server IP address is: "));
            wait.reject();
        });
        findControl<QAbstractButton>(dialog, 40312)->click();
        // Giving up the wait does not undo the choice: two other players and the server role
        // remain, and the next dialog shows the same button checked.
        EXPECT_EQ(linkOtherPlayers, 2);
        EXPECT_TRUE(linkIsServer);
    }
    LinkOptions again(tmb->mainWindow.get());
    EXPECT_TRUE(findControl<QAbstractButton>(again, 40325)->isChecked());

    // Names under .invalid are reserved never to resolve, so joining fails whatever network the
    // test runs on.
    findControl<QLineEdit>(again, 40313)->setText("no.such.host.invalid");
    findControl<QAbstractButton>(again, 40316)->click();
    // The error number differs between systems, so any number, negative or not, is accepted.
    EXPECT_THAT(takeBoxes(), ElementsAre(testing::MatchesRegex("Error -?[0-9]+ occured.\nPlease try again.")));
    // The port is a global that outlives this test, so later ones need its usual value back.
    linkPort = kLinkPort;
}

}  // namespace
