/*
 * Draws a button that shows a 15-bit console colour, and converts such colours to and from QColor.
 */
#include "dialogs/color_button.h"

#include <QPainter>

QColor toQColor(u16 color) {
    // A full component of 31 becomes 248, not 255, and toConsoleColor turns 248 back into 31.
    const auto component = [color](int shift) { return (color >> shift & 0x1F) << 3; };
    return {component(0), component(5), component(10)};
}

u16 toConsoleColor(const QColor& color) {
    return color.red() >> 3 | (color.green() >> 3) << 5 | (color.blue() >> 3) << 10;
}

ColorButton::ColorButton() {
    setAutoDefault(false);
}

void ColorButton::setColor(u16 color) {
    color_ = color;
    update();
}

QSize ColorButton::sizeHint() const {
    return QSize(4, 2) * fontMetrics().height();
}

// The style's own button goes around the colour, and shows whether it is pushed or has the focus.
void ColorButton::paintEvent(QPaintEvent* event) {
    constexpr int kRim = 5;
    QPushButton::paintEvent(event);
    if (!isEnabled())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(toQColor(color_));
    // An outline one pixel wide reaches a pixel past the rectangle's right and bottom, hence the
    // extra 1.
    painter.drawRect(rect().adjusted(kRim, kRim, -kRim - 1, -kRim - 1));
}
