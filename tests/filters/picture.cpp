/*
 * Builds test pictures, carries them through the frame buffer and a filter, and does the reference
 * arithmetic channel by channel. The global pixel format ties it together: it decides the palette,
 * the bytes per pixel and the channel masks, so useFormat comes before any of the others. A
 * picture is copied into the frame buffer, filtered into a scratch surface and read back as plain
 * numbers, which samePictures then compares.
 */
#include "picture.h"

#include "filters/pixel_format.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

namespace {

// At 32 bits the same three bytes serve whether red is highest or lowest, since callers treat all
// channels alike. A green shift of 6 tells 565 from 555.
std::array<u32, 3> channelMasks() {
    if (hostColorDepth == 32)
        return {0xFF0000, 0xFF00, 0xFF};
    if (hostGreenShift == 6)
        return {0xF800, 0x07E0, 0x1F};
    return {0x7C00, 0x03E0, 0x1F};
}

}  // namespace

Picture Picture::of(PictureSize size, const std::function<u32(int, int)>& colorAt) {
    Picture picture{size.width, size.height};
    // Goes in reading order, which `random` relies on because its colour function keeps state.
    for (int i = 0; i < size.width * size.height; ++i)
        picture.pixels[i] = colorAt(i % size.width, i / size.width);
    return picture;
}

Picture Picture::random(PictureSize size, u32 seed) {
    std::mt19937 next(seed);
    const auto [red, green, blue] = channelMasks();
    const u32 white = red | green | blue;
    std::vector<u32> palette;
    return of(size, [&](int x, int y) {
        if (x == 0 && y % 8 == 0) {
            // A new palette starts every eight rows. In every second one, the first two colours
            // differ just in the lowest blue bit, which tells exact comparisons from tolerant
            // ones.
            const u32 color = next() & white;
            palette = {color, y % 16 ? white : color ^ (blue & 1), static_cast<u32>(next() & white), 0};
        }
        // Two colours are in use in the left third, three in the middle and all four in the right.
        return palette[next() % (2 + x * 3 / size.width)];
    });
}

u32 Picture::clamped(int x, int y) const {
    return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

testing::AssertionResult samePictures(const Picture& actual, const Picture& expected) {
    // Stops at the end of the shorter list, so the sizes must be compared before `got` and
    // `wanted` are read.
    const auto [got, wanted] = std::ranges::mismatch(actual.pixels, expected.pixels);
    if (got == actual.pixels.end() && wanted == expected.pixels.end())
        return testing::AssertionSuccess();
    if (actual.pixels.size() != expected.pixels.size())
        return testing::AssertionFailure() << "the sizes differ";
    const auto index = got - actual.pixels.begin();
    return testing::AssertionFailure() << "pixel " << index % actual.width << ", " << index / actual.width << " is "
                                       << (testing::Message() << std::hex << *got << " and should be " << *wanted);
}

void useFormat(const OutputFormat& format) {
    // A test may have left the 565 detour on, and it has to end before the new format is set.
    filterEndForce565();
    setOutputFormat(format);
    ASSERT_TRUE(filterInitPixelFormat(format == kFormat555 ? 555 : 565));
}

u32 perChannel(const std::vector<u32>& pixels, const std::function<int(const Channels&)>& combine) {
    u32 result = 0;
    Channels values(pixels.size());
    for (const u32 mask : channelMasks()) {
        const int shift = std::countr_zero(mask);
        std::ranges::transform(pixels, values.begin(), [&](u32 pixel) { return (pixel & mask) >> shift; });
        // The result is not masked, so `combine` must stay within the channel's range or it spills
        // into the next one.
        result |= combine(values) << shift;
    }
    return result;
}

u32 meanOf(const std::vector<u32>& pixels) {
    // Truncates, and needs at least one pixel because it divides by their number.
    return perChannel(pixels, [](const Channels& c) { return std::accumulate(c.begin(), c.end(), 0) / c.size(); });
}

u32 sumOfHalves(u32 a, u32 b) {
    return perChannel({a, b}, [](const Channels& c) { return c[0] / 2 + c[1] / 2; });
}

u8* showInFrameBuffer(const Picture& picture) {
    const int bytes = hostColorDepth / 8;
    // Removes what an earlier, perhaps larger picture left around this one.
    clearFrameBuffer();
    for (int i = 0; i < picture.width * picture.height; ++i)
        std::memcpy(frameLine(picture.width, i / picture.width) + i % picture.width * bytes, &picture.pixels[i], bytes);
    return frameLine(picture.width, 0);
}

Picture readPicture(const u8* first, int pitch, PictureSize size, int depth) {
    return Picture::of(size, [&](int x, int y) {
        u32 pixel = 0;
        std::memcpy(&pixel, first + y * pitch + x * depth / 8, depth / 8);
        return pixel;
    });
}

Picture filtered(FrameFilterFn filter, int scale, const Picture& source) {
    constexpr int kGapBytes = 12;
    constexpr u8 kUntouched = 0xA5;
    const PictureSize size{scale * source.width, scale * source.height};
    // The surface's depth, not the source's: during the 565 detour the two can differ.
    const int depth = surfaceFormat().depth;
    // Each line ends in a gap and one whole line follows the last. At 2x and 16 bits, a source 10
    // pixels wide gives 20 * 2 + 12 = 52 bytes.
    const int pitch = size.width * depth / 8 + kGapBytes;
    Bytes surface(pitch * (size.height + 1), kUntouched);
    filter(showInFrameBuffer(source), framePitch(source.width), nullptr, surface.data(), pitch, source.width,
           source.height);

    const Picture output = readPicture(surface.data(), pitch, size, depth);
    // Once the output has been read, the picture area is painted over too, so any byte that still
    // differs was written outside it.
    for (int y = 0; y < size.height; ++y)
        std::fill_n(&surface[y * pitch], pitch - kGapBytes, kUntouched);
    EXPECT_EQ(std::ranges::count(surface, kUntouched), std::ssize(surface)) << "written outside the picture";
    return output;
}
