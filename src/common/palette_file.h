// Palettes as other programs keep them: a RIFF palette, a text palette and a bare colour table. Each holds 256
// colours; a shorter palette is made up with black.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <span>

enum class PaletteFormat { Riff, Text, Table };

Bytes encodePalette(PaletteFormat format, std::span<const u16> colors);

// A failure is reported, and keeps the old file.
bool writePaletteFile(const Path& path, PaletteFormat format, std::span<const u16> colors);
