// What happens once a frame, at line 144: the host is served, the pads are read and the picture is shown.
#pragma once

#include "common/frame_counter.h"
#include "common/run_settings.h"

inline FrameCounter dmgFrameCounter;
inline int dmgFrameSkipCount = 0;  // frames since the last one that was drawn

inline bool dmgFrameWanted() {
    return dmgFrameSkipCount >= framesToSkip();
}

void dmgEndFrame();

// With the LCD off. The first such frame is shown whatever the frame skip, so that the screen is seen to go blank.
void dmgEndBlankFrame(bool first);
