// A field that is filled by pressing a key or moving a controller. It takes those from the input back end, not from
// Qt's key events, so it holds just what the game will later be asked about.
#pragma once

#include "shell/input/input_code.h"

#include <QLineEdit>

class QCheckBox;

class JoypadEditControl : public QLineEdit {
public:
    // A press replaces the codes, or joins them while `addsKeys` is checked.
    JoypadEditControl(InputCodeList codes, const QCheckBox* addsKeys);

    const InputCodeList& codes() const { return codes_; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void assign(InputCode code);
    void showCodes();

    InputCodeList codes_;
    const QCheckBox* const addsKeys_;
    bool listening_ = true;
};
