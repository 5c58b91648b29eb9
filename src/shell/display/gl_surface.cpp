/*
 * Puts a native OpenGL window inside a widget and keeps one context for it. create() makes the
 * context, then the window and its container, and hands the surface over with the context current.
 * The native window can be made anew under the same context. setView() uses the functions that
 * makeCurrent() fetched, so a makeCurrent() that succeeded has to come before it.
 */
#include "shell/display/gl_surface.h"

#include "shell/log.h"

#include <QOpenGLVersionFunctionsFactory>

namespace {

class GlWindow : public QWindow {
public:
    explicit GlWindow(std::function<void()> redraw) : redraw_(std::move(redraw)) {
        setSurfaceType(OpenGLSurface);
        // The native window lies over its container, so without these flags it would take the
        // mouse and the keyboard focus from the window around it.
        setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    }

private:
    void exposeEvent(QExposeEvent*) override { redraw_(); }

    std::function<void()> redraw_;
};

QSurfaceFormat formatFor(GlSurface::Swapping swapping) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setSwapBehavior(swapping.tripleBuffering ? QSurfaceFormat::TripleBuffer : QSurfaceFormat::DoubleBuffer);
    format.setSwapInterval(swapping.vsync ? 1 : 0);
    return format;
}

}  // namespace

std::unique_ptr<GlSurface> GlSurface::create(QWidget* parent, Swapping swapping, std::function<void()> redraw) {
    auto surface = std::make_unique<GlSurface>();
    surface->context_.setFormat(formatFor(swapping));
    if (surface->context_.create()) {
        surface->window_ = new GlWindow(std::move(redraw));
        surface->container_ = QWidget::createWindowContainer(surface->window_, parent);
        surface->container_->setFocusPolicy(Qt::NoFocus);
        surface->container_->setAttribute(Qt::WA_TransparentForMouseEvents);
        surface->container_->setAcceptDrops(false);
        // This makes the native window in the wanted format. makeCurrent() needs its handle and
        // fails without one.
        surface->setSwapping(swapping);
        if (surface->makeCurrent())
            return surface;
    }
    // A surface that failed half way is dropped on return, and its destructor deletes the
    // container together with the window.
    hostTraceLog("Error creating OpenGL context\n");
    return nullptr;
}

// The way of swapping is fixed when the native window is made, so it is made anew. The context and its textures stay.
void GlSurface::setSwapping(Swapping swapping) {
    // Destroying the native window hides it, so whether it was shown is noted first.
    const bool visible = window_->isVisible();
    // The context lets go of the window before that is destroyed. Nothing is current afterwards
    // until makeCurrent() is called again.
    context_.doneCurrent();
    window_->destroy();
    window_->setFormat(formatFor(swapping));
    window_->create();
    window_->setVisible(visible);
}

Gl* GlSurface::makeCurrent() {
    if (!window_ || !window_->handle() || !context_.makeCurrent(window_))
        return nullptr;
    if (!gl_)
        gl_ = QOpenGLVersionFunctionsFactory::get<Gl>(&context_);
    return gl_;
}

void GlSurface::setView(const QRect& place, QSize units) {
    const auto pixels = [ratio = window_->devicePixelRatio()](int length) { return qRound(length * ratio); };
    // OpenGL counts from the bottom edge. In a container 600 high, a place at y 50 that is 400
    // high has 150 below it.
    const int below = container_->height() - place.y() - place.height();
    gl_->glViewport(pixels(place.x()), pixels(below), pixels(place.width()), pixels(place.height()));
    gl_->glMatrixMode(GL_PROJECTION);
    gl_->glLoadIdentity();
    // Bottom and top are given the other way round, so that y grows downwards as it does in Qt.
    gl_->glOrtho(0, units.width(), units.height(), 0, 0, 1);
    gl_->glMatrixMode(GL_MODELVIEW);
}
