// The dialogs in which keys are pressed rather than typed: the pads', the motion sensor's and the shortcut editor.
#include "commands/command_fixture.h"
#include "dialogs/controls.h"
#include "shell/input/input.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using enum Command;
using testing::ElementsAre;

namespace {

// The codes that codes() is expected to give for these keys once a dialog has assigned them. The
// shortcut editor's tests use character codes such as 'W' instead, so the two kinds must not be
// mixed.
constexpr InputCode kEscape = 1, kTab = 15, kQ = 16, kW = 17, kEnter = 28, kZ = 44;

class KeyDialogs : public CommandFixture {
protected:
    KeyDialogs() { start(); }

    // The handler is set before the command is sent, because it has to act on the dialog that the
    // command opens. The caller names the ending, so one act can be run with Cancel first and with
    // OK afterwards.
    void inDialog(Command command, QDialog::DialogCode ending, const std::function<void(QDialog&)>& act) {
        onDialog<QDialog>([&](QDialog& dialog) {
            // tap() sends its keys to the focused widget, so the window must be active before act
            // runs.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 60'000));
            act(dialog);
            // Escape and Return close an ordinary QDialog. This check, made before the dialog is
            // ended on purpose, fails if a key pressed in act has closed it already.
            EXPECT_TRUE(dialog.isVisible());
            ending == QDialog::Accepted ? dialog.accept() : dialog.reject();
        });
        send(command);
    }

    // One poll sees the key down, however short the tap was, and the next sees it up.
    static void tap(QDialog& dialog, Qt::Key key) {
        // The focus is looked up at each tap, so the key goes to wherever the tap before it has
        // moved the focus.
        QTest::keyClick(dialog.focusWidget(), key);
        tmb->activeInput->reportDeviceEvents();
        tmb->activeInput->reportDeviceEvents();
    }

    static void select(QDialog& dialog, int list, const QString& text) {
        auto* const lines = findControl<QListWidget>(dialog, list);
        // A text that is not in the list gives a null item from value(0), and then no line is
        // current.
        lines->setCurrentItem(lines->findItems(text, Qt::MatchExactly).value(0));
    }

    static void click(QDialog& dialog, int button) { findControl<QAbstractButton>(dialog, button)->click(); }

    // Works on the command selected beforehand: the combination is pressed in the capture field,
    // then a button assigns it.
    static void assign(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(findControl<QLineEdit>(dialog, 1166), key, modifiers);
        click(dialog, 1164);
    }

    // Asks the live shortcut table, so it tells what a key does now and not what an open dialog
    // shows.
    static std::optional<Command> commandOf(u8 modifiers, u16 key) {
        return commandForKey(tmb->shortcutTable, {modifiers, key});
    }
};

// The five taps go to five fields in turn: Escape to Up, Return to Down, Tab to Left, Q to Right
// and Z to A. Afterwards the focus waits in field 1005, which is still to be filled.
TEST_F(KeyDialogs, EachPressFillsAFieldAndMovesOnEvenEscapeEnterAndTab) {
    inDialog(OptionsJoypadConfigure2, QDialog::Accepted, [](QDialog& dialog) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Q, Qt::Key_Z})
            tap(dialog, key);
        EXPECT_EQ(findControl<QLineEdit>(dialog, 1004)->text(), "Z");
        EXPECT_EQ(dialog.focusWidget()->objectName(), "1005");
    });

    // Starting again makes the codes below come from the stored settings rather than from what the
    // dialog left in memory.
    start();
    using enum PadKey;
    for (const auto& [key, code] : {std::pair{Up, kEscape}, {Down, kEnter}, {Left, kTab}, {Right, kQ}, {A, kZ}})
        EXPECT_THAT(tmb->activeInput->codes(1, key), ElementsAre(code));
    // B comes next in line, but no tap reached it, so it has no code.
    EXPECT_THAT(tmb->activeInput->codes(1, B), ElementsAre());
}

