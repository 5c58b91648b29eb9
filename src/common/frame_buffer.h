// The picture that either machine draws, in the display's pixel format. At 16 and 32 bits a spare line lies on top and
// each line ends with four spare bytes, for the filters that read a pixel's neighbours; at 24 bits lines are packed.
#pragma once

#include "common/output_format.h"
#include "common/types.h"

#include <array>

struct PictureSize {
    int width;
    int height;

    bool operator==(const PictureSize&) const = default;
};

constexpr PictureSize kGbaPicture{240, 160};
constexpr PictureSize kGbPicture{160, 144};
constexpr PictureSize kBorderedPicture{256, 224};

// The filters read from one pixel before the spare line to the end of the second line below the picture.
constexpr size_t kFrameLeadBytes = 64;
constexpr size_t kFrameBytes = (kBorderedPicture.width + 1) * 4 * (1 + kBorderedPicture.height + 3);

alignas(64) inline std::array<u8, kFrameLeadBytes + kFrameBytes> frameStorage{};
inline constexpr u8* framePix = frameStorage.data() + kFrameLeadBytes;

inline int framePitch(int width) {
    return hostColorDepth == 24 ? width * 3 : width * (hostColorDepth / 8) + 4;
}

// The first pixel of line `y` of a picture that is `width` pixels wide.
inline u8* frameLine(int width, int y) {
    return framePix + framePitch(width) * (hostColorDepth == 24 ? y : y + 1);
}

inline void clearFrameBuffer() {
    frameStorage.fill(0);
}

// Stores console colours as display pixels from `destination` on.
void storeFramePixels(u8* destination, std::span<const u16> colors);

// The way back: the console colours of the display pixels from `source` on.
void loadFramePixels(const u8* source, std::span<u16> colors);
