/*
 * Draws text from a single texture that holds characters 32 to 127 in a grid, filled once on
 * construction. The same texel rectangles serve for measuring a line and for drawing it, so
 * centring and spacing agree.
 */
#include "shell/display/gl_font.h"

#include "common/overlay_font.h"

#include <bit>
#include <numeric>

namespace {

constexpr int kFirstCharacter = 32;
constexpr int kLastCharacter = 127;
constexpr int kTextureSide = 128;
constexpr int kCellSide = kGlyphSize + 2;  // an empty border, or smoothing would pick up the neighbours
constexpr int kCellsPerRow = kTextureSide / kCellSide;
constexpr int kSpaceWidth = 4;
constexpr double kNarrowing = 0.8;  // forty characters must fit the smallest window

QPoint glyphCorner(int character) {
    // With glyphs of 8 texels a cell takes 10 and a row holds 12, so 'A' (65) is cell 33, at (91,
    // 21).
    const int cell = character - kFirstCharacter;
    return {cell % kCellsPerRow * kCellSide + 1, cell / kCellsPerRow * kCellSide + 1};
}

// The inked columns and one more, which parts the character from the next.
QRect glyphTexels(u8 character) {
    // The empty rectangle has no width, so such a character takes up no room.
    if (character < kFirstCharacter || character > kLastCharacter)
        return {};
    const Glyph& glyph = overlayFont[character];
    // All rows are merged to find the used columns: ink 00111100 starts at 2 and is 4 wide, giving
    // a width of 5.
    const unsigned ink = std::reduce(glyph.begin(), glyph.end(), 0u, std::bit_or());
    const int left = ink ? std::countr_zero(ink) : 0;
    const int width = ink ? static_cast<int>(std::bit_width(ink)) - left + 1 : kSpaceWidth;
    return {glyphCorner(character) + QPoint(left, 0), QSize(width, kGlyphSize)};
}

QImage drawGlyphs() {
    QImage image(kTextureSide, kTextureSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int character = kFirstCharacter; character <= kLastCharacter; ++character)
        for (int y = 0; y < kGlyphSize; ++y)
            for (int x = 0; x < kGlyphSize; ++x)
                if (overlayFont[character][y] >> x & 1)
                    image.setPixelColor(glyphCorner(character) + QPoint(x, y), Qt::white);
    return image;
}

}  // namespace

GlFont::GlFont(Gl& gl) : texture_(gl, drawGlyphs()) {}

void GlFont::draw(std::string_view text, QPointF foot, double height) {
    const auto widthOf = [height](u8 character) {
        return glyphTexels(character).width() * kNarrowing * height / kGlyphSize;
    };
    // The foot is the bottom centre, so the line starts half its width to the left.
    double x = foot.x() - std::transform_reduce(text.begin(), text.end(), 0.0, std::plus(), widthOf) / 2;
    for (const u8 character : text) {
        texture_.draw(glyphTexels(character), QRectF(x, foot.y() - height, widthOf(character), height), GL_QUADS);
        x += widthOf(character);
    }
}
