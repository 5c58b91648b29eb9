/*
 * Works out where a picture lies in an area and where part of a canvas lands on the screen.
 * fitPicture() and canvasOnScreen() both centre their result, and Canvas::map() carries a
 * rectangle given in canvas units over to the canvas's place on the screen.
 */
#include "shell/display/picture_geometry.h"

#include <algorithm>

namespace {

QRect centred(QSize size, QSize area) {
    return {QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

}  // namespace

QRect fitPicture(QSize picture, QSize area, Scaling scaling) {
    // An empty picture has no shape to keep, and its sides would be divided by below.
    if (scaling.stretch || picture.isEmpty())
        return {{}, area};
    const float width = picture.width();
    const float height = picture.height();
    // The tighter side decides. For 240 by 160 in 800 by 600 that is the width, at 3.33; a limit
    // of 2 then gives 480 by 320 at (160, 140).
    float scale = std::min(area.width() / width, area.height() / height);
    if (scaling.maxScale > 0)
        scale = std::min<float>(scale, scaling.maxScale);
    return centred(QSize(static_cast<int>(width * scale), static_cast<int>(height * scale)), area);
}

QRect Canvas::map(const QRect& part) const {
    if (size.isEmpty())
        return {};
    const auto scaled = [this](int x, int y) {
        return place.topLeft() + QPoint(x * place.width() / size.width(), y * place.height() / size.height());
    };
    // Both corners are mapped and the size follows from them, so rounding leaves no gap between
    // neighbouring parts. QRect counts its bottom right corner as inside, hence the one taken off.
    const QPoint end = scaled(part.x() + part.width(), part.y() + part.height());
    return {scaled(part.x(), part.y()), end - QPoint(1, 1)};
}

Canvas canvasOnScreen(QSize canvas, QSize screen, bool stretch) {
    return {canvas, centred(stretch ? screen : canvas.scaled(screen, Qt::KeepAspectRatio), screen)};
}
