/*
 * Builds the joypad port's value from host input: dmgReadPads fills dmgPadState, a write sets the
 * select lines, and a read works out the low four bits from them.
 */
#include "gb/joypad.h"

#include "common/host.h"
#include "gb/model.h"
#include "gb/registers.h"
#include "gb/sgb/receiver.h"

namespace {

constexpr u8& port = dmgMemory[dmg::io::P1];

bool multiplayer() {
    return dmgSgbMode && dmgSgbMultiplayer;
}

JoypadBits selectedPad() {
    // Ids count down from the first pad's. An id above that wraps to a huge unsigned number, fails
    // the range test and falls back to pad 0.
    const unsigned pad = kDmgSgbFirstPadId - dmgSgbPadId;
    return dmgPadState[multiplayer() && pad < kPadCount ? pad : 0];
}

// A pressed button pulls its bit low.
u8 withPressed(JoypadBits four) {
    return (port & 0xF0) | (~four & 0x0F);
}

}  // namespace

void dmgReadPads() {
    if (!hostPollInput())
        return;
    if (!multiplayer()) {
        dmgPadState[0] = hostReadPad(kDefaultPad);
        return;
    }
    for (int pad = 0; pad < dmgSgbPlayerCount(); ++pad)
        dmgPadState[pad] = hostReadPad(pad);
}

u8 dmgReadP1() {
    if (dmgSgbMode)
        dmgSgbJoypadRead();
    switch (port & dmg::p1::Lines) {
    case dmg::p1::Buttons: return port = withPressed(selectedPad());
    case dmg::p1::Directions: return port = withPressed(selectedPad() >> 4);
    default: return port = multiplayer() ? 0xF0 | dmgSgbPadId : 0xFF;
    }
}

void dmgWriteP1(u8 value) {
    // The low four bits stay as last read until dmgReadP1 rebuilds them.
    port = 0xC0 | (value & dmg::p1::Lines) | (port & 0x0F);
    if (dmgSgbMode)
        dmgSgbJoypadWrite(value);
}
