// A push button whose face is one of the consoles' 15-bit colours.
#pragma once

#include "common/types.h"

#include <QPushButton>

// Five bits to a component, red lowest. They become the top bits of a byte, and the way back drops the others.
QColor toQColor(u16 color);
u16 toConsoleColor(const QColor& color);

class ColorButton : public QPushButton {
public:
    ColorButton();

    u16 color() const { return color_; }
    void setColor(u16 color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    u16 color_ = 0;
};
