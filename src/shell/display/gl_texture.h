// A texture of 32-bit pixels. It is made, used and destroyed while its context is current.
#pragma once

#include "shell/display/gl_surface.h"

#include <QImage>

class GlTexture {
public:
    struct Format {
        GLint storage;     // GL_RGB8 ignores the fourth byte
        GLenum byteOrder;  // GL_RGBA or GL_BGRA
    };

    GlTexture(Gl& gl, QSize size, Format format);
    GlTexture(Gl& gl, const QImage& premultiplied);
    ~GlTexture() { gl_.glDeleteTextures(1, &name_); }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    bool isValid() const { return valid_; }
    QSize size() const { return size_; }

    void setSmooth(bool smooth);
    void upload(const QImage& image);  // into the top left corner

    // Draws the `part`, given in texels, as one `primitive`: GL_TRIANGLE_STRIP, GL_QUADS or GL_POLYGON.
    void draw(const QRectF& part, const QRectF& place, GLenum primitive = GL_TRIANGLE_STRIP);

private:
    void bind() { gl_.glBindTexture(GL_TEXTURE_2D, name_); }
    void copy(const QImage& image, const QRect& part, QPoint to);

    Gl& gl_;
    QSize size_;
    GLenum byteOrder_;
    GLuint name_ = 0;
    bool valid_ = false;
};
