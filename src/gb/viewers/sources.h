// The 8-bit handhelds as the graphics viewers see them.
#pragma once

#include "common/viewer_sources.h"

std::unique_ptr<MapSource> gbMapSource();
std::unique_ptr<SpriteSource> gbSpriteSource();
std::unique_ptr<TileSource> gbTileSource();
std::unique_ptr<PaletteSource> gbPaletteSource();
