#include "shell/cheat_files.h"

#include "common/memory_search.h"
#include "gb/cheats/cheat_list.h"
#include "gba/cheats/cheat_list.h"
#include "shell/game_files.h"
#include "shell/screen_message.h"
#include "shell/tmb.h"

Path cheatListPath() {
    return gameFile("saveDir", ".clt");
}

bool saveCheatListFile(const Path& path) {
    return tmb->loadedSystem == ImageType::Gb ? dmgCheatSaveList(path) : gbaCheatWriteListFile(path);
}

bool loadCheatListFile(const Path& path) {
    const bool loaded = tmb->loadedSystem == ImageType::Gb ? dmgCheatLoadList(path) : gbaCheatReadListFile(path);
    if (loaded)
        hostOnScreenMessage(Message::LoadedCheats);
    return loaded;
}

void saveCheatListForRom() {
    saveCheatListFile(cheatListPath());
}

void loadCheatListForRom() {
    loadCheatListFile(cheatListPath());
}

void forgetCheats() {
    memorySearchRelease();
    gbaCheatClear();
    dmgCheatClear();
}
