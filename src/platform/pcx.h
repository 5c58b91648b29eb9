// Reads PCX pictures, which skins may use and Qt does not know.
#pragma once

#include "common/picture_file.h"

#include <optional>

// Nothing for a file of another kind, a damaged one, or a picture with a side longer than `largestSide`.
std::optional<RgbPicture> decodePcx(ByteView file, int largestSide);
