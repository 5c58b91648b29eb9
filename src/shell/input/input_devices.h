// The keyboard and the controllers as one set of switches, each named by an input code.
#pragma once

#include "platform/controllers.h"
#include "shell/input/keyboard.h"

#include <QString>

class InputDevices {
public:
    void readKeyboard() { inputs_[kKeyboardDevice] = keyboard_.readForPads(); }
    void readControllers();  // one that is gone has nothing pressed

    // As last read. A device or an input that does not exist is never pressed.
    bool isPressed(InputCode code) const;

    // Reads the controllers and every window's keys, and gives what has been pressed since they were last read this
    // way: one key at most, and one direction for each hat.
    InputCodeList readNewPresses();

    QString codeName(InputCode code) const;

private:
    Keyboard keyboard_;
    Controllers controllers_;
    std::vector<DeviceInputs> inputs_{1};  // by device; the keyboard as the pads see it
};
