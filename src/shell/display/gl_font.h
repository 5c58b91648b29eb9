// The on-screen font as a texture, with each character only as wide as its ink.
#pragma once

#include "shell/display/gl_texture.h"

#include <string_view>

class GlFont {
public:
    explicit GlFont(Gl& gl);

    // Centres the text on `foot`, the middle of its base line. Characters beyond ASCII are left out.
    void draw(std::string_view text, QPointF foot, double height);

private:
    GlTexture texture_;
};
