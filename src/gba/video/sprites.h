// The sprite unit. It goes through all entries for every line, and stops drawing when the line's cycles run out.
#pragma once

namespace gba_video {

// Fills `gbaLineObj`, if sprites are on. True when the line holds a semi-transparent sprite, which blends whatever
// BLDMOD selects.
bool gbaRenderObjLine();

// Fills `gbaLineObjWindow`, with the cycles that `gbaRenderObjLine` had left for each sprite of the same line.
void gbaRenderObjWindowLine();

}  // namespace gba_video
