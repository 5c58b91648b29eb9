// The loaded game's cheat list on disk: beside its save states, saved when the game ends and read when it opens while
// the automatic option is on, and on demand from the Cheats menu.
#pragma once

#include "common/path.h"

Path cheatListPath();

// By the loaded machine. Loading shows "Loaded cheats" when the list came in.
bool saveCheatListFile(const Path& path);
bool loadCheatListFile(const Path& path);

// A list file that is there but was refused when the game opened (the other machine's list beside a game of the same
// name, or a damaged one) is left alone by the automatic save for the rest of that game: writing it would throw away
// a list that the user never saw. Saving to it from the Cheats menu is the user's own choice, and lifts the hold.
void saveCheatListForRom();
void loadCheatListForRom();
// Tells the user, the first time that such a game has cheats of its own, that they reach that file only from the menu:
// they would otherwise be lost without a word when the game ends.
void warnOfHeldBackCheats();

// What one game set up must not reach the next: its list, a search that points into its memory, and a hold on its
// list file.
void forgetCheats();
