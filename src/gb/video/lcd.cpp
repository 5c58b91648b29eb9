/*
 * Moves the LCD on by however many cycles have passed, and with it LY, the STAT and vertical blank
 * interrupts and the drawing of lines. While the LCD is on, stepLcdOn() takes the cycles off four
 * countdowns and runs the machines that are due; dmgModeToggle and dmgLineToggle say which of each
 * pair has the next turn. STAT sources become active through dmgRaiseStatSource(), which records
 * them in dmgStatLines. With the LCD off, stepLcdOff() goes on counting LY and puts out blank
 * lines. dmgCyclesToLcdEvent() tells how long the next step may wait.
 */
#include "gb/video/lcd.h"

#include "gb/cpu/processor.h"
#include "gb/dma.h"
#include "gb/frame.h"
#include "gb/model.h"
#include "gb/sgb/sgb.h"
#include "gb/timing.h"
#include "gb/video/line.h"
#include "gb/video/window.h"

#include <algorithm>
#include <utility>

namespace {

using namespace dmg;

void advanceLy() {
    dmgRegLy = (dmgRegLy + 1) % kLinesPerFrame;
}

// How long LY keeps its value. It turns to 0 early in the last line, and stays so through the first.
int lyLength(LcdMode mode) {
    if (mode == LcdMode::Vblank && dmgRegLy == kLastLine)
        return dmgLine153Length;
    // With lines of 114 cycles and a last line of 1, LY is 153 for 1 cycle and then 0 for 2 * 114
    // - 1 = 227, which together make exactly two lines.
    if (mode == LcdMode::Vblank && dmgRegLy == 0)
        return 2 * dmgLinePeriod - dmgLine153Length;
    return dmgLinePeriod;
}

void holdOffOnColourChip() {
    if (!dmgHasMonoChip())
        dmgIrqHoldOff = true;
}

// The line counter and the compare.

void countLine() {
    advanceLy();
    // This is one line into the vertical blank, so drawing starts with the frame after the one in
    // which the LCD came on.
    if (dmgRegLy == kScreenHeight + 1)
        dmgLcdFrameValid = true;
    dmgLyCountdown += lyLength(dmgModeState);
    dmgLineToggle = true;

    // A halted mono chip sees the match a cycle early.
    if (dmgHalted() && dmgRegLy == dmgRegLyc && dmgRegLy != 0 && dmgEnabledStatSources() & source::Lyc &&
        dmgHasMonoChip()) {
        // The compare's turn for this line is taken here. Clearing the two sources lets the match
        // make a request, and the full line added with the toggle handed back keeps compareLine()
        // from running for the same line.
        dmgStatLines &= ~(source::Hblank | source::Lyc);
        dmgCompareLyc();
        dmgLycCountdown += lyLength(dmgModeState);
        dmgLineToggle = false;
    }
}

bool lineZeroMatchIsLate() {
    const bool lateModel = dmgHardware == (dmgDoubleSpeed ? DmgHardware::Gba : DmgHardware::Colour);
    return dmgRegLy == 0 && dmgStatLines & source::Lyc && dmgLycCountdown == 0 && lateModel;
}

void compareLine() {
    dmgLineToggle = false;
    if (dmgModeState == LcdMode::Vblank || dmgRegLy != 0) {
        // An LYC source that is still active would block the request for a new match.
        dmgStatLines &= ~source::Lyc;
        dmgCompareLyc();
        if (dmgStatLines == source::Lyc && (dmgRegLy != 0 || dmgHardware != DmgHardware::First))
            dmgIrqRaisedNow |= irq::Stat;
        // Must be asked before the countdown is refilled below: 0 means that the step ended
        // exactly on the compare.
        if (lineZeroMatchIsLate())
            dmgIrqHoldOff = true;
    }
    dmgLycCountdown += lyLength(dmgDisplayState);
}

// The mode machine. The source of the mode that ends is still active as the next begins, and swallows its request.

void enterMode(LcdMode mode, int cycles) {
    dmgModeState = mode;
    dmgModeCountdown += cycles;
}

void startVblank() {
    if (dmgHasMonoChip())
        dmgRegIf |= irq::Vblank;
    dmgStatLines &= ~(source::Vblank | source::Oam);
    // The horizontal blank's source is cleared only afterwards, so that it can still swallow this
    // request. An active LYC match does so on the mono chip alone.
    if (dmgRaiseStatSource(source::Vblank, source::Hblank | (dmgHasMonoChip() ? source::Lyc : 0))) {
        dmgIrqRaisedNow |= irq::Stat;
        holdOffOnColourChip();
    }
    dmgStatLines &= ~source::Hblank;
    enterMode(LcdMode::Vblank, dmgVblankPeriod);
}

void startOamSearch(u8 endingSource) {
    dmgStatLines &= source::Lyc | endingSource;
    if (dmgRaiseStatSource(source::Oam)) {
        dmgIrqRaisedNow |= irq::Stat;
        if (endingSource == source::Vblank && dmgHalted())
            holdOffOnColourChip();
    }
    dmgStatLines &= ~endingSource;
    enterMode(LcdMode::Oam, dmgOamPeriod);
}

void startTransfer() {
    if (dmgLcdFrameValid) {
        dmgScanSprites(SpriteScan::Delays);
        dmgAddWindowDelay();
    }
    dmgStatLines &= ~source::Modes;
    // What sprites and the window add here, startHblank() takes off again: with 10 extra cycles,
    // 20 + 53 + 41 is still a line of 114.
    enterMode(LcdMode::Transfer, dmgTransferPeriod + dmgTransferExtension());
}

void startHblank() {
    dmgStatLines &= ~source::Modes;
    if (dmgRaiseStatSource(source::Hblank) && dmgHalted())
        holdOffOnColourChip();
    enterMode(LcdMode::Hblank, dmgHblankPeriod - dmgTransferExtension());
    if (dmgHdmaActive && (!dmgHalted() || dmgEnabledRequests()))
        dmgHdmaBlock();
}

void stepModeMachine() {
    dmgModeToggle = true;
    switch (dmgModeState) {
    case LcdMode::Hblank: return dmgRegLy == kScreenHeight ? startVblank() : startOamSearch(source::Hblank);
    case LcdMode::Vblank: dmgRegLy = 0; return startOamSearch(source::Vblank);
    case LcdMode::Oam: return startTransfer();
    case LcdMode::Transfer: return startHblank();
    }
}

// The display machine.

void displayMode(LcdMode mode, int cycles) {
    dmgDisplayState = mode;
    dmgDisplayCountdown += cycles;
}

void endLine() {
    dmgCarryOverHistories();
    if (dmgWindowLine < 0)
        dmgWindowYLatch = dmgRegWy;
    if (dmgRegLy != kScreenHeight) {
        dmgStatLines &= ~(source::Hblank | source::Vblank);
        return displayMode(LcdMode::Oam, dmgOamPeriod);
    }
    // startVblank() has already made this request for a mono chip. For the others it waits for the
    // display machine, a cycle later.
    if (!dmgHasMonoChip()) {
        dmgRegIf |= irq::Vblank;
        dmgIrqRaisedNow |= irq::Vblank;
    }
    displayMode(LcdMode::Vblank, dmgVblankPeriod);
    dmgEndFrame();
}

void drawLine() {
    if (dmgRegLy >= kScreenHeight || !dmgLcdFrameValid || dmgSgbMask != SgbMask::None || !dmgFrameWanted())
        return;
    if (dmgLineBlank)
        return dmgOutputBlankLine(dmgRegLy, BlankShade::Darkest);
    // The background fills the whole line, so it has to come before the sprites or it would paint
    // over them.
    dmgDrawBackgroundLine();
    dmgScanSprites(SpriteScan::Draw);
    dmgOutputLine(dmgRegLy);
}

void stepDisplayMachine() {
    dmgModeToggle = false;
    switch (dmgDisplayState) {
    case LcdMode::Hblank: return endLine();
    case LcdMode::Vblank:
        dmgWindowYLatch = dmgRegWy;
        dmgWindowLine = kWindowNotStarted;
        return displayMode(LcdMode::Oam, dmgOamPeriod);
    case LcdMode::Oam: return displayMode(LcdMode::Transfer, dmgTransferPeriod + dmgTransferExtension());
    case LcdMode::Transfer: drawLine(); return displayMode(LcdMode::Hblank, dmgHblankPeriod - dmgTransferExtension());
    }
}

int cyclesToMachineEvent() {
    return std::min(dmgModeToggle ? dmgDisplayCountdown : dmgModeCountdown,
                    dmgLineToggle ? dmgLycCountdown : dmgLyCountdown);
}

void stepLcdOn(int cycles) {
    dmgModeCountdown -= cycles;
    dmgDisplayCountdown -= cycles;
    dmgLyCountdown -= cycles;
    dmgLycCountdown -= cycles;
    // A step may overshoot, so countdowns are refilled by adding: 2 cycles left, less a step of 5,
    // plus a transfer of 43 leaves 40, and the lateness is not lost. The loop ends when both
    // machines whose turn it is have at least a cycle to wait.
    while (cyclesToMachineEvent() < 1) {
        // The line counter goes before the mode machine, which looks at the new LY to choose
        // between the vertical blank and another line.
        if (!dmgLineToggle && dmgLyCountdown < 1)
            countLine();
        if (!dmgModeToggle && dmgModeCountdown < 1)
            stepModeMachine();
        if (dmgModeToggle && dmgDisplayCountdown < 1)
            stepDisplayMachine();
        if (dmgLineToggle && dmgLycCountdown < 1)
            compareLine();
    }
    dmgRegStat = (dmgRegStat & ~stat::Mode) | u8(dmgDisplayState);
}

// With the LCD off lines go on being counted, so that the host still gets its frames.

void fade(int cycles) {
    for (dmgLyCountdown -= cycles; dmgLyCountdown < 1; dmgLyCountdown += dmgLinePeriod)
        advanceLy();
    dmgLcdOffCountdown -= cycles;
    if (dmgLcdOffCountdown > 0)
        return;
    dmgLcdOffPhase = LcdOffPhase::Blanked;
    for (int y = 0; y < kScreenHeight; ++y)
        dmgOutputBlankLine(y, BlankShade::Lightest);
}

void stepLcdOff(int cycles) {
    if (dmgLcdOffPhase == LcdOffPhase::Fading)
        fade(cycles);
    if (dmgLcdOffPhase == LcdOffPhase::Fading)
        return;
    // The exchange makes the argument true just for the first blank frame after the picture has
    // gone. A frame the host skips leaves the phase as it is.
    for (dmgLyCountdown -= cycles; dmgLyCountdown < 1; dmgLyCountdown += dmgLinePeriod) {
        advanceLy();
        if (dmgRegLy < kScreenHeight)
            dmgOutputBlankLine(dmgRegLy, BlankShade::Lightest);
        else if (dmgRegLy == kScreenHeight && hostFrameSkip == 0)
            dmgEndBlankFrame(std::exchange(dmgLcdOffPhase, LcdOffPhase::BlankShown) == LcdOffPhase::Blanked);
    }
}

}  // namespace

