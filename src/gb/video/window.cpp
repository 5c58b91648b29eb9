/*
 * Works out which row of the window line LY shows. One counter holds either the next row or a
 * marker for a window not started, just enabled or missed. dmgTakeWindowRow moves it on, so a
 * second call for the same line would skip a row; dmgAddWindowDelay only reads it.
 */
#include "gb/video/window.h"

#include "common/run_settings.h"
#include "gb/model.h"
#include "gb/video/line.h"

using namespace dmg;

namespace {

constexpr u32 kWindowToggle = 1 << 13;

bool windowEnabled() {
    return dmgRegLcdc & lcdc::Window && (dmgColourMode || dmgRegLcdc & lcdc::Background);
}

bool awaitsStart() {
    // A counter of exactly 144 has run out and stays so; the missed value, 146, lies above it and
    // takes the latch again.
    return dmgWindowLine == kWindowNotStarted || dmgWindowLine > kScreenHeight;
}

void takeLatch(int lineUnlessMissed) {
    dmgWindowStartY = dmgWindowYLatch;
    dmgWindowLine = dmgWindowYLatch < dmgRegLy ? kWindowMissed : lineUnlessMissed;
}

}  // namespace

int dmgWindowLeft() {
    return dmgRegWx - 7;
}

void dmgAddWindowDelay() {
    const bool starting = dmgWindowLine == kWindowNotStarted && dmgWindowYLatch == dmgRegLy;
    const bool running = dmgWindowLine >= 0 && dmgWindowLine < kScreenHeight;
    if (windowEnabled() && (starting || running) && dmgWindowLeft() < kScreenWidth)
        dmgDelayTransfer(dmgWindowLeft(), dmgDoubleSpeed ? 3 : 1);
}

std::optional<int> dmgTakeWindowRow() {
    if (dmgWindowLine == kWindowJustEnabled) {
        takeLatch(0);
        return std::nullopt;
    }
    if (!windowEnabled() || !(layerToggleMask & kWindowToggle))
        return std::nullopt;
    if (awaitsStart())
        takeLatch(dmgWindowLine);
    if (dmgRegLy < dmgWindowStartY)
        return std::nullopt;
    if (dmgWindowLine == kWindowNotStarted)
        dmgWindowLine = 0;
    // This comes before the increment, so lines with the window off to the right use up no row.
    if (dmgWindowLeft() >= kScreenWidth || dmgWindowLine >= kScreenHeight)
        return std::nullopt;
    return dmgWindowLine++;
}
