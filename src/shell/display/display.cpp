/*
 * Creates the display for a render method without opening it; a method with no case of its own
 * gets the software one.
 */
#include "shell/display/display.h"

#include "shell/display/direct3d_display.h"
#include "shell/display/direct_draw_display.h"
#include "shell/display/opengl_display.h"

std::unique_ptr<IDisplay> createDisplay(RenderMethod method) {
    switch (method) {
    case RenderMethod::Direct3D: return std::make_unique<Direct3DDisplay>();
    case RenderMethod::OpenGL: return std::make_unique<OpenGLDisplay>();
    default: return std::make_unique<DirectDrawDisplay>();
    }
}
