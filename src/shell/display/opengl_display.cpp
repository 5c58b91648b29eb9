/*
 * Draws the picture as one textured shape and lays the captions over it. draw() sets the view, and
 * then the picture goes through the user's shaders if they are switched on and linked, or straight
 * to the screen if not. The font and the shaders are made when first needed, while the context is
 * current, and releaseTextures() gives them up. The primitive and the shader switch are read from
 * `tmb` for each frame, so a change shows in the next one.
 */
#include "shell/display/opengl_display.h"

#include "shell/log.h"
#include "shell/tmb.h"

#include <QScreen>
#include <bit>

namespace {

constexpr OutputFormat kFormatRgba{32, 3, 11, 19};

constexpr std::array<GLenum, 3> kPrimitives{GL_TRIANGLE_STRIP, GL_QUADS, GL_POLYGON};  // by "glType"

constexpr double kTextHeightPerWidth = 0.02;
constexpr double kSmallestTextHeight = 8;
constexpr double kCaptionSpacing = 20;

}  // namespace

bool OpenGLDisplay::openDisplay(QWidget* parent) {
    tmb->fullScreenModeAvailable = {};
    return open(parent, kFormatRgba, GL_RGBA);
}

int OpenGLDisplay::chooseFullScreenMode(QScreen*&) {
    const QScreen* const screen = widget()->screen();
    QSize size = screen->size() * screen->devicePixelRatio();  // in pixels, as the mode lists count
    const QSize largest(DisplayMode::kLargestSide, DisplayMode::kLargestSide);
    // boundedTo() changes the size just when a side is over the limit. The size then shrinks in
    // proportion until its longer side meets the limit.
    if (size.boundedTo(largest) != size)
        size.scale(largest, Qt::KeepAspectRatio);
    return DisplayMode{size.width(), size.height(), kFormatRgba.depth}.code();
}

GlSurface::Swapping OpenGLDisplay::swapping() const {
    return {tmb->vsyncOn, false};
}

QSize OpenGLDisplay::textureSizeFor(QSize picture) const {
    // The longer side is rounded up to a power of two: 240 by 160 gives 256 by 256, and a side of
    // 256 stays as it is.
    const auto side = static_cast<int>(std::bit_ceil<unsigned>(std::max(picture.width(), picture.height())));
    return {side, side};
}

int OpenGLDisplay::filterSetting() const {
    return tmb->glFilter;
}

// The view is narrowed to the picture's place, and everything is drawn as if it filled the canvas.
void OpenGLDisplay::draw(Gl& gl) {
    const Canvas area = canvas();
    surface_->setView(area.map(pictureRect()), area.size);
    drawPicture(area.size);
    drawCaptions(gl, area.size);
}

void OpenGLDisplay::drawPicture(QSize area) {
    // The cast turns a negative setting into a huge number, so one test refuses both ends. The
    // captions are still drawn.
    if (static_cast<size_t>(tmb->glType) >= kPrimitives.size())
        return;
    const bool shaded = bindShaders();
    texture_->draw(picture_.rect(), QRect({}, area), kPrimitives[tmb->glType]);
    // The captions that follow must not go through the user's program.
    if (shaded)
        shaders_->release();
}

void OpenGLDisplay::drawCaptions(Gl& gl, QSize area) {
    if (!font_)
        font_.emplace(gl);
    // An area 1000 wide gets text 20 high. One 240 wide would get 4.8 and is given the smallest
    // height, 8, instead.
    const double height = std::max(area.width() * kTextHeightPerWidth, kSmallestTextHeight);
    const QPointF foot(area.width() / 2.0, area.height() - kCaptionSpacing);
    gl.glEnable(GL_BLEND);
    gl.glColor4f(1, 0.25f, 0.25f, 1);
    font_->draw(captions_.speed, foot, height);
    // The message stands one line above the speed. Text higher than 20 widens the step to its own
    // height, so the two lines do not run into each other.
    font_->draw(captions_.message, foot - QPointF(0, std::max(kCaptionSpacing, height)), height);
}

// The two files are read when the option is switched on, and not again until it has been off.
bool OpenGLDisplay::bindShaders() {
    if (!tmb->glslShaders) {
        shaders_.reset();
        return false;
    }
    // A program that failed to link is kept as well, or its files would be read and the error
    // logged at every frame.
    if (!shaders_) {
        shaders_.emplace();
        if (!shaders_->addShaderFromSourceFile(QOpenGLShader::Vertex, "texture.vert") ||
            !shaders_->addShaderFromSourceFile(QOpenGLShader::Fragment, "texture.frag") || !shaders_->link())
            hostTraceLog("Error: cannot use texture.vert and texture.frag. %s\n", shaders_->log().toStdString());
    }
    return shaders_->isLinked() && shaders_->bind();
}

// Both hold OpenGL objects, so their context has to be current here. The next frame makes them
// again if it needs them.
void OpenGLDisplay::releaseTextures() {
    font_.reset();
    shaders_.reset();
}
