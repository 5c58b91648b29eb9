// The hexadecimal dump that the memory viewers show, with a caret to type new values over it.
#pragma once

#include "dialogs/debug/hex_editor.h"

#include <QScrollBar>
#include <QWidget>
#include <functional>

class MemoryViewer : public QWidget {
public:
    MemoryViewer(MemoryAccess& memory, QWidget* parent = nullptr);

    HexEditor editor;

    // Told the caret's address whenever the caret is placed while the viewer has the focus.
    std::function<void(u32 address)> showAddress;

    void setAddress(u32 address);
    void setDataSize(int size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr int kMargin = 3;

    int charWidth() const;
    int charHeight() const;
    int textRight() const;
    void measureLines();
    void syncScrollBar();
    void onScrollAction(int action);
    void placeCaret();
    void refuse();

    QScrollBar scrollBar_;
};
