// The Save buttons of the graphics viewers: a picture as PNG or BMP, and a palette in one of three formats.
#pragma once

#include "common/picture_file.h"

#include <span>

class QWidget;

// Nothing is saved before anything was drawn.
void saveViewerPicture(QWidget* owner, const RgbPicture& picture, const char* baseName);

void saveViewerPalette(QWidget* owner, std::span<const u16> colors, const char* baseName);
