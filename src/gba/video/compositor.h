// Stacks the layers of a line and turns what is on top into `gbaComposedLine`. Every step is a plain loop over the
// whole line with no branch inside, for the compiler to vectorise.
#pragma once

#include "gba/video/line_buffers.h"
#include "gba/video/windows.h"

namespace gba_video {

class Compositor {
public:
    // Starts with the backdrop alone. `palette` has 512 colours.
    explicit Compositor(const void* palette);

    void add(const Line<PixelWord>& layer);

    // Adds the layer only where the controls have its bit.
    void add(const Line<PixelWord>& layer, u8 layerBit, const WindowControls& controls);

    // The front pixels as they are.
    void finish() const;

    // The same with BLDMOD's effect, on the pixels whose controls allow it and on semi-transparent sprites.
    void finishWithEffects(const WindowControls& controls) const;

private:
    void insert(int x, PixelWord word);
    void lookUp(const Line<PixelWord>& words, Line<u16>& colors) const;

    const u8* palette_;
    Line<PixelWord> front_;
    Line<PixelWord> behind_;  // the backdrop lies behind itself
};

}  // namespace gba_video
