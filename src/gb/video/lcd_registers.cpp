/*
 * Carries out writes to the LCD's registers along with what they set off in the timing machines,
 * the window and the STAT sources, and gives STAT and LY as the processor sees them. Scroll and
 * shade writes go through record(), which files them by dot in the line histories, so that a line
 * drawn later shows a change where it happened. An LCDC write that flips the On bit sets the
 * machines up afresh.
 */
#include "gb/video/lcd_registers.h"

#include "gb/model.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"
#include "gb/video/window.h"

#include <algorithm>

using namespace dmg;

namespace {

void setModes(LcdMode mode) {
    dmgModeState = dmgDisplayState = mode;
    dmgRegStat = (dmgRegStat & ~stat::Mode) | u8(mode);
    dmgStatLines = 0;
}

void switchOn() {
    setModes(LcdMode::Oam);
    dmgLineToggle = dmgModeToggle = false;
    // At single speed the display machine gets 20 cycles and the mode machine 19, the compare 114
    // and the line counter 113, which puts the first of each pair a cycle ahead.
    dmgDisplayCountdown = dmgOamPeriod - dmgDoubleSpeed;
    dmgModeCountdown = dmgDisplayCountdown - 1;
    dmgLycCountdown = dmgLinePeriod - dmgDoubleSpeed;
    dmgLyCountdown = dmgLycCountdown - 1;
    dmgRegLy = 0;
    dmgWindowLine = dmgWindowYLatch = kWindowMissed;
    dmgRaiseStatSource(source::Oam);
    dmgCompareLyc();
}

void switchOff() {
    setModes(LcdMode::Hblank);
    dmgModeCountdown = 0;
    dmgLcdFrameValid = false;
    dmgLcdOffGuard = 6;
    dmgLcdOffPhase = LcdOffPhase::Fading;
    // At single speed and LY 144 this is 49 + 6 * 114 = 733 cycles. From LY 151 on it is negative,
    // and the fade ends at the next step.
    dmgLcdOffCountdown = (49 << dmgDoubleSpeed) + (150 - dmgRegLy) * dmgLinePeriod;
}

// The STAT source that goes with a mode. The transfer has none.
u8 sourceOf(LcdMode mode) {
    // The transfer's 3 would give 8, which is the LYC bit. The mask turns it into 0, which
    // dmgRaiseStatSource() ignores.
    return 1 << int(mode) & source::Modes;
}

// A write during the transfer holds from the pixel that is being drawn; any other holds for a whole line.
void record(DmgLineHistory& history, u8 value, bool transferring, int cyclesToLineEnd) {
    // Cycles since the transfer began. At single speed, 84 cycles before the line's end make 114 -
    // 20 - 84 = 10, so entries from 40 on take the value and the first 40 keep theirs.
    const int elapsed = dmgLinePeriod - dmgOamPeriod - cyclesToLineEnd;
    const int first = transferring ? std::clamp<int>(elapsed * dmgDotsPerCycle(), 0, history.size()) : 0;
    std::fill(history.begin() + first, history.end(), value);
    dmgHistoriesVary |= first > 0;
}

void record(DmgLineHistory& history, u8 value) {
    record(history, value, dmgDisplayState == LcdMode::Transfer, dmgLycCountdown);
}

}  // namespace

u8 dmgReadStat() {
    // Between the vertical blank and the first line the mode bits drop for a cycle.
    const bool glitch = dmgModeState == LcdMode::Oam && dmgDisplayState == LcdMode::Vblank && !dmgDoubleSpeed &&
                        dmgHardware != DmgHardware::Gba;
    return 0x80 | (glitch ? dmgRegStat & ~stat::Mode : dmgRegStat);
}

u8 dmgReadLy() {
    constexpr int kLastLineLessOne = 113;
    if (dmgRegLcdc == 0)
        return 0;
    if (dmgModeState != LcdMode::Vblank || dmgRegLy == 0 || dmgHardware == DmgHardware::Gba)
        return dmgRegLy;
    // LY changes only at events, but the countdown is exact only after catching up.
    dmgCatchUp();
    return dmgModeCountdown == kLastLineLessOne ? 0 : dmgRegLy;
}

void dmgWriteLcdc(u8 value) {
    const u8 changed = dmgRegLcdc ^ value;
    if (changed & value & lcdc::Window) {
        if (dmgWindowLine == kWindowNotStarted && dmgRegLy > dmgRegWy)
            dmgWindowLine = kWindowMissed;
        else if (dmgRegLy == dmgRegWy)
            dmgWindowLine = kWindowJustEnabled;
    }
    // Stored before switchOn(), whose dmgCompareLyc() does nothing while the register says the LCD
    // is off.
    dmgRegLcdc = value;
    if (!(changed & lcdc::On))
        return;
    if (dmgLcdOn() && dmgLcdOffGuard == 0)
        switchOn();
    else
        switchOff();
}

void dmgWriteStat(u8 value) {
    constexpr u8 kReadOnly = stat::Mode | stat::Coincidence;
    dmgRegStat = (dmgRegStat & kReadOnly) | (value & ~kReadOnly);

    // For the length of the write the mono chip has every source enabled.
    const bool blanking = dmgLcdOn() && (dmgModeState == LcdMode::Hblank || dmgModeState == LcdMode::Vblank);
    if (dmgHasMonoChip() && ((blanking && dmgStatLines == 0) || dmgRegLy == dmgRegLyc))
        dmgRegIf |= irq::Stat;

    // Sources that are no longer enabled must go first, or they would swallow the request of the
    // current mode.
    dmgStatLines &= dmgEnabledStatSources();
    if (dmgLcdOn())
        dmgRaiseStatSource(sourceOf(dmgModeState));
    dmgCompareLyc();
}

void dmgWriteScy(u8 value) {
    record(dmgLineScy, value, dmgModeState == LcdMode::Transfer || dmgDisplayState == LcdMode::Transfer,
           dmgLyCountdown);
    dmgRegScy = value;
}

void dmgWriteScx(u8 value) {
    record(dmgLineScx, value);
    dmgRegScx = value;
}

void dmgWriteLyc(u8 value) {
    if (value == dmgRegLyc)
        return;
    dmgRegLyc = value;
    dmgCompareLyc();
}

void dmgWriteWy(u8 value) {
    dmgRegWy = value;
    // Otherwise the write reaches only dmgRegWy, and the latch keeps the value it had.
    if (value >= dmgRegLy && (dmgWindowLine < 0 || dmgWindowLine >= kScreenHeight)) {
        dmgWindowLine = kWindowNotStarted;
        dmgWindowYLatch = value;
    }
}

void dmgWriteShades(u16 address, u8 value) {
    constexpr std::array kHistories{&dmgLineBgp, &dmgLineObp0, &dmgLineObp1};
    constexpr std::array kShades{&dmgBgShades, &dmgObj0Shades, &dmgObj1Shades};
    record(*kHistories[address - io::BGP], value);
    *kShades[address - io::BGP] = dmgUnpackShades(value);
    dmgMemory[address] = value;
}
