// The small controls of the graphics viewers: a picture that can be scrolled or stretched and reports the 8 x 8 block
// that is clicked, an enlargement of such a block that reports the colour of a clicked cell, a colour swatch, and a
// grid of a palette's colours.
#pragma once

#include "common/picture_file.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QImage>
#include <functional>

class BitmapControl : public QAbstractScrollArea {
public:
    BitmapControl();

    // Shows the picture as it is now; call it again after every change.
    void setPicture(const RgbPicture& picture);
    const RgbPicture& picture() const { return picture_; }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

    std::function<void(int x, int y)> onBlockPicked;  // the picture's pixel that was clicked

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBars();

    RgbPicture picture_;
    QImage image_;
    bool stretch_ = false;
};

class ZoomControl : public QWidget {
public:
    ZoomControl();

    void setBlock(const RgbPicture& block);  // 8 x 8 pixels; the selection goes
    int selected() const { return selected_; }

    std::function<void(u16 color)> onColorPicked;

    QSize sizeHint() const override { return {128, 128}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    RgbPicture block_{8, 8};
    int selected_ = -1;
};

class ColorControl : public QFrame {
public:
    ColorControl();

    u16 color() const { return color_; }
    void setColor(u16 color);

    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    u16 color_ = 0;
};

// A grid of colours, each a square cell. A click past the last cell is ignored.
class PaletteViewControl : public QWidget {
public:
    PaletteViewControl(int columns, int rows);

    void setColors(std::span<const u16> colors);
    int selected() const { return selected_; }
    void setSelected(int cell);

    std::function<void(int cell, u16 color)> onPalettePicked;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int columns_;
    int rows_;
    std::vector<u16> colors_;
    int selected_ = -1;
};
