/*
 * Runs each machine frame through the chosen filter into a kept picture, then lets the back end
 * prepare and show it. The picture must already have been sized for the current filter. Erasing
 * only marks it invalid and keeps its storage.
 */
#include "shell/display/filtering_display.h"

#include "common/frame_buffer.h"
#include "shell/tmb.h"

#include <QScreen>
#include <QWidget>
#include <cstring>

namespace {

constexpr QSize kFixedModes[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

}  // namespace

void FilteringDisplay::presentFrame() {
    const QSize emulated(tmb->emulatedWidth, tmb->emulatedHeight);
    // A scale of 2 on 240x160 needs exactly 480x320. While the sizes disagree the frame is
    // dropped, as the filter could write past the picture's end.
    if (!widget() || picture_.isNull() || picture_.size() != emulated * tmb->pixelFilterScale)
        return;
    filterFrame();
    pictureValid_ = true;
    captions_ = takeCaptions();
    pictureChanged();
    redraw();
}

void FilteringDisplay::filterFrame() {
    const int width = tmb->emulatedWidth;
    const int height = tmb->emulatedHeight;
    const int pitch = static_cast<int>(picture_.bytesPerLine());
    if (tmb->pixelFilterFn) {
        tmb->pixelFilterFn(frameLine(width, 0), framePitch(width), nullptr, picture_.bits(), pitch, width, height);
        return;
    }
    // Without a filter the scale is 1, and each machine line is copied as 32-bit pixels.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture_.scanLine(y), frameLine(width, y), pitch);
}

void FilteringDisplay::eraseScreen() {
    pictureValid_ = false;
    redraw();
}

bool FilteringDisplay::setSourceSize(int width, int height) {
    if (picture_.size() == QSize(width, height))
        return true;
    QImage resized(width, height, QImage::Format_RGB32);
    if (resized.isNull())
        return false;
    picture_ = std::move(resized);
    pictureValid_ = false;
    return true;
}

int FilteringDisplay::chooseFullScreenMode(QScreen*& driver) {
    return selectDisplayModeHook ? selectDisplayModeHook(widget()->window(), driver) : kNoDisplayMode;
}

void FilteringDisplay::offerFullScreenModes() const {
    const QScreen* const screen = widget()->screen();
    const QSize monitor = screen->size() * screen->devicePixelRatio();
    // Both sides must fit: on a 1280x720 monitor, 1024x768 is cut to 1024x720 and so is not
    // offered.
    std::ranges::transform(kFixedModes, tmb->fullScreenModeAvailable.begin(),
                           [monitor](QSize mode) { return mode.boundedTo(monitor) == mode; });
}

Canvas FilteringDisplay::canvas() const {
    const QSize area = widget()->size();
    const QSize mode(tmb->fullScreenWidth, tmb->fullScreenHeight);
    // In a window the canvas is simply the widget's own area.
    return canvasOnScreen(tmb->fullScreen() ? mode : area, area, tmb->stretchOn);
}
