// Which keys are down, gathered from the key events of all the application's windows.
#pragma once

#include "shell/input/input_code.h"

#include <QObject>
#include <bitset>

using DeviceInputs = std::bitset<kInputsPerDevice>;

class Keyboard : public QObject {
public:
    Keyboard();

    // By scan code. A key that was tapped since the last call counts as down, however short the tap was.
    DeviceInputs read();

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;

    DeviceInputs held_;
    DeviceInputs tapped_;
};
