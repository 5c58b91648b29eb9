// The bookkeeping that either machine owes its host at the end of a frame.
#pragma once

#include "common/joypad.h"
#include "common/types.h"

struct FrameCounter {
    int frames = 0;       // since the last measurement of the speed
    u32 speedTickMs = 0;  // when that was
    int screenshotNumber = 0;
    bool captureHeld = false;

    // Calls the host's services for every frame, every tenth and every sixtieth.
    void countFrame();

    // Obeys the speed button, and takes one screenshot for each press of the capture button.
    void serveEmulatorButtons(JoypadBits buttons);
};
