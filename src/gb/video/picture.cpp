#include "gb/video/picture.h"

#include "common/host.h"
#include "gb/sgb/border.h"
#include "gb/sgb/sgb.h"

#include <algorithm>
#include <vector>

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

// The frame's lines change their length, so the screen has to be moved.
void dmgReframePicture(bool withBorder) {
    std::vector<std::array<u16, dmg::kScreenWidth>> screen(dmg::kScreenHeight);
    for (int y = 0; y < dmg::kScreenHeight; ++y)
        loadFramePixels(pixelAddress(dmgFrameOffsetX(), dmgFrameOffsetY() + y), screen[y]);

    dmgBorderShown = withBorder;
    clearFrameBuffer();
    for (int y = 0; y < dmg::kScreenHeight; ++y)
        dmgStoreScreenLine(y, screen[y]);
    dmgSgbDrawBorder();
}

void dmgPresentFrame() {
    if (dmgSgbMask != dmg::SgbMask::None)
        return;
    dmgSgbDrawBorder();
    hostDrawFrame();
}
