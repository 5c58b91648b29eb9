/*
 * Closes a frame: it is counted, the pads are read, and the picture is shown or skipped by a count
 * carried in dmgFrameSkipCount.
 */
#include "gb/frame.h"

#include "common/host.h"
#include "gb/cartridge.h"
#include "gb/joypad.h"
#include "gb/registers.h"
#include "gb/video/picture.h"

void dmgEndFrame() {
    constexpr JoypadBits kButtonsOnThePad = 0xFF;
    const int skip = framesToSkip();  // as it was while the lines were drawn, before the speed button is read anew

    dmgFrameCounter.countFrame();
    dmgReadPads();
    if (dmgMapper == DmgMapper::Mbc7)
        hostUpdateTilt();
    // No earlier state is compared, so a held button requests the interrupt again at each frame
    // end.
    if (dmgPadState[0] & kButtonsOnThePad)
        dmgRegIf |= dmg::irq::Joypad;
    dmgFrameCounter.serveEmulatorButtons(dmgPadState[0]);

    // With a skip of 2, two frames are dropped and the third is presented.
    if (dmgFrameSkipCount < skip) {
        ++dmgFrameSkipCount;
    } else {
        dmgPresentFrame();
        dmgFrameSkipCount = 0;
    }
}

void dmgEndBlankFrame(bool first) {
    if (first || dmgFrameWanted())
        dmgPresentFrame();
    dmgReadPads();
    dmgFrameCounter.countFrame();
}
