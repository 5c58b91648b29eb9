// How large the picture is in each video mode, and where it goes.
#pragma once

#include "shell/preferences.h"

#include <QRect>

// Nothing for a window or the custom mode.
std::optional<QSize> fixedModeSize(VideoMode mode);

// In a window a multiple of the emulated size. In full screen the largest multiple that fits, or the whole screen when
// the picture is stretched or the display places it by itself.
QSize surfaceSizeFor(const VideoPreferences& video, QSize emulated);

QRect destinationRectFor(const VideoPreferences& video, QSize surface);
