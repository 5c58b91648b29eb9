// The window's vertical state. It keeps a line counter of its own, which only runs on lines where it is drawn, and it
// starts only if LY passes the latched WY.
#pragma once

#include "common/types.h"

#include <optional>

namespace dmg {

// What `dmgWindowLine` holds when it is not the next row to draw.
constexpr s32 kWindowJustEnabled = -2;  // on the very line of WY: it starts a line late
constexpr s32 kWindowNotStarted = -1;
constexpr s32 kWindowMissed = 146;

}  // namespace dmg

inline s32 dmgWindowLine = dmg::kWindowNotStarted;
inline s32 dmgWindowYLatch = dmg::kWindowMissed;
inline s32 dmgWindowStartY = 0;

// The pixel of the window's left edge, which may lie off the screen on either side.
int dmgWindowLeft();

// Holds the transfer up where the window will start on line LY.
void dmgAddWindowDelay();

// The window's row for line LY, if it shows there; the counter moves on.
std::optional<int> dmgTakeWindowRow();
