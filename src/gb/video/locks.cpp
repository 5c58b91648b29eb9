/*
 * Decides from the modes and countdowns of the two machines whether the processor can reach video
 * RAM, OAM and the palettes at this moment. Modes change only at events and can be read as they
 * stand, but a countdown is exact only after dmgCatchUp(), so tests that depend on one call it
 * first.
 */
#include "gb/video/locks.h"

#include "gb/model.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "gb/video/line.h"

using dmg::LcdMode;

namespace {

bool usesOam(LcdMode mode) {
    return mode == LcdMode::Oam || mode == LcdMode::Transfer;
}

// The first line after the LCD is switched on locks video RAM a cycle late.
bool firstTransferBegins(const s32& cyclesToLineEnd) {
    if (dmgLcdFrameValid || dmgRegLy != 0 || !dmgLcdOn())
        return false;
    // The parameter refers to the live countdown, so the comparison sees its value after catching
    // up.
    dmgCatchUp();
    return cyclesToLineEnd == dmgLinePeriod - dmgOamPeriod;
}

int hblankLength() {
    return dmgHblankPeriod - dmgTransferExtension();
}

}  // namespace

bool dmgVramWriteLocked() {
    return dmgDisplayState == LcdMode::Transfer && (dmgHasMonoChip() || !firstTransferBegins(dmgLycCountdown));
}

bool dmgVramReadLocked() {
    return dmgVramWriteLocked() ||
           (dmgModeState == LcdMode::Transfer && dmgHasMonoChip() && !firstTransferBegins(dmgLyCountdown));
}

bool dmgOamInUse() {
    return usesOam(dmgModeState) || usesOam(dmgDisplayState);
}

bool dmgOamReadLocked() {
    if (dmgHardware != DmgHardware::Colour || !dmgDoubleSpeed)
        return dmgOamInUse();
    dmgCatchUp();
    return dmgModeState == LcdMode::Transfer || usesOam(dmgDisplayState) ||
           (dmgDisplayState == LcdMode::Hblank && dmgDisplayCountdown == hblankLength());
}

bool dmgOamWriteLocked() {
    if (!dmgHasMonoChip())
        return dmgOamInUse();
    if (dmgDisplayState != LcdMode::Oam)
        return dmgDisplayState == LcdMode::Transfer;
    dmgCatchUp();
    return dmgDisplayCountdown <= dmgOamPeriod;
}

bool dmgPalettesLocked() {
    dmgCatchUp();
    // Keeps the first two cycles of the blank locked: without delays at single speed, countdowns
    // of 51 and 50.
    if (dmgModeState == LcdMode::Hblank && dmgModeCountdown >= hblankLength() - 1)
        return true;
    if (!dmgDoubleSpeed)
        return dmgDisplayState == LcdMode::Transfer;
    return dmgModeState == LcdMode::Transfer && dmgModeCountdown <= dmgTransferPeriod - 2;
}
