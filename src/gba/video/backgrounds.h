// The three kinds of background. Each generator fills that background's line buffer for line VCOUNT.
#pragma once

#include "gba/video/line_buffers.h"
#include "gba/video/registers.h"
#include "gba/video/texture_walk.h"

#include <algorithm>

namespace gba_video {

// The internal reference points of the affine backgrounds: where the last line drawn began.
inline TexturePoint gbaBg2Ref;
inline TexturePoint gbaBg3Ref;

// The last line drawn in modes 1 to 5. A line above it belongs to a new frame.
inline int gbaLastRenderedLine = 0;

void gbaRenderTextBgLine(int number);
void gbaRenderAffineBgLine(int number);  // 2 or 3
void gbaRenderMode3Bg2Line();
void gbaRenderMode4Bg2Line();
void gbaRenderMode5Bg2Line();

// What the generators share.
struct Background {
    explicit Background(int number)
        : control{gbaBgControl[number]}, tag(priorityBits(control.priority()) | backgroundLayer(number)),
          line(*gbaLayerLines[number]) {}

    // How far the current line lies below the top of its mosaic block.
    int linesIntoMosaic() const { return control.mosaic() ? currentLine() % Mosaic{}.backgroundHeight() : 0; }

    void applyHorizontalMosaic() const {
        const int width = Mosaic{}.backgroundWidth();
        if (!control.mosaic() || width == 1)
            return;
        for (int x = 0; x < kLineWidth; x += width)
            std::fill_n(&line[x], std::min(width, kLineWidth - x), PixelWord{line[x]});
    }

    BackgroundControl control;
    PixelWord tag;  // a pixel word that lacks only its palette entry
    Line<PixelWord>& line;
};

}  // namespace gba_video
