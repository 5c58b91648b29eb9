#include "shell/input/keyboard.h"

#include "platform/key_codes.h"

#include <QApplication>
#include <QKeyEvent>

Keyboard::Keyboard() {
    qApp->installEventFilter(this);
}

DeviceInputs Keyboard::read() {
    return held_ | std::exchange(tapped_, {});
}

bool Keyboard::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:  // all that is seen of a key that is also a shortcut
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const ScanCode code = scanCodeOf(key);
        if (code == 0 || key.isAutoRepeat())
            break;
        if (event->type() == QEvent::KeyRelease)
            held_[code] = false;
        else if (!QApplication::activePopupWidget())  // walking through a menu is not play
            held_[code] = tapped_[code] = true;
        break;
    }
    case QEvent::FocusOut:
        if (receiver->isWindowType())  // the releases will go to some other window
            held_ = tapped_ = {};
        break;
    default: break;
    }
    return false;
}
