// An OpenGL context with a native window of its own inside a widget. Frames are swapped straight to the screen, and the
// main window stays an ordinary one whichever display comes and goes.
#pragma once

#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>

using Gl = QOpenGLFunctions_1_1;

class GlSurface {
public:
    struct Swapping {
        bool vsync;
        bool tripleBuffering;
    };

    // Nothing, and a line in the trace file, where there is no OpenGL. `redraw` is called when the window needs it.
    static std::unique_ptr<GlSurface> create(QWidget* parent, Swapping swapping, std::function<void()> redraw);
    ~GlSurface() { delete container_; }

    QWidget* widget() const { return container_; }
    bool isExposed() const { return window_ && window_->isExposed(); }
    void setSwapping(Swapping swapping);

    Gl* makeCurrent();  // null when that fails
    void swapBuffers() { context_.swapBuffers(window_); }

    // Draws from now on into `place` of the widget, which spans `units`, counted from its top left corner.
    void setView(const QRect& place, QSize units);

private:
    QOpenGLContext context_;
    Gl* gl_ = nullptr;
    QPointer<QWindow> window_;  // the container owns it
    QPointer<QWidget> container_;
};
