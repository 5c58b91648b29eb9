// Pictures as plain numbers, and the way through a filter and back. The models in these tests take pixels apart channel
// by channel, so they share no arithmetic with the kernels.
#pragma once

#include "common/frame_buffer.h"
#include "filters/filters.h"

#include <functional>
#include <gmock/gmock.h>

constexpr OutputFormat kFormat32RedLowest{32, 3, 11, 19};
constexpr OutputFormat kAllFormats[] = {kFormat565, kFormat555, kFormat32, kFormat32RedLowest};

struct Picture {
    int width;
    int height;
    std::vector<u32> pixels = std::vector<u32>(width * height);

    static Picture of(PictureSize size, const std::function<u32(int x, int y)>& colorAt);

    // Patches of a few colours, so that neighbours are often equal and every rule has its turn.
    static Picture random(PictureSize size, u32 seed);

    // Black outside the picture, as the frame buffer's margins are.
    u32 at(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0 : pixels[y * width + x]; }
    u32 clamped(int x, int y) const;
};

testing::AssertionResult samePictures(const Picture& actual, const Picture& expected);

// Sets the format and its masks, as a display does when it opens.
void useFormat(const OutputFormat& format);

// Calls `combine` with each channel of the current format in turn, taken from all the pixels.
using Channels = std::vector<int>;
u32 perChannel(const std::vector<u32>& pixels, const std::function<int(const Channels&)>& combine);
u32 meanOf(const std::vector<u32>& pixels);
u32 sumOfHalves(u32 a, u32 b);

// Puts the picture into the frame buffer, and gives its first pixel.
u8* showInFrameBuffer(const Picture& picture);
Picture readPicture(const u8* first, int pitch, PictureSize size, int depth);

// The filter's output. Fails the test if the filter writes beside it.
Picture filtered(FrameFilterFn filter, int scale, const Picture& source);
