/*
 * Paints the filtered picture in software through a child widget. For a new frame the speed is
 * written into the picture's own pixels, these are made opaque, and the refresh wait comes last,
 * just before the repaint. The view's paint event then calls back into the display. The message is
 * drawn only there, over the scaled picture, so the stored pixels never contain it.
 */
#include "shell/display/direct_draw_display.h"

#include "common/overlay_text.h"
#include "common/run_settings.h"
#include "filters/pixel_format.h"
#include "platform/qt_text.h"
#include "shell/display/filter_chooser.h"
#include "shell/log.h"
#include "shell/tmb.h"

#include <QPainter>
#include <QScreen>

namespace {

constexpr QRgb kOpaque = 0xFF000000;
constexpr int kCaptionMargin = 10;
constexpr int kMessageHeight = 20;

void traceFormat(const OutputFormat& format) {
    const std::pair<char, int> channels[] = {{'R', format.redShift}, {'G', format.greenShift}, {'B', format.blueShift}};
    // The shift is rounded down to a whole byte: 19 becomes 16, which prints the mask 00ff0000.
    for (const auto& [name, shift] : channels)
        hostTraceLog("%c Mask: %08x\n", name, 0xFF << shift / 8 * 8);
    for (const auto& [name, shift] : channels)
        hostTraceLog("%c shift: %d\n", name, shift);
}

}  // namespace

class DirectDrawDisplay::View : public QWidget {
public:
    View(const DirectDrawDisplay& display, QWidget* parent) : QWidget(parent), display_(display) {
        // Qt no longer clears the background, so paint has to cover the whole widget, borders
        // included.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        display_.paint(painter);
    }

    const DirectDrawDisplay& display_;
};

bool DirectDrawDisplay::openDisplay(QWidget* parent) {
    // If the parent deletes the view first, the QPointer turns null and closeDisplay deletes
    // nothing. The view must exist before the next call, which asks it for its screen.
    view_ = new View(*this, parent);
    offerFullScreenModes();
    adoptDisplayFormat(kFormat32);
    if (tmb->ddrawDebug)
        traceFormat(surfaceFormat());
    // The picture is made while the format is adopted, through setSourceSize on the active
    // display; a null one means that this failed.
    return !picture_.isNull();
}

void DirectDrawDisplay::pictureChanged() {
    if (tmb->fullScreen() || tmb->skin)  // an ordinary window shows the speed in its title
        drawSpeed();

    // Qt copies the unused byte as it is, and some window systems take it for transparency.
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(picture_.bits()), picture_.sizeInBytes() / sizeof(QRgb)))
        pixel |= kOpaque;

    if (tmb->vsyncOn && !speedButtonHeld && !tmb->repaintInProgress)
        waitForRefresh();
}

void DirectDrawDisplay::drawSpeed() {
    const TextSurface surface{picture_.bits(), static_cast<int>(picture_.bytesPerLine()), picture_.width(),
                              picture_.height(), surfaceFormat()};
    // The position is in picture pixels, so the text is scaled along with the picture.
    overlayText(surface, kCaptionMargin, surface.height - kCaptionMargin, captions_.speed, tmb->showSpeedTransparent);
}

// A painted window is not told of the vertical blank, but it can keep to the monitor's rate.
void DirectDrawDisplay::waitForRefresh() {
    // At 60 Hz the clock waits for ticks 1/60 s apart; a rate below 1 is taken as unknown and
    // skips the wait.
    const double rate = view_->screen()->refreshRate();
    if (rate >= 1)
        refreshClock_.waitForTick(FrameClock::Seconds(1 / rate));
}

void DirectDrawDisplay::redraw() {
    if (view_)
        view_->repaint();
}

void DirectDrawDisplay::paint(QPainter& painter) const {
    // In full screen the destination is in the mode's coordinates and has to be mapped to the
    // widget.
    const QRect place = tmb->fullScreen() ? canvas().map(tmb->destinationRect) : view_->rect();
    // Without a valid picture nothing is subtracted, and the whole view turns black.
    for (const QRect& border : QRegion(view_->rect()) - (pictureValid_ ? place : QRect()))
        painter.fillRect(border, Qt::black);
    if (!pictureValid_)
        return;

    painter.drawImage(place, picture_);
    if (!captions_.message.empty())
        drawMessage(painter);
}

// In full screen the message is written on the mode's canvas, which is scaled to the screen like the picture.
void DirectDrawDisplay::drawMessage(QPainter& painter) const {
    QRect place = view_->rect();
    if (tmb->fullScreen()) {
        const Canvas area = canvas();
        if (area.size.isEmpty())
            return;
        painter.translate(area.place.topLeft());
        // A 640x480 mode shown at 1280x960 gives a scale of 2. From here on the painter takes mode
        // coordinates, so the destination needs no mapping.
        painter.scale(static_cast<double>(area.place.width()) / area.size.width(),
                      static_cast<double>(area.place.height()) / area.size.height());
        place = tmb->destinationRect;
    }
    const int top = place.y() + place.height() - kMessageHeight;
    painter.setPen(Qt::red);
    // Text is placed by its baseline, hence the ascent below the top of the band.
    painter.drawText(place.x() + kCaptionMargin, top + painter.fontMetrics().ascent(), toQString(captions_.message));
}
