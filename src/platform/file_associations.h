// Tells the user's desktop to open cartridge images with this program. They all get one MIME type of our own, so no
// other type, least of all that of any binary file, changes hands. A failure has been shown, with the file's path.
#pragma once

#include "common/path.h"

#include <string>

// Writes the program's desktop entry, and makes it the default for the type.
bool registerFileType(const Path& program);

// Gives the type to the files that end in `extension`, such as ".gba".
bool associateExtension(const std::string& extension);
