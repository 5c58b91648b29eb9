// A machine's way to the pads, the clocks, the log and the printer dialog.
#include "common/host.h"
#include "shell/input/input.h"
#include "shell/log.h"
#include "shell/tmb.h"

#include <chrono>

bool hostPollInput() {
    return tmb->activeInput && tmb->activeInput->pollDevices();
}

JoypadBits hostReadPad(int pad) {
    // Reading has effects: `DirectInput` uses up the default pad's skin button tap and steps the
    // autofire phase, so a second read in one frame can give other buttons.
    return tmb->activeInput ? tmb->activeInput->currentButtons(pad) : 0;
}

void hostUpdateTilt() {
    if (tmb->activeInput)
        tmb->activeInput->updateTilt();
}

Tilt hostTilt() {
    return {tmb->tiltX, tmb->tiltY};
}

u32 hostTickMs() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days; an unsigned
    // difference of two readings taken closer together than that stays right across the wrap.
    return static_cast<u32>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

s64 hostUnixTime() {
    return std::time(nullptr);
}

std::tm hostLocalTime() {
    const std::time_t now = hostUnixTime();
    std::tm calendar{};
    localtime_r(&now, &calendar);
    return calendar;
}

void hostDebugOutput(std::string_view text) {
    appendToLog(text);
}

void hostShowPrinterOutput() {
    if (tmb->hooks.showPrinterOutput)
        tmb->hooks.showPrinterOutput();
}
