/*
 * Draws the filtered picture as one quad and lays the captions over it as textures of typeset
 * text. The shared open step provides surface and picture texture, and each redraw then comes to
 * draw with the context current. Caption textures are kept from frame to frame and belong to that
 * context, so they are released before the surface goes.
 */
#include "shell/display/direct3d_display.h"

#include "platform/qt_text.h"
#include "shell/tmb.h"

#include <QPainter>

namespace {

constexpr int kTextLinesPerScreen = 20;

// White on transparent, so that the colour set at drawing time can tint it.
QImage typeset(const QString& text, int height) {
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(height);
    font.setHintingPreference(QFont::PreferNoHinting);  // as Qt has it on a high-resolution screen
    QImage image(QFontMetrics(font).size(Qt::TextSingleLine, text), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::TextSingleLine, text);
    return image;
}

}  // namespace

bool Direct3DDisplay::openDisplay(QWidget* parent) {
    if (!open(parent, kFormat32, GL_BGRA))
        return false;
    offerFullScreenModes();
    return true;
}

GlSurface::Swapping Direct3DDisplay::swapping() const {
    return {tmb->vsyncOn, tmb->tripleBufferingOn};
}

int Direct3DDisplay::filterSetting() const {
    return tmb->d3dFilter;
}

void Direct3DDisplay::draw(Gl& gl) {
    surface_->setView(widget()->rect(), widget()->size());
    texture_->draw(picture_.rect(), canvas().map(pictureRect()));

    gl.glEnable(GL_BLEND);
    if (tmb->fullScreen())  // a window shows the speed in its title
        drawCaption(gl, speedLabel_, captions_.speed, Qt::AlignTop, Qt::blue);
    drawCaption(gl, messageLabel_, captions_.message, Qt::AlignBottom, Qt::red);
}

void Direct3DDisplay::drawCaption(Gl& gl, Label& label, const std::string& text, Qt::Alignment edge,
                                  const QColor& color) {
    // Typeset in the screen's own pixels, which a high-resolution screen has more of than the widget has units.
    const qreal ratio = widget()->devicePixelRatioF();
    const QRect area = canvas().place;
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    const int height = pixels.height() / kTextLinesPerScreen;
    // On a canvas under 20 pixels high the division gives 0, which is no valid font size.
    if (text.empty() || height == 0)
        return;
    if (label.text != text || label.height != height) {
        label.text = text;
        label.height = height;
        label.texture.emplace(gl, typeset(toQString(text), height));
    }

    const QSize size = label.texture->size();
    const QPoint corner(pixels.x() + (pixels.width() - size.width()) / 2,
                        pixels.y() + (edge == Qt::AlignTop ? 0 : pixels.height() - size.height()));
    // The blend function expects premultiplied colour, so each channel is scaled by alpha too:
    // half-transparent blue is about (0, 0, 0.5, 0.5).
    const float alpha = tmb->showSpeedTransparent ? 0x7F / 255.0f : 1.0f;
    gl.glColor4f(color.redF() * alpha, color.greenF() * alpha, color.blueF() * alpha, alpha);
    label.texture->draw(QRect({}, size), QRectF(QPointF(corner) / ratio, QSizeF(size) / ratio));
}

void Direct3DDisplay::releaseTextures() {
    for (Label* const label : {&speedLabel_, &messageLabel_}) {
        // An empty text differs from any caption that gets drawn, so the next one makes a new
        // texture instead of using the missing one.
        label->text.clear();
        label->texture.reset();
    }
}
