// Where a picture goes. A display lays its picture out on a canvas: in a window that is the window itself, and in full
// screen an area of the chosen mode's size, which is then scaled to the monitor.
#pragma once

#include <QRect>

struct Scaling {
    bool stretch = false;  // fill the area, whatever the picture's shape
    int maxScale = 0;      // 0 for no limit
};

// The picture as large as fits the area, centred.
QRect fitPicture(QSize picture, QSize area, Scaling scaling);

struct Canvas {
    QSize size;
    QRect place;  // on the screen

    // Where a part of the canvas lands on the screen.
    QRect map(const QRect& part) const;
};

Canvas canvasOnScreen(QSize canvas, QSize screen, bool stretch);
