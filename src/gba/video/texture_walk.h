// A straight path through a texture, as a rotated or scaled line takes it.
#pragma once

#include "common/frame_buffer.h"
#include "gba/video/lanes.h"

namespace gba_video {

// Texture coordinates with eight bits of fraction. They wrap, as the hardware's counters do.
struct TexturePoint {
    u32 x = 0;
    u32 y = 0;

    TexturePoint advanced(TexturePoint step, int times = 1) const { return {x + step.x * times, y + step.y * times}; }
};

// The texels that a line passes over, eight pixels at a time.
class Walk {
public:
    Walk(TexturePoint start, TexturePoint step) : columns_(start.x, step.x), rows_(start.y, step.y) {}

    Lanes columns() const { return columns_.texels(); }
    Lanes rows() const { return rows_.texels(); }

    // As unsigned numbers, negative coordinates are far beyond any texture: one comparison finds both edges.
    Lanes inside(PictureSize size) const { return columns_.below(size.width) & rows_.below(size.height); }

    void next() {
        columns_.next();
        rows_.next();
    }

private:
    // A coordinate's 32 bits, kept as two halves.
    class Axis {
    public:
        Axis(u32 start, u32 step) : stepLow_(step * kLanes), stepHigh_(step * kLanes >> 16) {
            for (int lane = 0; lane < kLanes; ++lane, start += step) {
                low_[lane] = start;
                high_[lane] = start >> 16;
            }
        }

        Lanes texels() const { return std::bit_cast<Lanes>(high_ << 8 | low_ >> 8); }
        Lanes below(u16 size) const { return (high_ >> 8 == 0) & (std::bit_cast<UnsignedLanes>(texels()) < size); }

        void next() {
            low_ += stepLow_;
            high_ += stepHigh_ + std::bit_cast<UnsignedLanes>(-(low_ < stepLow_));
        }

    private:
        UnsignedLanes low_;
        UnsignedLanes high_;
        u16 stepLow_;
        u16 stepHigh_;
    };

    Axis columns_;
    Axis rows_;
};

}  // namespace gba_video
