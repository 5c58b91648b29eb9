// The Save buttons of the graphics viewers: a picture as PNG or BMP, and a palette in one of three formats.
#pragma once

#include "common/picture_file.h"

#include <optional>
#include <span>

class QWidget;

// Nothing is saved before anything was drawn. A BMP may be given its own pixel-size field (see
// common/viewer_picture.h).
void saveViewerPicture(QWidget* owner, const RgbPicture& picture, const char* baseName,
                       std::optional<u32> bmpPixelBytesField = std::nullopt);

void saveViewerPalette(QWidget* owner, std::span<const u16> colors, const char* baseName);
