// The Advance as the graphics viewers see it.
#pragma once

#include "common/viewer_sources.h"

std::unique_ptr<MapSource> gbaMapSource();
std::unique_ptr<SpriteSource> gbaSpriteSource();
std::unique_ptr<TileSource> gbaTileSource();
std::unique_ptr<PaletteSource> gbaPaletteSource();
