// Display 2 asks no more than OpenGL 1.2 of the card: a square texture whose side is a power of two, a choice of
// primitives to draw it with, and a font of its own. On a newer card the user's shaders can draw the picture.
#pragma once

#include "shell/display/gl_display.h"
#include "shell/display/gl_font.h"

#include <QOpenGLShaderProgram>
#include <optional>

class OpenGLDisplay final : public GlDisplay {
public:
    ~OpenGLDisplay() override { closeDisplay(); }

    bool openDisplay(QWidget* parent) override;
    RenderMethod backEndKind() const override { return RenderMethod::OpenGL; }
    int chooseFullScreenMode(QScreen*& driver) override;  // always the desktop's own

private:
    GlSurface::Swapping swapping() const override;
    QSize textureSizeFor(QSize picture) const override;
    int filterSetting() const override;
    void draw(Gl& gl) override;
    void releaseTextures() override;
    void drawPicture(QSize area);
    void drawCaptions(Gl& gl, QSize area);
    bool bindShaders();

    std::optional<GlFont> font_;
    std::optional<QOpenGLShaderProgram> shaders_;  // there once they have been tried, linked or not
};
