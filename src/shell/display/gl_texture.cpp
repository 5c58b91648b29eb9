/*
 * Reserves a texture, fills it from images and draws part of it as one shape with four corners.
 * The first constructor sets the storage aside and notes whether OpenGL accepted it, upload()
 * fills it from the top left, and draw() turns texels into texture coordinates. These steps bind
 * the texture themselves, except copy(), which relies on the binding and row length that upload()
 * has set.
 */
#include "shell/display/gl_texture.h"

GlTexture::GlTexture(Gl& gl, QSize size, Format format) : gl_(gl), size_(size), byteOrder_(format.byteOrder) {
    gl_.glGetError();  // an earlier one is not ours
    gl_.glGenTextures(1, &name_);
    // This also binds the new name, which the calls below depend on.
    setSmooth(false);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, format.storage, size.width(), size.height(), 0, byteOrder_, GL_UNSIGNED_BYTE,
                     nullptr);
    valid_ = gl_.glGetError() == GL_NO_ERROR;
}

// The texture is exactly as large as the image, so upload() finds no room for repeated edges and
// skips them.
GlTexture::GlTexture(Gl& gl, const QImage& premultiplied) : GlTexture(gl, premultiplied.size(), {GL_RGBA8, GL_BGRA}) {
    setSmooth(true);
    upload(premultiplied);
}

void GlTexture::setSmooth(bool smooth) {
    bind();
    for (const GLenum filter : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER})
        gl_.glTexParameteri(GL_TEXTURE_2D, filter, smooth ? GL_LINEAR : GL_NEAREST);
}

// Smoothing reads one texel past the image, so where the texture is larger the image's edge is repeated there.
void GlTexture::upload(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    bind();
    // Counted in pixels, this lets copy() take a single column out of a wider image. It holds for
    // rows of 32-bit pixels without padding.
    gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    copy(image, image.rect(), {0, 0});
    // A 240 by 160 image in a 256 by 256 texture has column 239 repeated at 240, row 159 at 160,
    // and its last pixel where those two meet.
    copy(image, {width - 1, 0, 1, height}, {width, 0});
    copy(image, {0, height - 1, width, 1}, {0, height});
    copy(image, {width - 1, height - 1, 1, 1}, {width, height});
}

void GlTexture::copy(const QImage& image, const QRect& part, QPoint to) {
    // An edge that would start outside the texture is left out. The test covers the starting
    // corner alone, so the image itself has to fit.
    if (to.x() < size_.width() && to.y() < size_.height())
        gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, to.x(), to.y(), part.width(), part.height(), byteOrder_, GL_UNSIGNED_BYTE,
                            image.constScanLine(part.y()) + part.x() * sizeof(QRgb));
}

void GlTexture::draw(const QRectF& part, const QRectF& place, GLenum primitive) {
    using Corner = QPointF (QRectF::*)() const;
    Corner corners[] = {&QRectF::topLeft, &QRectF::topRight, &QRectF::bottomRight, &QRectF::bottomLeft};
    if (primitive == GL_TRIANGLE_STRIP)  // a strip zigzags where the others go round
        std::swap(corners[2], corners[3]);

    bind();
    gl_.glBegin(primitive);
    for (const Corner corner : corners) {
        const QPointF texel = (part.*corner)();
        const QPointF point = (place.*corner)();
        // Coordinates run from 0 to 1 over the whole texture, so texel 240 of 256 becomes 0.9375.
        gl_.glTexCoord2d(texel.x() / size_.width(), texel.y() / size_.height());
        gl_.glVertex2d(point.x(), point.y());
    }
    gl_.glEnd();
}
