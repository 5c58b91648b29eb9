// Opening and closing a game. Whatever asks for one, a menu, a dropped file or the command line, comes through here.
#pragma once

#include "common/image_file.h"

// The cartridge dialog, with the folder and the file types of that machine.
std::optional<Path> chooseRomFile(ImageType type);

// A failure has been reported. The running game ends only once the new file has proved to hold a readable image.
bool loadAndStartRom(Path path);

// Ends the running game and starts an Advance with an empty cartridge, for a debugger to load.
bool startBlankAdvance();

bool cartridgeLoaded();

// Saves what the game keeps and frees its machine.
void endGame();

// The same, and the window is as it was before any game.
void closeGame();
