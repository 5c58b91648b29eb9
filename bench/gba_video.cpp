// The Advance's picture unit on its own, and the demo cartridge as a typical game.

#include "gba/core.h"
#include "gba/io_registers.h"
#include "gba/lcd.h"
#include "gba/video/video.h"
#include "harness/bench.h"
#include "support/tools.h"

#include <algorithm>

namespace {

constexpr double kPixels = 240 * 160;

// Noise in every tile, map and palette, so that no layer has an easy line; and 64 sprites of 32 x 32.
void fillVideoMemory() {
    std::ranges::copy(randomBytes(gbaVramRegion.size(), 1), gbaVramRegion.data());
    std::ranges::copy(randomBytes(gbaPramRegion.size(), 2), gbaPramRegion.data());
    for (u16 i = 0; i < 128; ++i) {
        constexpr u16 kHidden = 0x200, kSize32 = 0x8000;
        // Visible rows run from 0 to 126 and columns stay below 208, so a 32 x 32 sprite lies
        // wholly inside the 240 x 160 picture; sprite 4 lands at row 8, column 212 % 208 = 4.
        gbaOamRegion.write<u16>(8 * i, i < 64 ? i * 2 : kHidden);
        gbaOamRegion.write<u16>(8 * i + 2, kSize32 | i * 53 % 208);
        // One product varies tile, priority and palette together: sprite 1 gets 0x1610, which is
        // tile 528, priority 1 and palette 1.
        gbaOamRegion.write<u16>(8 * i + 4, 512 | i * 0x1410);
    }
}

void setUpScene(u16 dispcnt, u16 bldmod) {
    fillVideoMemory();
    // Bits 8 to 12 place the maps at blocks 24, 26, 28 and 30, two apart because a text map of
    // this size fills two blocks. BG1 gets 0x7A01, with priority 1.
    for (u16 bg = 0; bg < 4; ++bg)
        gbaWriteIoRegister(io::BG0CNT + 2 * bg, 0x6000 | (24 + 2 * bg) << 8 | bg);
    for (const u32 diagonal : {io::BG2PA, io::BG2PD, io::BG3PA, io::BG3PD})
        gbaWriteIoRegister(diagonal, 0x100);
    gbaWriteIoRegister(io::WIN0H, 0x20D0);
    gbaWriteIoRegister(io::WIN0V, 0x1090);
    gbaWriteIoRegister(io::WININ, 0x3F);
    gbaWriteIoRegister(io::WINOUT, 0x1D);
    gbaWriteIoRegister(io::COLEV, 0x060A);
    gbaWriteIoRegister(io::BLDMOD, bldmod);
    gbaWriteIoRegister(io::DISPCNT, dispcnt);
    gbaApplyLayerSwitches();
}

void scrollAndDrawFrame() {
    // The old value comes from the shadow, and each register moves by one more than the register
    // before it, so the layers scroll at different speeds.
    for (u32 offset = io::BG0HOFS; offset <= io::BG3VOFS; offset += 2)
        gbaWriteIoRegister(offset, gbaShadow(offset) + offset / 2);
    for (u16 line = 0; line < kVisibleLines; ++line) {
        gbaShadow(io::VCOUNT) = line;
        gbaDrawLine();
    }
}

void measureScene(Bench& bench, u16 dispcnt, u16 bldmod) {
    setUpScene(dispcnt, bldmod);
    const double instructions = bench.instructions(scrollAndDrawFrame, 8);
    bench.report("host instructions a frame", instructions, atMost(3e6));
    bench.report("host instructions a pixel", instructions / kPixels);
    bench.report("microseconds a frame", bench.seconds(scrollAndDrawFrame) * 1e6);
}

// Bit 0 makes BG0 the upper layer, bit 6 selects blending, and bits 9 to 13 let the other layers,
// the sprites and the backdrop show through.
constexpr u16 kBlendBg0OverAll = 0x3E41;

// Four scrolling text layers with the sprites, blended; two affine layers with the sprites and a window; mode 3 alone.
const Workload kText("advance/video/text", [](Bench& bench) { measureScene(bench, 0x1F40, kBlendBg0OverAll); });
const Workload kAffine("advance/video/affine", [](Bench& bench) { measureScene(bench, 0x3C42, 0); });
const Workload kBitmap("advance/video/bitmap", [](Bench& bench) { measureScene(bench, 0x0403, 0); });

void runFrame() {
    gbaRunCycles(kGbaFrameCycles);
}

const Workload kDemo("advance/demo", [](Bench& bench) {
    constexpr int kFramesToStartUp = 60;
    gbaLoadRom(cartridgePath("demo.gba"));
    gbaInitCore({}, false);
    gbaResetCore();
    for (int frame = 0; frame < kFramesToStartUp; ++frame)
        runFrame();
    bench.report("host instructions a frame", bench.instructions(runFrame, 10));
    bench.report("times real time", kFrameSeconds / bench.seconds(runFrame), atLeast(40));
});

}  // namespace
