// What the three displays share: each frame goes through the chosen filter into a 32-bit picture, which is kept so that
// the widget can be redrawn at any time. A back end only has to put that picture and its captions on the screen.
#pragma once

#include "shell/display/captions.h"
#include "shell/display/display.h"
#include "shell/display/picture_geometry.h"

#include <QImage>

class FilteringDisplay : public IDisplay {
public:
    void presentFrame() override;
    void eraseScreen() override;
    bool setSourceSize(int width, int height) override;
    void onWindowResized(int, int) override { redraw(); }
    void applyOption(DisplayOption) override { redraw(); }
    int chooseFullScreenMode(QScreen*& driver) override;

protected:
    virtual void pictureChanged() = 0;
    virtual void redraw() = 0;  // at once

    // Offers the fixed full-screen modes that the widget's monitor has room for.
    void offerFullScreenModes() const;

    Canvas canvas() const;  // placed in the widget

    QImage picture_;  // only the storage is Qt's: the channels are in the display's own order
    bool pictureValid_ = false;
    Captions captions_;

private:
    void filterFrame();
};
