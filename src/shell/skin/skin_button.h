// A picture on a skin that sends a command, holds buttons of the pad, or opens one of the main menu's popups.
#pragma once

#include "common/joypad.h"
#include "shell/skin/skin_design.h"

#include <QAbstractButton>

class MainWnd;

class SkinButton : public QAbstractButton {
public:
    SkinButton(ButtonDesign design, MainWnd& window);

protected:
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& point) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setId(std::string_view id);  // one that is not known makes a button that does nothing
    void holdWhilePressed(JoypadBits buttons);
    void openMenu(int index);

    ButtonDesign design_;
    MainWnd& window_;
};
