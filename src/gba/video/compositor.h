// Stacks the layers of a line and turns what is on top into `gbaComposedLine`.
#pragma once

#include "gba/video/line_buffers.h"
#include "gba/video/windows.h"

namespace gba_video {

constexpr size_t kMostLayers = 5;

class Compositor {
public:
    // The layers may come in any order. `palette` has 512 colours.
    Compositor(std::span<const Line<PixelWord>* const> layers, const void* palette);

    // The front pixels as they are.
    void finish() const;

    // The same with BLDMOD's effect, on the pixels whose controls allow it and on semi-transparent sprites.
    void finishWithEffects(const WindowControls& controls) const;

private:
    template <size_t Count> void stack(std::span<const Line<PixelWord>* const> layers);
    Lanes colorsOf(Lanes words) const;

    const u8* palette_;
    Line<PixelWord> front_;
    Line<PixelWord> behind_;  // the backdrop lies behind itself
};

}  // namespace gba_video
