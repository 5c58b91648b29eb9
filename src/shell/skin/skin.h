// A skin puts a picture in the place of the main window's frame, caption and menu bar. The game shows in a rectangle of
// it, any other point drags the window, and the menus become a context menu.
#pragma once

#include "shell/skin/skin_design.h"

#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

class MainWnd;
class QContextMenuEvent;
class QMouseEvent;
class SkinButton;

// The window wears the skin for as long as this lives. Putting it on and taking it off leave the window shown or
// hidden, as it was.
class CSkin : public QObject {
public:
    CSkin(SkinDesign design, MainWnd& window);
    ~CSkin() override;

    QSize size() const { return design_.picture.size(); }
    QRect drawRect() const { return design_.drawRect; }

private:
    void attach();
    void detach();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void followPointer(const QMouseEvent& event);
    void showMenus(const QContextMenuEvent& request);

    SkinDesign design_;
    MainWnd& window_;
    std::vector<std::unique_ptr<SkinButton>> buttons_;
    std::optional<QPoint> pressedAt_;  // on the screen, while the left button is down on the skin and it has not moved
};
