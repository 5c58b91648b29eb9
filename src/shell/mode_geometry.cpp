/*
 * Works out the size and place of the picture from the preferences and sizes passed in, and keeps
 * no state.
 */
#include "shell/mode_geometry.h"

#include <algorithm>

std::optional<QSize> fixedModeSize(VideoMode mode) {
    switch (mode) {
    case VideoMode::Full320x240: return QSize(320, 240);
    case VideoMode::Full640x480: return QSize(640, 480);
    case VideoMode::Full800x600: return QSize(800, 600);
    case VideoMode::Full1024x768: return QSize(1024, 768);
    case VideoMode::Full1280x1024: return QSize(1280, 1024);
    default: return std::nullopt;
    }
}

QSize surfaceSizeFor(const VideoPreferences& video, QSize emulated) {
    // Relies on the windowed modes coming first in VideoMode: Window3x has the value 2, so 240x160
    // becomes 720x480.
    if (!video.fullScreen())
        return emulated * (static_cast<int>(video.videoMode) + 1);

    const QSize screen(video.fullScreenWidth, video.fullScreenHeight);
    if (video.stretchOn || video.renderMethod != RenderMethod::DirectDraw)
        return screen;
    // Whole-number division, so both emulated sides must be above zero. 240x160 on 1024x768 gives
    // min(4, 4) = 4, a surface of 960x640.
    int scale = std::min(screen.width() / emulated.width(), screen.height() / emulated.height());
    if (video.fullScreenMaxScale > 0)
        scale = std::min(scale, video.fullScreenMaxScale);
    // A screen smaller than the picture gives scale 0, which is raised to 1.
    return emulated * std::max(scale, 1);
}

QRect destinationRectFor(const VideoPreferences& video, QSize surface) {
    if (!video.fullScreen())
        return {QPoint(0, 0), surface};
    // Centres the surface: 960x640 on 1024x768 starts at (32, 64).
    return {QPoint((video.fullScreenWidth - surface.width()) / 2, (video.fullScreenHeight - surface.height()) / 2),
            surface};
}
