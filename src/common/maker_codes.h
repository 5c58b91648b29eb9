// The two-character codes by which cartridge headers name the company that made the game.
#pragma once

#include <string_view>

// Null for a code that is not in the list, or whose name is not known.
const char* makerName(std::string_view code);