bool dmgRaiseStatSource(u8 source, u8 blockers) {
    if (!(dmgEnabledStatSources() & source))
        return false;
    // Worked out before the source is added, or with the default blockers it would block itself. A
    // source that is already active thus makes no second request, while a blocked one still
    // becomes active.
    const bool requested = !(dmgStatLines & blockers);
    if (requested)
        dmgRegIf |= irq::Stat;
    dmgStatLines |= source;
    return requested;
}

void dmgCompareLyc() {
    // With the LCD off the coincidence bit keeps its last value.
    if (!dmgLcdOn())
        return;
    if (dmgRegLy == dmgRegLyc) {
        dmgRegStat |= stat::Coincidence;
        dmgRaiseStatSource(source::Lyc);
    } else {
        dmgRegStat &= ~stat::Coincidence;
        dmgStatLines &= ~source::Lyc;
    }
}

int dmgCyclesToLcdEvent() {
    if (dmgLcdOn())
        return cyclesToMachineEvent();
    // The fade can run out in the middle of a line, so it counts as an event of its own.
    return dmgLcdOffPhase == LcdOffPhase::Fading ? std::min(dmgLyCountdown, dmgLcdOffCountdown) : dmgLyCountdown;
}

void dmgStepLcd(int cycles) {
    if (dmgLcdOffGuard)
        dmgLcdOffGuard = std::max(dmgLcdOffGuard - cycles, 0);
    if (dmgLcdOn())
        stepLcdOn(cycles);
    else
        stepLcdOff(cycles);
}
