// Which keys are down, gathered from the key events of the application's windows. The pads take only the keys that
// are pressed in the main window; the key dialogs learn of the keys that are pressed in any window, their own included.
#pragma once

#include "shell/input/input_code.h"

#include <QObject>
#include <bitset>

using DeviceInputs = std::bitset<kInputsPerDevice>;

class Keyboard : public QObject {
public:
    Keyboard();

    // By scan code. A key that was tapped since the last call counts as down, however short the tap was.
    DeviceInputs readForPads() { return held_ | std::exchange(tapped_, {}); }

    // The keys that went down since the last call, in any window: also one that was down then and let go since.
    DeviceInputs readPressesInAnyWindow() { return std::exchange(pressedAnywhere_, {}); }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;

    DeviceInputs held_;    // in the main window
    DeviceInputs tapped_;  // in the main window, since the last read for the pads
    DeviceInputs pressedAnywhere_;
};
