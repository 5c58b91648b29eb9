// The example skin on the main window.
#include "commands/command_fixture.h"
#include "shell/input/input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWindow>

using enum Command;
using testing::ElementsAre;

namespace {

class Skins : public CommandFixture {
protected:
    // Puts the skin on as a user would, from a plain window at normal size. The file dialog's
    // answer must be queued before the command opens it.
    void wear(const Path& skin = sourceFile("examples/skin/skin.ini")) {
        start("renderMethod=0\nvideo=0");
        onFileDialog(skin);
        send(OptionsUserInterfaceSkinSelect);
    }

    static MainWnd& window() { return *tmb->mainWindow; }
    static QAbstractButton* button(const char* id) { return window().findChild<QAbstractButton*>(id); }

    static void expectSkinned() {
        EXPECT_TRUE(window().isVisible() && window().windowFlags().testFlag(Qt::FramelessWindowHint));
        // The mask leaves out the top left corner, so the window has the skin's outline and is no
        // full rectangle.
        EXPECT_FALSE(window().mainMenu().isVisible() || window().mask().contains(QPoint(0, 0)));
        EXPECT_EQ(window().size(), QSize(800, 440));
        EXPECT_EQ(window().pictureArea().geometry(), QRect(160, 52, 480, 320));
    }

    static void expectPlain(QSize picture) {
        EXPECT_TRUE(window().isVisible() && window().mainMenu().isVisible() && window().mask().isEmpty());
        // The widget's mask and the native window's are separate states; either one left behind
        // would still cut the window.
        EXPECT_TRUE(window().windowHandle()->mask().isEmpty()) << "the native window keeps the outline";
        EXPECT_FALSE(window().windowFlags().testFlag(Qt::FramelessWindowHint) || button("A"));
        EXPECT_EQ(window().pictureArea().size(), picture);
    }
};

TEST_F(Skins, TheWindowKeepsTheSkinsShapeUntilItIsTakenOff) {
    wear();
    EXPECT_EQ(storedSetting("skinEnabled"), "1");
    expectSkinned();
    openGame("keepsake.gba");
    tmb->applyVideoMode(VideoMode::Window3x);
    // While a skin is on, its own size wins over both the video mode and a direct resize.
    window().resize(100, 100);
    expectSkinned();

    tmb->applyVideoMode(VideoMode::Full640x480);
    // Full screen drops the skin and blocks its command, yet the choice is remembered: the next
    // windowed mode puts it back.
    EXPECT_FALSE(tmb->skin || isEnabled(OptionsUserInterfaceSkinUse));
    tmb->applyVideoMode(VideoMode::Window2x);
    expectSkinned();

    start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));  // a window not yet on the screen takes its size later
    expectSkinned();
    send(OptionsUserInterfaceSkinUse);
    // Twice 240 × 160: the size chosen before the restart applies again once the skin is off.
    expectPlain({480, 320});
}

// The outline is the native window's, which outlives the skin: the window is only hidden while its frame changes.
TEST_F(Skins, NeitherFullScreenNorTheSkinTakenOffKeepsTheOutline) {
    wear();
    openGame("keepsake.gba");
    ASSERT_FALSE(window().windowHandle()->mask().isEmpty());
    tmb->applyVideoMode(VideoMode::Full640x480);
    EXPECT_TRUE(window().windowHandle()->mask().isEmpty());
    EXPECT_TRUE(window().mainMenu().isVisible());

    tmb->applyVideoMode(VideoMode::Window1x);
    // The command is a switch, so without a skin at this point it would put one on.
    ASSERT_TRUE(tmb->skin);
    send(OptionsUserInterfaceSkinUse);
    expectPlain({240, 160});
}

