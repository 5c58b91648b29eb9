// Up to four instances run side by side, and each keeps settings and battery files of its own.
#pragma once

#include "common/path.h"

#include <string>

inline int linkInstanceIndex = 0;

// "tmb.ini" for the first instance, "tmb-2.ini" for the second.
inline Path linkInstanceFileName(Path path) {
    if (linkInstanceIndex > 0)
        path.replace_filename(path.stem().string() + '-' + std::to_string(linkInstanceIndex + 1) +
                              path.extension().string());
    return path;
}
