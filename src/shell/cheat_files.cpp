#include "shell/cheat_files.h"

#include "common/host.h"
#include "common/memory_search.h"
#include "gb/cheats/cheat_list.h"
#include "gba/cheats/cheat_list.h"
#include "shell/game_files.h"
#include "shell/screen_message.h"
#include "shell/tmb.h"

#include <optional>
#include <utility>

namespace {

// The list file that the automatic load refused, while the game it was refused for runs, and whether the user has
// been told that the game's cheats are held back from it.
std::optional<Path> refusedListFile;
bool toldOfHold = false;

// Only a file that is not there is no list at all; one that cannot even be looked at may still be somebody's list.
bool isThere(const Path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

bool isRefusedListFile(const Path& path) {
    std::error_code error;
    return refusedListFile && (*refusedListFile == path || std::filesystem::equivalent(*refusedListFile, path, error));
}

}  // namespace

Path cheatListPath() {
    return gameFile("saveDir", ".clt");
}

bool saveCheatListFile(const Path& path) {
    if (isRefusedListFile(path))
        refusedListFile.reset();
    return tmb->loadedSystem == ImageType::Gb ? dmgCheatSaveList(path) : gbaCheatWriteListFile(path);
}

bool loadCheatListFile(const Path& path) {
    const bool loaded = tmb->loadedSystem == ImageType::Gb ? dmgCheatLoadList(path) : gbaCheatReadListFile(path);
    if (loaded)
        hostOnScreenMessage(Message::LoadedCheats);
    return loaded;
}

void saveCheatListForRom() {
    const Path path = cheatListPath();
    if (!isRefusedListFile(path))
        saveCheatListFile(path);
}

void loadCheatListForRom() {
    const Path path = cheatListPath();
    if (!loadCheatListFile(path) && isThere(path)) {
        refusedListFile = path;
        toldOfHold = false;
    }
}

void warnOfHeldBackCheats() {
    const int count = tmb->loadedSystem == ImageType::Gb ? dmgCheatCount : gbaCheatCount;
    if (refusedListFile && count > 0 && !std::exchange(toldOfHold, true))
        hostErrorBox(Message::CheatsHeldBack, *refusedListFile);
}

void forgetCheats() {
    memorySearchRelease();
    gbaCheatClear();
    dmgCheatClear();
    refusedListFile.reset();
}