TEST_F(Skins, AFaultySkinIsReportedAndLeavesThePlainWindow) {
    wear();
    // The name holds a sequence with a meaning in format strings; it must reach the message
    // unchanged.
    tmb->skinName = folder.write("bad.ini", "[skin]\nimage=%n\ndraw=0,0,9,9");
    tmb->refreshSkin();
    EXPECT_THAT(takeBoxes(), ElementsAre("Error loading skin bitmap " + (folder / "%n").string()));
    expectPlain({240, 160});
}

TEST_F(Skins, APadButtonIsHeldUntilAnyRelease) {
    wear();
    QTest::mousePress(button("START"), Qt::LeftButton);
    // The skin's buttons act on the default pad only.
    EXPECT_EQ(hostReadPad(1), 0u);
    // Reading must not use up a button that is still held, so a second frame sees it too.
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(hostReadPad(kDefaultPad), joypad::Start);
    // The mouse has left the button by the time it is released; the pad button must not stick.
    QTest::mouseRelease(button("START"), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(hostReadPad(kDefaultPad), 0u);

    QTest::mouseClick(button("A"), Qt::LeftButton, {}, QPoint(1, 1));  // outside its circle
    EXPECT_EQ(hostReadPad(kDefaultPad), 0u);
    // Press and release both come before the pad is read. The press is kept for one reading, so
    // that a quick click is not lost, and is gone at the next.
    QTest::mouseClick(button("A"), Qt::LeftButton);  // between two frames
    EXPECT_EQ(hostReadPad(kDefaultPad), joypad::A);
    EXPECT_EQ(hostReadPad(kDefaultPad), 0u);
}

TEST_F(Skins, MenusOpenBelowTheirButtonsAndAsAContextMenu) {
    wear();
    QTest::mouseClick(button("MENUTOOLS"), Qt::LeftButton);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title(), "&Tools");
    popup->close();

    QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, {});
    QApplication::sendEvent(&window(), &request);
    ASSERT_TRUE(popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    EXPECT_EQ(popup->actions(), window().mainMenu().actions());
    // A request from the keyboard has no useful mouse position, so the menu opens at the picture's
    // centre: x = (160 + 639) / 2 = 399 and y = (52 + 371) / 2 = 211.
    EXPECT_EQ(popup->pos(), window().mapToGlobal(QPoint(399, 211)));
    popup->close();
}

TEST_F(Skins, AButtonMayTakeOffItsOwnSkin) {
    // The whole folder is copied, since the changed skin still needs the images beside it.
    std::filesystem::copy(sourceFile("examples/skin"), folder.path());
    IniFile ini = IniFile::load(folder / "skin.ini");
    ini.setText("button-0", "id", "OptionsUserInterfaceSkinUse");
    wear(folder.write("skin.ini", ini.contents()));
    QTest::mouseClick(button("OptionsUserInterfaceSkinUse"), Qt::LeftButton);
    // The click deletes the very button that is handling it, so part of the work may wait for the
    // event loop and has to run before the check.
    QApplication::processEvents();
    expectPlain({240, 160});
}

// Unmapped and mapped again in one breath, a window can be lost to a window manager that is still placing it.
TEST_F(Skins, TheWindowStaysOnTheScreenWhileTheSkinGoesOnAndOff) {
    // Installed on the application, the filter sees the events of all its objects and counts only
    // the main window's. It returns false so that each event goes on to its receiver.
    struct HideCount : QObject {
        HideCount() { qApp->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override {
            hides += event->type() == QEvent::Hide && watched == tmb->mainWindow.get();
            return false;
        }
        int hides = 0;
    } count;
    start("renderMethod=0\nvideo=0\nskinEnabled=1\nskinName=" + sourceFile("examples/skin/skin.ini").string());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    expectSkinned();
    send(OptionsUserInterfaceSkinUse);
    expectPlain({240, 160});
    // The same command puts the skin back on.
    send(OptionsUserInterfaceSkinUse);
    expectSkinned();
    EXPECT_TRUE(button("A")->isVisible());
    EXPECT_EQ(count.hides, 0);
}

}  // namespace
