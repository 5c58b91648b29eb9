/*
 * Paints the viewers' controls and turns mouse clicks into pixels, cells and colours. Each setter
 * stores a copy of its data and asks for a repaint, and the paint events work from that copy. Left
 * clicks are mapped back through the same geometry as the painting and passed on through a
 * callback, which may be left empty. The cell grids number their cells row by row and use -1 for
 * no selection.
 */
#include "dialogs/viewers/picture_controls.h"

#include "common/viewer_picture.h"
#include "dialogs/color_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <qdrawutil.h>

namespace {

constexpr int kBlock = 8;
const QColor kGridLine(192, 192, 192);
const QColor kSelection(255, 0, 0);

// A cell's frame, drawn just inside it with a pen two pixels wide.
void frameCell(QPainter& painter, const QRect& cell) {
    painter.setPen(QPen(kSelection, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(1, 1, -1, -1));
}

// Lines are drawn between cells only, from the first inner border on; the outer edges are left to
// the caller. The pen stays set in the painter afterwards.
void drawGridLines(QPainter& painter, QSize area, QSize cell, int columns, int rows) {
    painter.setPen(QPen(kGridLine, 1));
    for (int k = 1; k < rows; ++k)
        painter.drawLine(0, k * cell.height(), area.width(), k * cell.height());
    for (int k = 1; k < columns; ++k)
        painter.drawLine(k * cell.width(), 0, k * cell.width(), area.height());
}

// The cell under a point, or -1 past the last whole cell: a grid that does not fill its window leaves a strip.
int cellAt(QPoint point, QSize area, int columns, int rows) {
    // Whole cells only: 100 pixels in 8 columns give 12 each, so x = 97 falls in column 8, which
    // does not exist, and yields -1.
    const int width = area.width() / columns, height = area.height() / rows;
    // An area smaller than its grid has cells of size 0, which must not reach the division below.
    // Negative points are refused first because -3 / 12 is 0 and would count as the first cell.
    if (width == 0 || height == 0 || point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / width, row = point.y() / height;
    return column < columns && row < rows ? row * columns + column : -1;
}

}  // namespace

BitmapControl::BitmapControl() {
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
}

void BitmapControl::setPicture(const RgbPicture& picture) {
    picture_ = picture;
    // QImage does not copy the pixels but points into picture_, so it has to be made anew whenever
    // picture_ changes. The line length is given because the rows are packed: 10 pixels take 30
    // bytes, where QImage would otherwise expect 32.
    image_ = QImage(picture_.pixels.data(), picture_.width, picture_.height, 3 * picture_.width, QImage::Format_RGB888);
    updateScrollBars();
    viewport()->update();
}

void BitmapControl::setStretch(bool stretch) {
    stretch_ = stretch;
    updateScrollBars();
    viewport()->update();
}

QSize BitmapControl::sizeHint() const {
    return {280, 280};
}

void BitmapControl::updateScrollBars() {
    const QSize room = viewport()->size();
    // The range is the part that does not fit: a picture 512 wide in a room of 280 scrolls from 0
    // to 232. A stretched picture always fits, so its range is 0, which also takes the scroll
    // position back to 0.
    const int wider = stretch_ ? 0 : std::max(0, picture_.width - room.width());
    const int taller = stretch_ ? 0 : std::max(0, picture_.height - room.height());
    horizontalScrollBar()->setRange(0, wider);
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, taller);
    verticalScrollBar()->setPageStep(room.height());
}

void BitmapControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A scroll bar that appears or goes changes the viewport's size, so the ranges are worked out
    // again here.
    updateScrollBars();
}

void BitmapControl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect room = viewport()->rect();
    if (stretch_) {
        painter.drawImage(room, image_);
        return;
    }
    // The picture may be smaller than the viewport, and this fills what it leaves uncovered.
    painter.fillRect(room, palette().button());
    painter.drawImage(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), image_);
}

void BitmapControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || picture_.pixels.empty())
        return;
    int x = event->position().toPoint().x(), y = event->position().toPoint().y();
    const QSize room = viewport()->size();
    if (stretch_) {
        if (room.isEmpty())
            return;
        // Scales from the viewport to the picture: a click at 300 in a room of 512 is pixel 150 of
        // a picture 256 wide.
        x = x * picture_.width / room.width();
        y = y * picture_.height / room.height();
    } else {
        // Unstretched, a click at 100 with the bar at 232 is pixel 332.
        x += horizontalScrollBar()->value();
        y += verticalScrollBar()->value();
    }
    // A click beside a picture smaller than its viewport ends here, so the callback gets only
    // pixels that exist.
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height)
        return;
    if (onBlockPicked)
        onBlockPicked(x, y);
}

