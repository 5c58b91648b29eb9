// A field that takes a key combination in place of text. It takes Tab, Enter and Escape too.
#pragma once

#include "shell/shortcuts/key_combination.h"

#include <QLineEdit>

class KeyCaptureEdit : public QLineEdit {
public:
    KeyCaptureEdit();

    const KeyCombination& key() const { return key_; }
    bool isComplete() const { return key_.keyCode != 0; }  // a key that is no modifier has gone down
    void reset();

protected:
    bool event(QEvent* event) override;

private:
    void onKeyDown(const QKeyEvent& event);
    void onKeyUp(const QKeyEvent& event);
    void showKey();

    KeyCombination key_;
};
