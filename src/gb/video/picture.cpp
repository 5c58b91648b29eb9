#include "gb/video/picture.h"

#include "common/host.h"
#include "gb/sgb/border.h"
#include "gb/sgb/sgb.h"

#include <algorithm>

namespace {

u8* pixelAddress(int x, int y) {
    return frameLine(dmgFrameWidth(), y) + x * (hostColorDepth / 8);
}

}  // namespace

void dmgStorePixels(int x, int y, std::span<const u16> colours) {
    storeFramePixels(pixelAddress(x, y), colours);
}

void dmgStoreScreenLine(int y, std::span<const u16, dmg::kScreenWidth> colours) {
    y += dmgFrameOffsetY();
    dmgStorePixels(dmgFrameOffsetX(), y, colours);
    if (hostColorDepth == 16)  // the filters take the spare pixel for the last one's neighbour
        std::fill_n(pixelAddress(dmgFrameWidth(), y), sizeof(u16), 0);
}

void dmgPresentFrame() {
    if (dmgSgbMask != dmg::SgbMask::None)
        return;
    dmgSgbDrawBorder();
    hostDrawFrame();
}
