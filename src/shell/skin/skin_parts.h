// What a skin is made of: pictures, outlines and rectangles. Skins are passed from hand to hand, so nothing in them is
// taken on trust.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <QImage>
#include <QRegion>
#include <optional>
#include <string_view>

constexpr int kLargestSkinSide = 4096;

// The format is told by the contents, not by the name.
std::optional<QImage> loadSkinPicture(const Path& file);

// A region file is a header of 32 bytes and the rectangles that make up the outline. An empty outline is refused.
std::optional<QRegion> loadSkinRegion(const Path& file);

// "x,y,width,height"
std::optional<QRect> parseSkinRect(std::string_view text);
