// The input back end proper: it looks the pads' lists of codes up in the devices, and keeps the lists in the settings.
#pragma once

#include "shell/input/input.h"
#include "shell/input/input_devices.h"

#include <optional>

class DirectInput final : public Input {
public:
    ~DirectInput() override;

    bool openInput() override;
    void readKeySettings() override;
    void writeKeySettings() override;
    void fillDefaultKeys() override;
    bool pollDevices() override;
    JoypadBits currentButtons(int pad) override;
    void updateTilt() override;
    void reacquireDevices() override;
    QString codeName(InputCode code) const override { return devices_->codeName(code); }
    void reportDeviceEvents() override;

private:
    template <class Visit> void forEachSetting(Visit visit);
    bool anyPressed(const InputCodeList& list) const;
    JoypadBits pressedButtons(int pad);
    JoypadBits withAutofire(JoypadBits buttons);

    std::optional<InputDevices> devices_;
    bool settingsRead_ = false;
    bool controllersInUse_ = false;
    bool reportedBefore_ = false;
    bool autofirePhase_ = false;
};
