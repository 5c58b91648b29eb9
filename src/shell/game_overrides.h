// "tmb-over.ini" holds, under an Advance game's four-character code, what its cartridge has on board where the general
// options would be wrong for it.
#pragma once

#include "common/path.h"

#include <optional>
#include <string>

Path gameOverridesPath();

// The loaded game's section. None for a code that is empty or could not stand between brackets.
std::optional<std::string> gameOverridesSection();

void applyGameOverrides();
