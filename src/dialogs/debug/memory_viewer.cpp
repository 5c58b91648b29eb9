/*
 * Draws a hex dump and turns mouse, wheel, keyboard and scroll bar input into calls on the
 * HexEditor, which holds the address, the caret and the line count. Painting reads its text back
 * line by line, so after a change the handlers here only need to call update(). Handlers that can
 * move the view also copy the editor's position to the scroll bar, which follows the editor and is
 * not the source of the address. While the widget has the focus, placeCaret() reports the caret's
 * address through showAddress.
 */
#include "dialogs/debug/memory_viewer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

// The scroll bar is a member and also a child of this widget. Being a member it is destroyed
// before the QWidget base, and so has left the list of children before the base deletes what
// remains there.
MemoryViewer::MemoryViewer(MemoryAccess& memory, QWidget* parent)
    : QWidget(parent), editor(memory), scrollBar_(Qt::Vertical, this) {
    setObjectName("1140");
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the background, so paintEvent() has to fill everything that the scroll
    // bar does not cover.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    connect(&scrollBar_, &QScrollBar::actionTriggered, this, &MemoryViewer::onScrollAction);
    measureLines();
}

int MemoryViewer::charWidth() const {
    return std::max(fontMetrics().horizontalAdvance('0'), 1);
}

int MemoryViewer::charHeight() const {
    return std::max(fontMetrics().height(), 1);
}

// The scroll bar takes the right edge; the text stops short of it.
int MemoryViewer::textRight() const {
    return width() - scrollBar_.width();
}

QSize MemoryViewer::sizeHint() const {
    const int columns = HexEditor::kHexColumn + 16 * 3 + 1 + HexEditor::kBytesPerLine + 1;
    return {2 * kMargin + columns * charWidth() + scrollBar_.sizeHint().width(), 2 * kMargin + 16 * charHeight()};
}

void MemoryViewer::setAddress(u32 address) {
    editor.setAddress(address);
    placeCaret();
    syncScrollBar();
    update();
}

void MemoryViewer::setDataSize(int size) {
    editor.setDataSize(size);
    placeCaret();
    update();
}

// Only whole lines count: with characters 15 pixels high, a height of 246 gives (246 - 6) / 15 =
// 16 lines. It must run after each change of height, as painting and the scroll range both rely on
// the count.
void MemoryViewer::measureLines() {
    editor.setLineCount((height() - 2 * kMargin) / charHeight());
    syncScrollBar();
}

void MemoryViewer::syncScrollBar() {
    // Range, page and value are set one after another; blocking the signals keeps the states in
    // between from being announced.
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_.setRange(0, editor.scrollRange());
    scrollBar_.setPageStep(editor.scrollPage());
    scrollBar_.setValue(editor.scrollPosition());
}

void MemoryViewer::onScrollAction(int action) {
    using enum HexEditor::Scroll;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: editor.scroll(LineUp); break;
    case QAbstractSlider::SliderSingleStepAdd: editor.scroll(LineDown); break;
    case QAbstractSlider::SliderPageStepSub: editor.scroll(PageUp); break;
    case QAbstractSlider::SliderPageStepAdd: editor.scroll(PageDown); break;
    // During this signal the bar's value is still the old one. Only sliderPosition() has the place
    // the user dragged to.
    case QAbstractSlider::SliderMove: editor.scroll(Track, scrollBar_.sliderPosition()); break;
    case QAbstractSlider::SliderToMinimum: editor.scroll(Top); break;
    case QAbstractSlider::SliderToMaximum: editor.scroll(Bottom); break;
    default: return;
    }
    placeCaret();
    update();
    // The bar would move itself after this; it shows the address instead.
    QMetaObject::invokeMethod(
        this, [this] { syncScrollBar(); }, Qt::QueuedConnection);
}

void MemoryViewer::resizeEvent(QResizeEvent*) {
    const int barWidth = scrollBar_.sizeHint().width();
    scrollBar_.setGeometry(width() - barWidth, 0, barWidth, height());
    measureLines();
}

void MemoryViewer::wheelEvent(QWheelEvent* event) {
    editor.scroll(event->angleDelta().y() > 0 ? HexEditor::Scroll::LineUp : HexEditor::Scroll::LineDown);
    placeCaret();
    syncScrollBar();
    update();
}

