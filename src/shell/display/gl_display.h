// What the two accelerated displays share: the picture goes into a texture, and each frame is cleared, drawn and
// swapped.
#pragma once

#include "common/output_format.h"
#include "shell/display/filtering_display.h"
#include "shell/display/gl_texture.h"

class GlDisplay : public FilteringDisplay {
public:
    void closeDisplay() override;
    QWidget* widget() const override { return surface_ ? surface_->widget() : nullptr; }
    bool setSourceSize(int width, int height) override;
    void applyOption(DisplayOption option) override;

protected:
    // The machines draw in `format`, whose bytes OpenGL knows as `byteOrder`.
    bool open(QWidget* parent, const OutputFormat& format, GLenum byteOrder);

    virtual GlSurface::Swapping swapping() const = 0;
    virtual QSize textureSizeFor(QSize picture) const = 0;
    virtual int filterSetting() const = 0;
    virtual void draw(Gl& gl) = 0;
    virtual void releaseTextures() = 0;  // the back end's own, while the context is still there

    QRect pictureRect() const;  // on the canvas

    std::unique_ptr<GlSurface> surface_;
    std::unique_ptr<GlTexture> texture_;

private:
    void pictureChanged() override { textureStale_ = true; }
    void redraw() override;
    void updateTexture();

    GLenum byteOrder_ = GL_RGBA;
    bool textureStale_ = true;
};
