// Display 1 draws the picture as one textured quad, and its captions in a real font that grows with the screen.
#pragma once

#include "shell/display/gl_display.h"

#include <optional>

class Direct3DDisplay final : public GlDisplay {
public:
    ~Direct3DDisplay() override { closeDisplay(); }

    bool openDisplay(QWidget* parent) override;
    RenderMethod backEndKind() const override { return RenderMethod::Direct3D; }

private:
    // A line of white text, typeset again only when it changes.
    struct Label {
        std::string text;
        int height = 0;
        std::optional<GlTexture> texture;
    };

    GlSurface::Swapping swapping() const override;
    QSize textureSizeFor(QSize picture) const override { return picture; }
    int filterSetting() const override;
    void draw(Gl& gl) override;
    void releaseTextures() override;
    void drawCaption(Gl& gl, Label& label, const std::string& text, Qt::Alignment edge, const QColor& color);

    Label speedLabel_;
    Label messageLabel_;
};
