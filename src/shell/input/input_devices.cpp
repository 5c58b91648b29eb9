#include "shell/input/input_devices.h"

#include "common/messages.h"
#include "platform/key_codes.h"
#include "platform/qt_text.h"

namespace {

constexpr u32 kInputsPerAxis = ControllerState::SidesPerAxis;
constexpr u32 kInputsPerHat = ControllerState::DirectionsPerHat;

constexpr Message kStickNames[] = {Message::JoyLeft, Message::JoyRight, Message::JoyUp, Message::JoyDown};
constexpr const char* kHatDirectionNames[] = {"up", "down", "right", "left"};

bool isAxis(u32 input) {
    return input - kFirstAxisInput < ControllerState::kAxes * kInputsPerAxis;
}

bool isHat(u32 input) {
    return input - kFirstHatInput < ControllerState::kHats * kInputsPerHat;
}

bool isButton(u32 input) {
    return input - kFirstButtonInput < ControllerState::kButtons;
}

DeviceInputs inputsOf(const ControllerState& state) {
    DeviceInputs inputs;
    const auto place = [&inputs](const auto& switches, size_t first) {
        inputs |= DeviceInputs(switches.to_ulong()) << first;
    };
    for (size_t axis = 0; axis < state.axes.size(); ++axis)
        place(state.axes[axis], kFirstAxisInput + axis * kInputsPerAxis);
    for (size_t hat = 0; hat < state.hats.size(); ++hat)
        place(state.hats[hat], kFirstHatInput + hat * kInputsPerHat);
    place(state.buttons, kFirstButtonInput);
    return inputs;
}

// Of a controller the buttons come first, then the axes and the hats. A hat's inputs are skipped as a group by the
// step, which keeps them together only while the buttons start at a whole hat.
static_assert(kFirstButtonInput % kInputsPerHat == 0 && kInputsPerDevice % kInputsPerHat == 0);

void addNewPresses(InputCodeList& presses, u32 device, const DeviceInputs& pressed) {
    const u32 first = device == kKeyboardDevice ? 0 : kFirstButtonInput;
    for (u32 step = 0; step < kInputsPerDevice; ++step) {
        const u32 input = (first + step) % kInputsPerDevice;
        if (!pressed[input])
            continue;
        presses.push_back(makeInputCode(device, input));
        if (device == kKeyboardDevice)
            return;
        if (isHat(input))
            step |= kInputsPerHat - 1;
    }
}

std::string controllerInputName(u32 device, u32 input) {
    if (input < std::size(kStickNames))
        return formatMessage(kStickNames[input], device);
    if (isAxis(input))
        return formatText("Joy %d Axis %d %c", device, input / kInputsPerAxis, input % kInputsPerAxis ? '+' : '-');
    if (isHat(input))
        return formatText("Joy %d Hat %d %s", device, (input - kFirstHatInput) / kInputsPerHat,
                          kHatDirectionNames[input % kInputsPerHat]);
    return formatMessage(Message::JoyButton, device, formatText("Button %d", input - kFirstButtonInput));
}

}  // namespace

void InputDevices::readControllers() {
    controllers_.update();
    inputs_.resize(1 + controllers_.count());
    for (size_t place = 0; place < controllers_.count(); ++place)
        inputs_[1 + place] = inputsOf(controllers_.state(place));
}

bool InputDevices::isPressed(InputCode code) const {
    return deviceOf(code) < inputs_.size() && inputs_[deviceOf(code)][inputOf(code)];
}

InputCodeList InputDevices::readNewPresses() {
    const std::vector<DeviceInputs> before = inputs_;
    readControllers();
    const DeviceInputs keyPresses = keyboard_.readPressesInAnyWindow();

    // A controller seen for the first time has pressed nothing yet. A key can go up and down again between two reads,
    // which its state at each would not show, so the keyboard counts each time a key goes down.
    InputCodeList presses;
    for (u32 device = 1; device < before.size(); ++device)
        addNewPresses(presses, device, inputs_[device] & ~before[device]);
    addNewPresses(presses, kKeyboardDevice, keyPresses);
    return presses;
}

QString InputDevices::codeName(InputCode code) const {
    const u32 device = deviceOf(code);
    const u32 input = inputOf(code);
    if (device == kKeyboardDevice)
        return scanCodeName(input);
    const bool exists = device < inputs_.size() && (isAxis(input) || isHat(input) || isButton(input));
    return toQString(exists ? controllerInputName(device, input) : formatText("Joy %d (%d)", device, input));
}
