#include "gba/keypad.h"

#include "common/host.h"
#include "gba/interrupts.h"
#include "gba/save/save_chips.h"

namespace {

// The bits of P1CNT; the low ten choose the buttons.
constexpr u16 kKeyIrqEnable = 1 << 14;
constexpr u16 kAllKeysTogether = 1 << 15;

// A stopped console listens to its keys without being asked to.
bool raisesInterrupt(JoypadBits pressed) {
    const u16 control = gbaIoRegion.read<u16>(io::P1CNT);
    if (!(control & kKeyIrqEnable) && !gbaStopped)
        return false;
    const JoypadBits chosen = control & joypad::ConsoleButtons;
    return control & kAllKeysTogether ? pressed == chosen : (pressed & chosen) != 0;
}

}  // namespace

JoypadBits gbaReadKeypad() {
    const JoypadBits buttons = hostPollInput() ? hostReadPad(kDefaultPad) : 0;
    if (gbaTiltSensorEnabled)
        hostUpdateTilt();

    gbaStoreIo(io::P1, ~buttons & joypad::ConsoleButtons);
    if (raisesInterrupt(buttons & joypad::ConsoleButtons))
        gbaRequestInterrupt(irq::Keypad);
    return buttons;
}
