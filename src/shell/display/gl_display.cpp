/*
 * Keeps the picture in a texture and redraws by clearing, uploading if needed, drawing and
 * swapping. Opening creates the surface first; adopting the format then leads to setSourceSize,
 * which makes the texture. Closing goes the other way round, because textures need their context.
 */
#include "shell/display/gl_display.h"

#include "shell/display/filter_chooser.h"
#include "shell/tmb.h"

namespace {

// The values of "d3dFilter" and "glFilter". Any other leaves the texture as it is.
constexpr int kNearestFilter = 0;
constexpr int kBilinearFilter = 1;

}  // namespace

bool GlDisplay::open(QWidget* parent, const OutputFormat& format, GLenum byteOrder) {
    surface_ = GlSurface::create(parent, swapping(), [this] { redraw(); });
    if (!surface_)
        return false;
    // Must be set before the format is adopted, since the texture made there uses it.
    byteOrder_ = byteOrder;
    tmb->fullScreenDepth = format.depth;
    adoptDisplayFormat(format);
    return texture_ != nullptr;
}

void GlDisplay::closeDisplay() {
    if (!surface_)
        return;
    surface_->makeCurrent();
    releaseTextures();
    texture_.reset();
    surface_.reset();
    // Otherwise reopening at the same size would return early from setSourceSize and leave no
    // texture.
    picture_ = {};
}

bool GlDisplay::setSourceSize(int width, int height) {
    if (picture_.size() == QSize(width, height))
        return true;
    Gl* const gl = surface_ ? surface_->makeCurrent() : nullptr;
    if (!gl)
        return false;
    auto texture =
        std::make_unique<GlTexture>(*gl, textureSizeFor({width, height}), GlTexture::Format{GL_RGB8, byteOrder_});
    if (!texture->isValid() || !FilteringDisplay::setSourceSize(width, height))
        return false;
    // Replaced only once texture and picture have both succeeded. The picture is now invalid, so
    // the empty texture is not drawn before the next frame.
    texture_ = std::move(texture);
    return true;
}

void GlDisplay::applyOption(DisplayOption option) {
    if (widget() && (option == DisplayOption::Vsync || option == DisplayOption::TripleBuffering))
        surface_->setSwapping(swapping());
    redraw();
}

QRect GlDisplay::pictureRect() const {
    return fitPicture(picture_.size(), canvas().size, {tmb->stretchOn, tmb->fullScreenMaxScale});
}

void GlDisplay::redraw() {
    // A hidden surface skips the upload too; the texture stays stale and catches up at the next
    // redraw.
    Gl* const gl = surface_ && surface_->isExposed() ? surface_->makeCurrent() : nullptr;
    if (!gl)
        return;
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (pictureValid_) {
        updateTexture();
        gl->glEnable(GL_TEXTURE_2D);
        gl->glDisable(GL_BLEND);
        gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl->glColor4f(1, 1, 1, 1);
        draw(*gl);
    }
    surface_->swapBuffers();
}

void GlDisplay::updateTexture() {
    // Uploads once per new frame; a redraw after a resize reuses the texture.
    if (std::exchange(textureStale_, false))
        texture_->upload(picture_);
    if (const int filter = filterSetting(); filter == kNearestFilter || filter == kBilinearFilter)
        texture_->setSmooth(filter == kBilinearFilter);
}
