// The input back end turns the keyboard and the game controllers into four pads and the motion sensor. While it is open
// it watches the application's key events and focus changes by itself: no window has to pass them on.
#pragma once

#include "common/joypad.h"
#include "shell/input/input_code.h"

#include <QEvent>
#include <QString>
#include <array>
#include <memory>

enum class PadKey { Left, Right, Up, Down, A, B, Start, Select, L, R, Speed, Capture, GS };
enum class MotionKey { Left, Right, Up, Down };
constexpr int kPadKeyCount = 13;
constexpr int kMotionKeyCount = 4;

// What `Input::reportDeviceEvents` sends to the widget that has the focus.
struct InputPressedEvent : QEvent {
    static constexpr auto kType = static_cast<Type>(User + 1000);

    explicit InputPressedEvent(InputCode pressed) : QEvent(kType), code(pressed) {}

    InputCode code;
};

class Input {
public:
    virtual ~Input() = default;

    virtual bool openInput() = 0;
    virtual void readKeySettings() = 0;  // once, after opening; from then on the destructor writes them back
    virtual void writeKeySettings() = 0;
    virtual void fillDefaultKeys() = 0;  // after any change to the lists

    virtual bool pollDevices() = 0;                  // once a frame; true when any device was read
    virtual JoypadBits currentButtons(int pad) = 0;  // 0 to 3; anything else is the default pad
    virtual void updateTilt() = 0;                   // moves `TMB::tiltX` and `TMB::tiltY` one step
    virtual void reacquireDevices() = 0;             // when the main window is activated

    // For the key dialogs.
    virtual QString codeName(InputCode code) const = 0;
    virtual void reportDeviceEvents() = 0;

    // The inputs that press a button.
    InputCodeList& codes(int pad, PadKey key) { return lists_[pad * kPadKeyCount + static_cast<int>(key)]; }
    InputCodeList& codes(MotionKey key) { return lists_[kPadCount * kPadKeyCount + static_cast<int>(key)]; }

protected:
    std::array<InputCodeList, kPadCount * kPadKeyCount + kMotionKeyCount> lists_;
};

std::unique_ptr<Input> createInput();
