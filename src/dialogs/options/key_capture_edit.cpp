/*
 * Records one key combination from raw key events. Modifiers gather while they are held, and the
 * first other key completes the combination, which then stays until the next press starts a new
 * one.
 */
#include "dialogs/options/key_capture_edit.h"

#include "platform/qt_text.h"

#include <QKeyEvent>

namespace {

// Zero for a key that is no modifier.
u8 modifierFlagOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Shift: return KeyCombination::kShift;
    case Qt::Key_Control: return KeyCombination::kCtrl;
    case Qt::Key_Alt:
    case Qt::Key_Meta: return KeyCombination::kAlt;  // what X calls the Alt key while Shift is down
    default: return 0;
    }
}

}  // namespace

KeyCaptureEdit::KeyCaptureEdit() {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    reset();
}

void KeyCaptureEdit::reset() {
    key_ = {KeyCombination::kVirtualKey};
    clear();
}

bool KeyCaptureEdit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: onKeyDown(*static_cast<QKeyEvent*>(event)); break;
    case QEvent::KeyRelease: onKeyUp(*static_cast<QKeyEvent*>(event)); break;
    // Accepting this makes Qt deliver the key as a normal press instead of triggering a shortcut.
    case QEvent::ShortcutOverride: break;
    default: return QLineEdit::event(event);
    }
    event->accept();
    return true;
}

void KeyCaptureEdit::onKeyDown(const QKeyEvent& event) {
    // Repeats of a held key would otherwise wipe a finished combination.
    if (event.isAutoRepeat())
        return;
    if (isComplete())
        reset();
    if (const u8 flag = modifierFlagOf(event)) {
        key_.fVirt |= flag;
    } else {
        // This replaces the gathered flags too, so the modifiers now come from the event itself.
        key_ = KeyCombination::of(event);  // as the main window will see it
        key_.fVirt &= ~KeyCombination::kNoHighlight;
    }
    showKey();
}

void KeyCaptureEdit::onKeyUp(const QKeyEvent& event) {
    // Letting go of Ctrl after Ctrl+K must not take Ctrl out of the result.
    if (isComplete())
        return;
    key_.fVirt &= ~modifierFlagOf(event);
    showKey();
}

void KeyCaptureEdit::showKey() {
    setText(toQString(isComplete() ? key_.GetString() : key_.modifierNames()));
}
