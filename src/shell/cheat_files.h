// The loaded game's cheat list on disk: beside its save states, saved when the game ends and read when it opens while
// the automatic option is on, and on demand from the Cheats menu.
#pragma once

#include "common/path.h"

Path cheatListPath();

// By the loaded machine. Loading shows "Loaded cheats" when the list came in.
bool saveCheatListFile(const Path& path);
bool loadCheatListFile(const Path& path);

void saveCheatListForRom();
void loadCheatListForRom();

// What one game set up must not reach the next: its list, and a search that points into its memory.
void forgetCheats();
