/*
 * Mixes a frame, in place, with frames kept from earlier calls. Both blenders share one history
 * and first have prepareHistory() fit it to the frame's size in bytes. The motion blur uses only
 * the newest buffer, while the smart blend reads all three and rotates them. What is stored is the
 * frame as it came in, before blending.
 */
#include "filters/blenders.h"

#include "filters/mixing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The last three frames as the machine drew them, newest first, laid out like the frame itself.
std::array<Bytes, 3> blendHistory;

// The history starts black. Frames of another size or depth would be noise, so the new frame then stands in for them.
void prepareHistory(const u8* frame, size_t bytes) {
    // Size is compared in bytes, padding included, so `frame` must be readable for pitch * height
    // bytes.
    for (Bytes& earlier : blendHistory) {
        if (earlier.empty())
            earlier.resize(bytes);
        else if (earlier.size() != bytes)
            earlier.assign(frame, frame + bytes);
    }
}

template <class Pixel> Pixel* lineOf(u8* picture, int pitch, int y) {
    return reinterpret_cast<Pixel*>(picture + y * pitch);
}

template <class Pixel> void motionBlur(u8* frame, int pitch, int width, int height) {
    prepareHistory(frame, pitch * height);
    const Averager mix;
    for (int y = 0; y < height; ++y) {
        Pixel* line = lineOf<Pixel>(frame, pitch, y);
        Pixel* previous = lineOf<Pixel>(blendHistory[0].data(), pitch, y);
        for (int x = 0; x < width; ++x) {
            const Pixel now = line[x];
            // The exchange stores the unblended pixel. Storing the mix instead would let old
            // frames trail on through later ones.
            line[x] = mix.halfSum(now, std::exchange(previous[x], now));
        }
    }
}

template <class Pixel> void smartBlend(u8* frame, int pitch, int width, int height) {
    prepareHistory(frame, pitch * height);
    const Averager mix;
    for (int y = 0; y < height; ++y) {
        Pixel* line = lineOf<Pixel>(frame, pitch, y);
        const Pixel* oneBack = lineOf<Pixel>(blendHistory[0].data(), pitch, y);
        const Pixel* twoBack = lineOf<Pixel>(blendHistory[1].data(), pitch, y);
        Pixel* threeBack = lineOf<Pixel>(blendHistory[2].data(), pitch, y);
        for (int x = 0; x < width; ++x) {
            // Once `c` is read, its place takes the new pixel, so the oldest buffer turns into the
            // newest without a second pass.
            const Pixel now = line[x], a = oneBack[x], b = twoBack[x], c = std::exchange(threeBack[x], now);
            // For a sequence A B A B, `now` equals `b` and differs from `c`, so it is mixed. A
            // lone flash, A A B A, has `now` equal to `c` and stays as it is.
            const bool flickers = (a != b) & (now != c) & ((now == b) | (a == c));
            line[x] = flickers ? mix.halfSum(now, a) : now;
        }
    }
    // The oldest buffer now holds the newest frame.
    std::rotate(blendHistory.begin(), blendHistory.end() - 1, blendHistory.end());
}

}  // namespace

void blendMotionBlur16(u8* frame, int pitch, int width, int height) {
    motionBlur<u16>(frame, pitch, width, height);
}

void blendMotionBlur32(u8* frame, int pitch, int width, int height) {
    motionBlur<u32>(frame, pitch, width, height);
}

void blendSmart16(u8* frame, int pitch, int width, int height) {
    smartBlend<u16>(frame, pitch, width, height);
}

void blendSmart32(u8* frame, int pitch, int width, int height) {
    smartBlend<u32>(frame, pitch, width, height);
}

void blendReleaseBuffers() {
    // Empty buffers make prepareHistory() start from black rather than from a copy of the frame.
    blendHistory = {};
}
