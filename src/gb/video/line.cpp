#include "gb/video/line.h"

#include "gb/model.h"
#include "gb/video/palette.h"

#include <utility>

using namespace dmg;

void dmgDelayTransfer(int firstPixel, int cycles) {
    for (u8& ticks : std::span(dmgLineSpriteTicks).subspan(std::max(firstPixel, 0)))
        ticks += cycles;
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
