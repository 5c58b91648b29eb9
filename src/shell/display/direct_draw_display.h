// Display 0 paints in software. It needs nothing of the graphics card, so it is what the program falls back to.
#pragma once

#include "shell/display/filtering_display.h"
#include "shell/frame_clock.h"

#include <QPointer>
#include <QWidget>

class DirectDrawDisplay final : public FilteringDisplay {
public:
    ~DirectDrawDisplay() override { closeDisplay(); }

    bool openDisplay(QWidget* parent) override;
    void closeDisplay() override { delete view_; }
    QWidget* widget() const override { return view_; }
    RenderMethod backEndKind() const override { return RenderMethod::DirectDraw; }
    bool supportsSkins() const override { return true; }

private:
    class View;

    void pictureChanged() override;
    void redraw() override;
    void drawSpeed();
    void waitForRefresh();
    void paint(QPainter& painter) const;
    void drawMessage(QPainter& painter) const;

    QPointer<QWidget> view_;
    FrameClock refreshClock_;
};
