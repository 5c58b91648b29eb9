#include "shell/input/direct_input.h"

#include "shell/config_store.h"
#include "shell/record/movies.h"
#include "shell/tmb.h"

#include <QApplication>
#include <QWidget>

namespace {

struct Binding {
    const char* name;
    InputCode defaultKey;  // a scan code; of the pads only the first has defaults
    JoypadBits button = 0;
};

// In the order of `PadKey`: the cursor keys, Z, X, Enter, Backspace, A, S, Space, F12 and C.
constexpr Binding kPadBindings[kPadKeyCount] = {
    {"Left", 203, joypad::Left},   {"Right", 205, joypad::Right},  {"Up", 200, joypad::Up},
    {"Down", 208, joypad::Down},   {"A", 44, joypad::A},           {"B", 45, joypad::B},
    {"Start", 28, joypad::Start},  {"Select", 14, joypad::Select}, {"L", 30, joypad::L},
    {"R", 31, joypad::R},          {"Speed", 57, joypad::Speed},   {"Capture", 88, joypad::Capture},
    {"GS", 46, joypad::GameShark},
};

// In the order of `MotionKey`: 4, 6, 8 and 2 on the number pad.
constexpr Binding kMotionBindings[kMotionKeyCount] = {{"Left", 75}, {"Right", 77}, {"Up", 72}, {"Down", 80}};

constexpr InputCode kNoDefault = 0;
constexpr int kKeySettingsVersion = 1;

constexpr JoypadBits kHostButtons = joypad::Speed | joypad::Capture;

InputCodeList parseCodes(const std::string& text) {
    InputCodeList list;
    for (const QByteArray& piece : QByteArray::fromStdString(text).split(','))
        if (!piece.isEmpty())
            list.push_back(static_cast<InputCode>(std::strtoll(piece.constData(), nullptr, 10)));
    return list;
}

std::string formatCodes(const InputCodeList& list) {
    std::string text;
    for (const InputCode code : list) {
        if (!text.empty())
            text += ',';
        text += std::to_string(static_cast<s32>(code));
    }
    return text;
}

// A real pad cannot press both ways, and some games fall over when it happens.
JoypadBits withoutOpposites(JoypadBits buttons) {
    if (buttons & joypad::Left)
        buttons &= ~joypad::Right;
    if (buttons & joypad::Up)
        buttons &= ~joypad::Down;
    return buttons;
}

// A key tilts the console gradually, but throws it straight past level when it leaned the other way. Let go, it sinks
// back.
int nextTilt(int value, bool raise, bool lower) {
    constexpr int kLevel = Tilt{}.x;
    constexpr int kFullTilt = 150;
    constexpr int kPush = 3;
    constexpr int kThrow = 10;
    constexpr int kSink = 2;

    const int lean = value - kLevel;
    if (!raise && !lower)
        return value - std::clamp(lean, -kSink, kSink);
    const int direction = raise ? 1 : -1;
    const int pushed = lean * direction + kPush;
    return kLevel + direction * (pushed < 0 ? kThrow : std::min(pushed, kFullTilt));
}

}  // namespace

std::unique_ptr<Input> createInput() {
    return std::make_unique<DirectInput>();
}

DirectInput::~DirectInput() {
    if (settingsRead_)
        writeKeySettings();
}

bool DirectInput::openInput() {
    devices_.emplace();
    return true;
}

// Calls `visit` with each list, its key in the settings and its default.
template <class Visit> void DirectInput::forEachSetting(Visit visit) {
    for (int pad = 0; pad < kPadCount; ++pad)
        for (int key = 0; key < kPadKeyCount; ++key)
            visit(codes(pad, PadKey{key}), formatText("Joy%d_%s", pad, kPadBindings[key].name),
                  pad == 0 ? kPadBindings[key].defaultKey : kNoDefault);
    for (int key = 0; key < kMotionKeyCount; ++key)
        visit(codes(MotionKey{key}), formatText("Motion_%s", kMotionBindings[key].name),
              kMotionBindings[key].defaultKey);
}

void DirectInput::readKeySettings() {
    const ConfigBatch batch;
    forEachSetting(
        [](InputCodeList& list, const std::string& key, InputCode) { list = parseCodes(configReadString(key)); });
    settingsRead_ = true;
}

void DirectInput::writeKeySettings() {
    const ConfigBatch batch;
    forEachSetting(
        [](InputCodeList& list, const std::string& key, InputCode) { configWriteString(formatCodes(list), key); });
    configWriteInt(kKeySettingsVersion, "joyVersion");
}

void DirectInput::fillDefaultKeys() {
    controllersInUse_ = false;
    forEachSetting([this](InputCodeList& list, const std::string&, InputCode defaultKey) {
        if (list.empty() && defaultKey != kNoDefault)
            list.push_back(defaultKey);
        controllersInUse_ |=
            std::ranges::any_of(list, [](InputCode code) { return deviceOf(code) != kKeyboardDevice; });
    });
    reacquireDevices();
}

// The keyboard can always be read, whatever has become of the controllers.
bool DirectInput::pollDevices() {
    devices_->readKeyboard();
    reacquireDevices();
    reportedBefore_ = false;
    return true;
}

void DirectInput::reacquireDevices() {
    if (controllersInUse_)
        devices_->readControllers();
}

JoypadBits DirectInput::currentButtons(int pad) {
    if (pad < 0 || pad >= kPadCount)
        pad = tmb->defaultJoypad;
    JoypadBits pressed = pressedButtons(pad);
    if (pad == tmb->defaultJoypad)
        pressed |= tmb->skinButtonBits | std::exchange(tmb->skinButtonTap, 0);
    const JoypadBits forGame = passThroughMovie(pad, withoutOpposites(withAutofire(pressed & ~kHostButtons)));
    return forGame | (pressed & kHostButtons) | (tmb->turboModeOn ? joypad::Speed : 0);
}

JoypadBits DirectInput::pressedButtons(int pad) {
    JoypadBits buttons = 0;
    for (int key = 0; key < kPadKeyCount; ++key)
        if (anyPressed(codes(pad, PadKey{key})))
            buttons |= kPadBindings[key].button;
    return buttons;
}

// A button with autofire goes down and up by itself, pressed or not.
JoypadBits DirectInput::withAutofire(JoypadBits buttons) {
    if (tmb->autofireMask == 0)
        return buttons;
    autofirePhase_ = !autofirePhase_;
    return autofirePhase_ ? buttons & ~tmb->autofireMask : buttons | tmb->autofireMask;
}

bool DirectInput::anyPressed(const InputCodeList& list) const {
    return std::ranges::any_of(list, [this](InputCode code) { return devices_->isPressed(code); });
}

void DirectInput::updateTilt() {
    const auto held = [this](MotionKey key) { return anyPressed(codes(key)); };
    tmb->tiltX = nextTilt(tmb->tiltX, held(MotionKey::Left), held(MotionKey::Right));
    tmb->tiltY = nextTilt(tmb->tiltY, held(MotionKey::Up), held(MotionKey::Down));
}

// The first look only takes note: what is down by then was pressed for the game, or to open the dialog.
void DirectInput::reportDeviceEvents() {
    const InputCodeList presses = devices_->readNewPresses();
    if (!std::exchange(reportedBefore_, true))
        return;
    for (const InputCode code : presses) {
        InputPressedEvent event(code);
        if (QWidget* const field = QApplication::focusWidget())
            QApplication::sendEvent(field, &event);
    }
}
