#include "dialogs/options/joypad_edit_control.h"

#include "shell/input/input.h"
#include "shell/tmb.h"

#include <QCheckBox>
#include <QScopedValueRollback>

JoypadEditControl::JoypadEditControl(InputCodeList codes, const QCheckBox* addsKeys)
    : codes_(std::move(codes)), addsKeys_(addsKeys) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    showCodes();
}

bool JoypadEditControl::event(QEvent* event) {
    if (event->type() == InputPressedEvent::kType) {
        if (listening_)
            assign(static_cast<InputPressedEvent*>(event)->code);
        return true;
    }
    // Every key can be assigned, so here none closes the dialog or moves about in it.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

// The key that brought the focus here is still to be reported, and was not meant for this field.
void JoypadEditControl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    const QScopedValueRollback deaf(listening_, false);
    tmb->activeInput->reportDeviceEvents();
}

void JoypadEditControl::assign(InputCode code) {
    if (!addsKeys_->isChecked())
        codes_.clear();
    if (std::ranges::find(codes_, code) == codes_.end())
        codes_.push_back(code);
    showCodes();
    focusNextChild();
}

void JoypadEditControl::showCodes() {
    QStringList names;
    for (const InputCode code : codes_)
        names.append(tmb->activeInput->codeName(code));
    setText(names.join(", "));
}