TEST_F(KeyDialogs, AdditionalKeysJoinOnceAndCancelDropsThem) {
    const auto addKeys = [](QDialog& dialog) {
        click(dialog, 1268);
        auto* const left = findControl<QLineEdit>(dialog, 1002);
        // The second Q must not show up again in the text, nor in the codes checked at the end.
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_W, Qt::Key_Q}) {
            // A press moves the focus on, so without this line W would land in the next field.
            left->setFocus();
            tap(dialog, key);
        }
        EXPECT_EQ(left->text(), "Num 4, Q, W");

        // The Tab that leads into a field is not assigned to it.
        findControl<QAbstractButton>(dialog, 1268)->setFocus();
        // Shift+Tab leads from 1268 back into field 1003. The poll that follows could see this
        // Tab, yet the field must go on showing its old key alone.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        tmb->activeInput->reportDeviceEvents();
        EXPECT_EQ(findControl<QLineEdit>(dialog, 1003)->text(), "Num 6");
    };
    inDialog(OptionsJoypadMotionConfigure, QDialog::Rejected, addKeys);
    // The same presses were made and shown in the dialog, but after Cancel the one code from
    // before is left.
    EXPECT_THAT(tmb->activeInput->codes(MotionKey::Left), ElementsAre(75));
    inDialog(OptionsJoypadMotionConfigure, QDialog::Accepted, addKeys);
    EXPECT_THAT(tmb->activeInput->codes(MotionKey::Left), ElementsAre(75, kQ, kW));
}

TEST_F(KeyDialogs, TheCaptureFieldFollowsTheModifiersUntilAKeyCompletesIt) {
    inDialog(ToolsCustomize, QDialog::Rejected, [](QDialog& dialog) {
        auto* const field = findControl<QLineEdit>(dialog, 1166);
        QTest::keyPress(field, Qt::Key_Control);
        EXPECT_EQ(field->text(), "Ctrl");
        QTest::keyRelease(field, Qt::Key_Control);
        EXPECT_EQ(field->text(), "");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(field->text(), "Ctrl+Alt+A");
        // A modifier pressed after a finished combination begins a new one, so Ctrl+Alt+A gives
        // way to Shift alone.
        QTest::keyPress(field, Qt::Key_Shift);
        EXPECT_EQ(field->text(), "Shift");
        // Shift was never released, but this event carries no modifiers, and the field goes by the
        // event.
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_EQ(field->text(), "ESCAPE");
    });
}

TEST_F(KeyDialogs, ShortcutsChangeOnlyWithOkAndNoKeyGetsTwoCommands) {
    // Locked in the live manager before the editor opens, so that the removal tried at the end of
    // edit is refused.
    tmb->shortcutManager.commands[FileReset].keys.front().locked = true;
    const auto edit = [this](QDialog& dialog) {
        select(dialog, 1162, "FileClose");
        // Ctrl+O already belongs to FileOpen. The label names that owner and the assignment is
        // refused, so after the free Ctrl+W the list of FileClose holds one line and not two.
        assign(dialog, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(findControl<QLabel>(dialog, 1167)->text(), "FileOpen");
        assign(dialog, Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(findControl<QListWidget>(dialog, 1163)->count(), 1);

        select(dialog, 1162, "FilePause");
        assign(dialog, Qt::Key_A, Qt::AltModifier);  // listed first, kept last
        select(dialog, 1163, "Ctrl+P");
        click(dialog, 1067);

        select(dialog, 1162, "FileReset");
        select(dialog, 1163, "Ctrl+R");
        click(dialog, 1067);
        EXPECT_THAT(takeBoxes(), ElementsAre("Unable to remove this\naccelerator (Locked)"));
        click(dialog, 1165);
    };
    inDialog(ToolsCustomize, QDialog::Rejected, edit);
    EXPECT_EQ(commandOf(KeyCombination::kCtrl, 'W'), std::nullopt);

    inDialog(ToolsCustomize, QDialog::Accepted, edit);
    // The menu text carries its shortcut after a tab. It is read before the restart, so it shows
    // that OK changes the menu at once; the checks after start() show that the change was stored.
    EXPECT_EQ(menuItem(FileClose)->text().section('\t', 1), "Ctrl+W");
    start();
    EXPECT_EQ(commandOf(KeyCombination::kCtrl, 'W'), FileClose);
    EXPECT_EQ(commandOf(KeyCombination::kCtrl, 'O'), FileOpen);
    EXPECT_EQ(commandOf(KeyCombination::kAlt, 'A'), FilePause);
    EXPECT_EQ(commandOf(KeyCombination::kCtrl, 'P'), std::nullopt);
}

}  // namespace