void MemoryViewer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area(0, 0, textRight(), height());
    painter.fillRect(area, Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline extends a pixel beyond the rectangle's width and height, hence the -1 to
    // keep it inside.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setFont(font());
    painter.setPen(Qt::black);

    const int cw = charWidth(), ch = charHeight(), ascent = fontMetrics().ascent();
    const auto x = [&](int cell) { return kMargin + cell * cw; };
    for (int line = 0; line < editor.lineCount(); ++line) {
        // drawText() takes the baseline and not the top of the line, so the ascent is added.
        const int y = kMargin + line * ch + ascent;
        painter.drawText(x(0), y, QString::fromStdString(editor.addressText(line)));
        // Cell by cell: the font's advance need not be a whole number of pixels, and the caret counts in cells.
        const QStringList units = QString::fromStdString(editor.unitsText(line)).split(' ', Qt::SkipEmptyParts);
        for (int unit = 0; unit < units.size(); ++unit)
            painter.drawText(x(HexEditor::kHexColumn + unit * editor.unitPitch()), y, units[unit]);
        const std::string characters = editor.charactersText(line);
        for (int column = 0; column < int(characters.size()); ++column)
            painter.drawText(x(editor.textColumn() + column), y, QString(QLatin1Char(characters[column])));
    }
    const int bottom = editor.lineCount() * ch + kMargin;
    painter.drawLine(x(9), kMargin, x(9), bottom);
    painter.drawLine(x(editor.textColumn() - 1), kMargin, x(editor.textColumn() - 1), bottom);

    // The caret is drawn only with the focus, and is cut off at the right margin when the widget
    // is too narrow for its whole cell. The fill is translucent, so the character below stays
    // readable.
    if (const auto caret = editor.caret(); caret && hasFocus() && x(caret->cell) < textRight() - kMargin) {
        const int width = std::min(cw, textRight() - kMargin - x(caret->cell));
        painter.fillRect(x(caret->cell), kMargin + caret->line * ch, width, ch, QColor(0, 0, 0, 96));
    }
}

void MemoryViewer::placeCaret() {
    // An unset std::function throws when called, so a viewer without a listener must be caught
    // here.
    if (hasFocus() && showAddress)
        showAddress(editor.editAddress());
}

void MemoryViewer::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Division rounds towards zero, so a click at x = 1 would give (1 - 3) / 8 = 0 and pass for
    // the first cell. The left margin is therefore reported as -1.
    const int cell = at.x() < kMargin ? -1 : (at.x() - kMargin) / charWidth();
    const int line = std::max(at.y() - kMargin, 0) / charHeight();
    if (!editor.click(cell, line)) {
        update();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    placeCaret();
    update();
}

void MemoryViewer::refuse() {
    QApplication::beep();
}

// Arrow keys become moves, and other printable text goes to the editor as typed input. Anything
// else goes to the base class, which ignores the event so that the parent window can handle keys
// such as Escape.
void MemoryViewer::keyPressEvent(QKeyEvent* event) {
    using enum HexEditor::Move;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    std::optional<HexEditor::Move> move;
    switch (event->key()) {
    case Qt::Key_Left: move = shift ? UnitLeft : Left; break;
    case Qt::Key_Right: move = shift ? UnitRight : Right; break;
    case Qt::Key_Up: move = Up; break;
    case Qt::Key_Down: move = Down; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: QWidget::keyPressEvent(event); return;
    default: break;
    }
    bool accepted = true;
    if (move) {
        accepted = editor.move(*move);
    } else if (const QString text = event->text(); !text.isEmpty() && text[0].isPrint()) {
        accepted = editor.type(text.toUcs4().value(0));
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    // A refused key only beeps. The caret, the bar and the picture are brought up to date either
    // way.
    if (!accepted)
        refuse();
    placeCaret();
    syncScrollBar();
    update();
}

void MemoryViewer::focusInEvent(QFocusEvent*) {
    placeCaret();
    update();
}

// Repaints so that the caret disappears, since paintEvent() leaves it out without the focus.
void MemoryViewer::focusOutEvent(QFocusEvent*) {
    update();
}
