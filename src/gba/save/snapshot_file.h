// GameShark snapshots (".sps"): a cartridge's SRAM or Flash, wrapped in the player's notes and the game's name.
#pragma once

#include "common/path.h"

#include <string_view>

// Both report their failures, which leave the old file or the old save as it was.
bool gbaExportSharkPortSave(const Path& path, std::string_view title, std::string_view description,
                            std::string_view notes);
bool gbaImportSharkPortSave(const Path& path);  // resets the machine, so that the game finds its new save
