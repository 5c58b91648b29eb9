// The filters and blenders run once a frame, so none of them may go to the heap for it: only a first call may, for the
// tables and the history that it keeps.
#include "filters/blenders.h"
#include "filters/pixel_format.h"
#include "picture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of this test program is counted.
void* operator new(std::size_t bytes) {
    ++allocations;
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes))
        return memory;
    throw std::bad_alloc();
}

// The compiler takes any pointer that reaches a delete for one from the library's new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

void operator delete(void* memory, std::size_t) noexcept {
    ::operator delete(memory);
}

namespace {

struct Magnifier {
    const char* name;
    FrameFilterFn at16, at32;
    int scale;
    bool reads565;  // on a 32-bit display the machines then draw 565
};

const Magnifier kMagnifiers[] = {
    {"Simple2x", filterSimple2x16, filterSimple2x32, 2, false},
    {"Simple3x", filterSimple3x16, filterSimple3x32, 3, false},
    {"Simple4x", filterSimple4x16, filterSimple4x32, 4, false},
    {"Pixelate", filterPixelate16, filterPixelate32, 2, false},
    {"Scanlines", filterScanlines16, filterScanlines32, 2, false},
    {"TvMode", filterTvMode16, filterTvMode32, 2, false},
    {"Bilinear", filterBilinear16, filterBilinear32, 2, false},
    {"BilinearPlus", filterBilinearPlus16, filterBilinearPlus32, 2, false},
    {"Scale2x", filterScale2x16, filterScale2x32, 2, false},
    {"2xSaI", filter2xSaI16, filter2xSaI32, 2, false},
    {"Super2xSaI", filterSuper2xSaI16, filterSuper2xSaI32, 2, false},
    {"SuperEagle", filterSuperEagle16, filterSuperEagle32, 2, false},
    {"Lq2x", filterLq2x16, filterLq2x32, 2, false},
    {"Hq2x", filterHq2x16, filterHq2x32, 2, false},
    {"Hq3x", filterHq3x16, filterHq3x32, 3, true},
    {"Hq4x", filterHq4x16, filterHq4x32, 4, true},
};

// How many allocations the second to fourth frames cost, after a first one.
template <class Draw> long allocationsAfterAFirstFrame(Draw draw) {
    draw();
    const long before = allocations;
    for (int frame = 0; frame < 3; ++frame)
        draw();
    return allocations - before;
}

TEST(Filters, NoFilterOrBlenderAllocatesAfterItsFirstFrame) {
    const PictureSize size = kBorderedPicture;
    const Picture source = Picture::random(size, 7);
    for (const OutputFormat& format : {kFormat565, kFormat32}) {
        for (const Magnifier& magnifier : kMagnifiers) {
            useFormat(format);
            if (magnifier.reads565)
                filterBeginForce565();
            const int pitch = magnifier.scale * size.width * format.depth / 8;
            Bytes surface(pitch * magnifier.scale * size.height);
            const FrameFilterFn filter = format.depth == 16 ? magnifier.at16 : magnifier.at32;
            u8* const frame = showInFrameBuffer(source);
            EXPECT_EQ(allocationsAfterAFirstFrame([&] {
                          filter(frame, framePitch(size.width), nullptr, surface.data(), pitch, size.width,
                                 size.height);
                      }),
                      0)
                << magnifier.name << " at " << format.depth << " bits";
            filterEndForce565();
        }

        for (const FrameBlendFn blender : {format.depth == 16 ? blendMotionBlur16 : blendMotionBlur32,
                                           format.depth == 16 ? blendSmart16 : blendSmart32}) {
            useFormat(format);
            blendReleaseBuffers();
            u8* const frame = showInFrameBuffer(source);
            EXPECT_EQ(
                allocationsAfterAFirstFrame([&] { blender(frame, framePitch(size.width), size.width, size.height); }),
                0)
                << "a blender at " << format.depth << " bits";
        }
    }
}

}  // namespace
