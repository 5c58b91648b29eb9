// Three neighbouring lines of a frame with the picture's edge repeated all round, so that a kernel can look at any
// pixel's eight neighbours without a test for the edge.
#pragma once

#include "common/frame_buffer.h"
#include "filters/filter_job.h"

#include <algorithm>
#include <array>

constexpr int kWidestPicture = kBorderedPicture.width;

struct Offset {
    int dx;
    int dy;

    constexpr bool operator==(const Offset&) const = default;
};

constexpr Offset kCentre{0, 0};
constexpr Offset kAbove{0, -1};
constexpr Offset kBelow{0, 1};
constexpr Offset kLeft{-1, 0};
constexpr Offset kRight{1, 0};
constexpr Offset kAboveLeft{-1, -1};
constexpr Offset kAboveRight{1, -1};
constexpr Offset kBelowLeft{-1, 1};
constexpr Offset kBelowRight{1, 1};

constexpr int kWindowStride = kWidestPicture + 16;

// A pixel within a LineWindow.
template <class Cell> struct Neighbourhood {
    const Cell* centre;

    Cell operator[](Offset offset) const { return centre[offset.dy * kWindowStride + offset.dx]; }
};

template <class Cell> class LineWindow {
public:
    // Centres the window on line `y`, which counts up from 0. A cell holds convert(pixel).
    template <class Pixel> void moveTo(const FilterJob& job, int y, auto convert) {
        if (y == 0) {
            push(job.sourceLine<Pixel>(0), job.width, convert);
            push(job.sourceLine<Pixel>(0), job.width, convert);
        }
        push(job.sourceLine<Pixel>(std::min(y + 1, job.height - 1)), job.width, convert);
    }

    void moveTo(const FilterJob& job, int y) {
        moveTo<Cell>(job, y, [](Cell pixel) { return pixel; });
    }

    Neighbourhood<Cell> at(int x) const { return {cells_.data() + kWindowStride + 1 + x}; }

private:
    void push(const auto* line, int width, auto convert) {
        Cell* bottom = std::copy(cells_.data() + kWindowStride, cells_.data() + cells_.size(), cells_.data());
        std::transform(line, line + width, bottom + 1, convert);
        bottom[0] = bottom[1];
        bottom[width + 1] = bottom[width];
    }

    std::array<Cell, 3 * kWindowStride> cells_{};
};
