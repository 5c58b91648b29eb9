#include "shell/input/keyboard.h"

#include "platform/key_codes.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

// A key event reaches the native window first and the widget with the focus next; either tells where it was typed.
bool isForTheGame(const QObject& receiver) {
    const MainWnd* const game = tmb->mainWindow.get();
    if (!game || QApplication::activePopupWidget())  // walking through a menu is not play
        return false;
    if (receiver.isWidgetType())
        return static_cast<const QWidget&>(receiver).window() == game;
    const QWindow* const native = game->windowHandle();
    return native && receiver.isWindowType() &&
           (&receiver == native ||
            native->isAncestorOf(static_cast<const QWindow*>(&receiver), QWindow::ExcludeTransients));
}

}  // namespace

Keyboard::Keyboard() {
    qApp->installEventFilter(this);
}

// Releases count wherever they go: a key may be let go of in a window other than the one it went down in.
bool Keyboard::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:  // all that is seen of a key that is also a shortcut
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const ScanCode code = scanCodeOf(key);
        if (code == 0 || key.isAutoRepeat())
            break;
        if (event->type() == QEvent::KeyRelease) {
            held_[code] = false;
            break;
        }
        pressedAnywhere_[code] = true;
        if (isForTheGame(*receiver))
            held_[code] = tapped_[code] = true;
        break;
    }
    case QEvent::FocusOut:
        if (receiver->isWindowType())  // the releases will go to some other window
            held_ = tapped_ = pressedAnywhere_ = {};
        break;
    default: break;
    }
    return false;
}
