// A skin as its INI file describes it; docs/skins.md has the format.
#pragma once

#include "common/path.h"

#include <QImage>
#include <QRegion>
#include <string>
#include <variant>
#include <vector>

// A picture or a region that the file does not name is empty.
struct ButtonDesign {
    QImage normal;
    QImage down;
    QImage over;
    QRegion region;
    std::string id;
    QRect rect;
};

struct SkinDesign {
    QImage picture;
    QRegion region;
    QRect drawRect;
    std::vector<ButtonDesign> buttons;
};

// The skin, or else the text that names its first fault.
std::variant<SkinDesign, std::string> readSkinDesign(const Path& file);
