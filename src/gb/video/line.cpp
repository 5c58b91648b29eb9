#include "gb/video/line.h"

#include "gb/model.h"
#include "gb/video/palette.h"

#include <utility>

using namespace dmg;

namespace {

// A hold of the transfer from a pixel on. A line has at most ten sprites and the window.
struct TransferDelay {
    int firstPixel;
    int cycles;
};

constexpr int kMostDelays = 11;

std::array<TransferDelay, kMostDelays> notedDelays;
int notedCount = 0;
bool clearNoted = false;  // the entries before the last are still the previous line's

// Every entry but the last, which is kept up to date as the holds are noted.
std::span<u8> pixelTicks() {
    return std::span(dmgLineSpriteTicks).first(dmgLineSpriteTicks.size() - 1);
}

}  // namespace

void dmgClearTransferDelays() {
    dmgLineSpriteTicks.back() = 0;
    notedCount = 0;
    clearNoted = dmgTransferDelaysNoted = true;
}

void dmgDelayTransfer(int firstPixel, int cycles) {
    if (notedCount == kMostDelays)
        dmgSettleTransferDelays();
    notedDelays[notedCount++] = {firstPixel, cycles};
    dmgLineSpriteTicks.back() += cycles;
    dmgTransferDelaysNoted = true;
}

void dmgSettleTransferDelays() {
    if (std::exchange(clearNoted, false))
        std::ranges::fill(pixelTicks(), 0);
    for (const TransferDelay& delay : std::span(notedDelays).first(notedCount))
        for (u8& ticks : pixelTicks().subspan(std::min<size_t>(std::max(delay.firstPixel, 0), pixelTicks().size())))
            ticks += delay.cycles;
    notedCount = 0;
    dmgTransferDelaysNoted = false;
}

void dmgResetTransferDelays() {
    dmgLineSpriteTicks = {};
    notedCount = 0;
    clearNoted = dmgTransferDelaysNoted = false;
}

void dmgCarryOverHistories() {
    if (std::exchange(dmgHistoriesVary, false))
        for (DmgLineHistory* history : {&dmgLineScy, &dmgLineScx, &dmgLineBgp, &dmgLineObp0, &dmgLineObp1})
            history->fill(u8(history->back()));
}

void dmgOutputLine(int y) {
    if (dmgColourOption)
        for (u16& colour : dmgLineColours.visible())
            colour = dmgColourCorrection[colour & kWhite];
    dmgStoreScreenLine(y, dmgLineColours.visible());
}

void dmgOutputBlankLine(int y, BlankShade shade) {
    const int entry = shade == BlankShade::Lightest ? 0 : 3;
    dmgLineColours.storage.fill(dmgColourMode ? kGreys[entry] : dmgPalette[entry]);
    dmgOutputLine(y);
}
