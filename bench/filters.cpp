// The magnifiers and blenders on a frame of the demo, each against a plain copy of as many bytes as it writes.
#include "harness/bench.h"

#include "common/frame_buffer.h"
#include "filters/blenders.h"
#include "filters/filters.h"
#include "filters/pixel_format.h"
#include "gba/core.h"
#include "support/tools.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = kGbaPicture.width;
constexpr int kHeight = kGbaPicture.height;
constexpr Target kShareOfFrame = atMost(15);

// A row that leaves out the later fields doubles the picture, has no limit against a plain copy,
// and takes the frame buffer in the current format.
struct Magnifier {
    std::string name;
    FrameFilterFn at16, at32;
    int scale = 2;
    Target copies = {};
    bool reads565 = false;
};

const Magnifier kMagnifiers[] = {
    {"Simple 2x", filterSimple2x16, filterSimple2x32, 2, atMost(3)},
    {"Simple 3x", filterSimple3x16, filterSimple3x32, 3, atMost(3)},
    {"Simple 4x", filterSimple4x16, filterSimple4x32, 4, atMost(3)},
    {"Pixelate", filterPixelate16, filterPixelate32},
    {"Scanlines", filterScanlines16, filterScanlines32},
    {"TV Mode", filterTvMode16, filterTvMode32},
    {"Bilinear", filterBilinear16, filterBilinear32},
    {"Bilinear Plus", filterBilinearPlus16, filterBilinearPlus32},
    {"Scale2x", filterScale2x16, filterScale2x32},
    {"2xSaI", filter2xSaI16, filter2xSaI32},
    {"Super 2xSaI", filterSuper2xSaI16, filterSuper2xSaI32},
    {"Super Eagle", filterSuperEagle16, filterSuperEagle32},
    {"LQ2x", filterLq2x16, filterLq2x32},
    {"HQ2x", filterHq2x16, filterHq2x32},
    {"HQ3x", filterHq3x16, filterHq3x32, 3, {}, true},
    {"HQ4x", filterHq4x16, filterHq4x32, 4, atMost(25), true},
};

// Leaves the same moment of the demo in the frame buffer every time, in the current format.
void drawGamePicture() {
    constexpr int kRuns = 200;
    if (!gbaLoadRom(cartridgePath("demo.gba")))
        std::exit(EXIT_FAILURE);
    gbaInitCore({}, false);
    gbaResetCore();
    for (int run = 0; run < kRuns; ++run)
        gbaRunCycles(gbaCoreDriver.cyclesPerRun);
    gbaFreeMemory();
}

// A frame lasts about 16.74 ms, so a filter that takes 1.67 ms scores 10, and the limit of 15 is
// reached at about 2.5 ms.
void reportShareOfFrame(Bench& bench, const std::string& name, double seconds) {
    bench.report(name + ", per cent of a frame", 100 * seconds / kFrameSeconds, kShareOfFrame);
}

// The surface is copied out once, before the timing, and copied back in each timed call, so as
// many bytes are written as the surface holds. DoNotOptimize keeps the compiler from dropping a
// copy whose result nobody reads.
double secondsToCopy(Bench& bench, Bytes& surface) {
    const Bytes picture = surface;
    return bench.seconds(
        [&] { benchmark::DoNotOptimize(std::memcpy(surface.data(), picture.data(), picture.size())); });
}

void measureMagnifier(Bench& bench, const Magnifier& magnifier) {
    const int depth = hostColorDepth;
    const FrameFilterFn filter = depth == 16 ? magnifier.at16 : magnifier.at32;
    // Bytes in one output row. At 16 bits and twice the size that is 2 * 240 * 16 / 8 = 960, and
    // with 320 rows the surface holds 307,200 bytes.
    const int pitch = magnifier.scale * kWidth * depth / 8;
    Bytes surface(pitch * magnifier.scale * kHeight);
    // This has to come before the picture is drawn, since drawGamePicture draws in whatever format
    // is set at that moment.
    if (magnifier.reads565)
        filterBeginForce565();
    drawGamePicture();

    const double seconds = bench.seconds(
        [&] { filter(frameLine(kWidth, 0), framePitch(kWidth), nullptr, surface.data(), pitch, kWidth, kHeight); });
    reportShareOfFrame(bench, magnifier.name, seconds);
    if (magnifier.copies.kind != Target::None)
        bench.report(magnifier.name + ", times a plain copy", seconds / secondsToCopy(bench, surface),
                     magnifier.copies);
    filterEndForce565();
}

// A blender gets no destination, only the frame buffer, so no surface is set up, and the picture
// is not redrawn between timed calls.
void measureBlender(Bench& bench, const std::string& name, FrameBlendFn blender) {
    drawGamePicture();
    reportShareOfFrame(bench, name,
                       bench.seconds([&] { blender(frameLine(kWidth, 0), framePitch(kWidth), kWidth, kHeight); }));
}

// The format is set before anything is measured, because drawGamePicture draws in it and
// measureMagnifier picks its variant by hostColorDepth.
void measureAll(Bench& bench, const OutputFormat& format) {
    setOutputFormat(format);
    filterInitPixelFormat(565);
    for (const Magnifier& magnifier : kMagnifiers)
        measureMagnifier(bench, magnifier);
    measureBlender(bench, "Motion Blur", format.depth == 16 ? blendMotionBlur16 : blendMotionBlur32);
    measureBlender(bench, "Smart", format.depth == 16 ? blendSmart16 : blendSmart32);
}

const Workload kAt16Bits("filters/16-bit", [](Bench& bench) { measureAll(bench, kFormat565); });
const Workload kAt32Bits("filters/32-bit", [](Bench& bench) { measureAll(bench, kFormat32); });

}  // namespace
