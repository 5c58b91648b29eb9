#include "gba/lcd.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "gba/cheats/cheat_list.h"
#include "gba/core.h"
#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/keypad.h"
#include "gba/video/video.h"

namespace {

using namespace dispstat;

// The bits of DISPCNT.
constexpr u16 kModeBits = 7;
constexpr u16 kModeCount = 6;
constexpr u16 kForcedBlank = 1 << 7;
constexpr u16 kBackgroundBits = 0x0F00;
constexpr u16 kWindowBits = 0x6000;

constexpr int kLayerEnableLines = 3;

bool statusHas(u16 flag) {
    return gbaShadow(io::DISPSTAT) & flag;
}

void setStatus(u16 flags, bool on) {
    const u16 status = gbaShadow(io::DISPSTAT);
    gbaStoreIo(io::DISPSTAT, on ? status | flags : status & ~flags);
}

void interruptIf(u16 enableBit, u16 source) {
    if (statusHas(enableBit))
        gbaRequestInterrupt(source);
}

bool frameIsDrawn() {
    // With two frames to skip, the count goes 0, 1, 2 and only the third frame is drawn, after
    // which it returns to 0.
    return gbaFrameSkipCount >= framesToSkip();
}

void beginHBlank() {
    const bool visible = !statusHas(InVBlank);
    // Drawn before the DMA is checked, so that what a horizontal blank transfer changes shows from
    // the next line on.
    if (visible && frameIsDrawn())
        gbaDrawLine();
    setStatus(InHBlank, true);
    gbaLcdCountdown += kHBlankCycles;
    if (visible)
        gbaCheckDma(DmaTiming::HBlank, kAllDmaChannels);
    interruptIf(HBlankIrq, irq::HBlank);
}

FrameEnd beginVBlank() {
    const bool drawn = frameIsDrawn();  // before the host or the speed button can change the skip
    FrameEnd end;
    gbaFrameCounter.countFrame();
    const JoypadBits buttons = gbaReadKeypad();
    gbaFrameCounter.serveEmulatorButtons(buttons);
    end.cheatCycles = gbaCheatFrame(buttons);

    setStatus(InVBlank, true);
    interruptIf(VBlankIrq, irq::VBlank);
    gbaCheckDma(DmaTiming::VBlank, kAllDmaChannels);

    if (drawn)
        hostDrawFrame();
    gbaFrameSkipCount = drawn ? 0 : gbaFrameSkipCount + 1;
    end.pause = hostPauseAfterFrame();
    return end;
}

// The counter passes through 228 on its way back to 0, and that is long enough for a match.
FrameEnd beginLine() {
    const int line = gbaShadow(io::VCOUNT) + 1;
    gbaStoreIo(io::VCOUNT, line);
    gbaLcdCountdown += kLineDrawCycles;
    setStatus(InHBlank, false);
    const FrameEnd end = line == kVisibleLines && !statusHas(InVBlank) ? beginVBlank() : FrameEnd{};
    gbaCheckVcount();

    if (line >= kLinesPerFrame) {
        setStatus(InVBlank, false);
        gbaStoreIo(io::VCOUNT, 0);
        gbaCheckVcount();
    }
    return end;
}

// The end of a forced blank starts the line over.
void restartLine() {
    setStatus(InHBlank, false);
    // Set, not added to: what was left of the interrupted line is given up.
    gbaLcdCountdown = kLineDrawCycles;
    gbaCheckVcount();
}

}  // namespace

FrameEnd gbaLcdEvent() {
    if (statusHas(InHBlank))
        return beginLine();
    beginHBlank();
    return {};
}

void gbaCheckVcount() {
    const bool matches = gbaShadow(io::VCOUNT) == gbaShadow(io::DISPSTAT) >> 8;
    setStatus(LineMatches, matches);
    if (matches)
        interruptIf(LineMatchIrq, irq::VCount);

    // A write to DISPCNT sets the delay to 4, so the third line start brings it to 1 and shows the
    // new backgrounds. The fourth takes it to 0, where it rests.
    if (gbaLayerEnableDelay > 0 && --gbaLayerEnableDelay == 1)
        gbaActiveLayers = gbaDispcnt & layerToggleMask;
}

void gbaWriteDispcnt(u16 value) {
    // A mode that does not exist makes the display forget what was on.
    const u16 old = (value & kModeBits) < kModeCount ? gbaDispcnt : 0;
    gbaStoreIo(io::DISPCNT, value);

    // Going from 0x0100 to 0x0300 gives 0x0200: background 0 stays on, while background 1 waits
    // for the delay. Layers being switched off vanish at once.
    const u16 newBackgrounds = value & ~old & kBackgroundBits;
    if (newBackgrounds)
        gbaLayerEnableDelay = kLayerEnableLines + 1;
    gbaActiveLayers = value & ~newBackgrounds & layerToggleMask;
    gbaWindowsActive = gbaActiveLayers & kWindowBits;

    if ((old & ~value & kForcedBlank) && !statusHas(InVBlank))
        restartLine();
    gbaSelectLineRenderer();
}