ZoomControl::ZoomControl() {
    setMinimumSize(kBlock * 8, kBlock * 8);
}

void ZoomControl::setBlock(const RgbPicture& block) {
    block_ = block;
    selected_ = -1;
    update();
}

void ZoomControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The division drops the remainder: a width of 130 gives cells of 16, and the last 2 pixels
    // keep the black background.
    const QSize cell(width() / kBlock, height() / kBlock);
    painter.fillRect(rect(), Qt::black);
    for (int i = 0; i < kBlock * kBlock; ++i) {
        const u8* pixel = block_.pixel(i % kBlock, i / kBlock);
        painter.fillRect(QRect(QPoint(i % kBlock * cell.width(), i / kBlock * cell.height()), cell),
                         QColor(pixel[0], pixel[1], pixel[2]));
    }
    drawGridLines(painter, size(), cell, kBlock, kBlock);
    // The top and left edges, in the pen that drawGridLines left behind.
    painter.drawLine(0, 0, width(), 0);
    painter.drawLine(0, 0, 0, height());
    // Cell 19 is column 3 of row 2, as 19 % 8 is 3 and 19 / 8 is 2. The frame comes last so that
    // the grid lines do not cross it.
    if (selected_ >= 0)
        frameCell(painter, QRect(QPoint(selected_ % kBlock * cell.width(), selected_ / kBlock * cell.height()), cell));
}

void ZoomControl::mousePressEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint(), size(), kBlock, kBlock);
    if (event->button() != Qt::LeftButton || cell < 0)
        return;
    selected_ = cell;
    update();
    // The block holds three bytes per pixel, so the colour is turned back into the console's
    // 16-bit form for the listener.
    if (onColorPicked)
        onColorPicked(consoleColorOf(block_.pixel(cell % kBlock, cell / kBlock)));
}

ColorControl::ColorControl() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void ColorControl::setColor(u16 color) {
    color_ = color;
    update();
}

void ColorControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(color_));
    // QFrame opens its own painter on this widget to draw the frame, and two may not be active at
    // once.
    painter.end();
    QFrame::paintEvent(event);
}

PaletteViewControl::PaletteViewControl(int columns, int rows) : columns_(columns), rows_(rows) {
    setMinimumSize(4 * columns, 4 * rows);
}

QSize PaletteViewControl::sizeHint() const {
    return {16 * columns_, 16 * rows_};
}

// The colours are copied, so the caller's may change afterwards. The selection stays on its cell,
// even when that cell's colour is new.
void PaletteViewControl::setColors(std::span<const u16> colors) {
    colors_.assign(colors.begin(), colors.end());
    update();
}

void PaletteViewControl::setSelected(int cell) {
    selected_ = cell;
    update();
}

void PaletteViewControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QSize cell(width() / columns_, height() / rows_);
    // The cells are stretched over the whole window; the grid lines follow the whole cells.
    const QSizeF stretched(double(width()) / columns_, double(height()) / rows_);
    // Fewer colours than cells leave the remaining cells black; surplus colours are not drawn.
    for (int i = 0; i < std::min<int>(colors_.size(), columns_ * rows_); ++i) {
        const int column = i % columns_, row = i / columns_;
        painter.fillRect(QRectF(QPointF(column * stretched.width(), row * stretched.height()), stretched),
                         toQColor(colors_[i]));
    }
    drawGridLines(painter, size(), cell, columns_, rows_);
    qDrawShadePanel(&painter, rect(), palette(), true);
    if (selected_ >= 0)
        frameCell(painter,
                  QRect(QPoint(selected_ % columns_ * cell.width(), selected_ / columns_ * cell.height()), cell));
}

void PaletteViewControl::mousePressEvent(QMouseEvent* event) {
    // Clicks go by the whole cells, as the grid lines do: 16 columns in 250 pixels are 15 wide, so
    // x = 245 lies past the last one.
    const int cell = cellAt(event->position().toPoint(), size(), columns_, rows_);
    if (event->button() != Qt::LeftButton || cell < 0 || cell >= std::ssize(colors_))
        return;
    // The selection is set before the listener hears of it, so selected() already gives the new
    // cell inside the callback.
    setSelected(cell);
    if (onPalettePicked)
        onPalettePicked(cell, colors_[cell]);
}
