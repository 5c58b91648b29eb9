// The Cheats menu: the search and the list of the running handheld, the switches, and cheat lists in files of the
// user's choice; and the import of GameShark code files from the File menu.
#include "commands/menus.h"
#include "common/text.h"
#include "dialogs/cheats/cheat_list_dlg.h"
#include "dialogs/cheats/cheat_search.h"
#include "dialogs/cheats/code_select.h"
#include "gb/cheats/cheat_list.h"
#include "gba/cheats/code_formats.h"
#include "platform/paths.h"
#include "shell/cheat_files.h"
#include "shell/config_store.h"
#include "shell/file_dlg.h"
#include "shell/language.h"
#include "shell/main_wnd.h"
#include "shell/message_box.h"

namespace {

template <class ForGb, class ForGba> void runDialog() {
    if (gbaIsLoadedSystem())
        ForGba(tmb->mainWindow.get()).exec();
    else
        ForGb(tmb->mainWindow.get()).exec();
}

// The commands that can give the game cheats, each followed by the warning that they are held back from its list file.
template <void (*command)()> void thenWarn() {
    command();
    warnOfHeldBackCheats();
}

// The dialog starts in "saveDir" just as it is written, from the current folder; an empty one means the game's own
// folder.
std::optional<Path> chooseCheatList(bool save) {
    const std::string saveDir = configReadString("saveDir");
    std::error_code noCurrentFolder;
    const Path folder = saveDir.empty() ? tmb->romBaseName.parent_path()
                                        : std::filesystem::absolute(pathFromSetting(saveDir), noCurrentFolder);
    return chooseFile(tmb->mainWindow.get(), {.title = loadResString(Message::SelectCheatListName),
                                              .filter = loadResFilter(Message::CheatListFilter),
                                              .filterIndex = 0,
                                              .extensions = {".clt"},
                                              .defaultExtension = "CLT",
                                              .folder = folder,
                                              .name = folder / (tmb->romBaseName.filename() += ".clt"),
                                              .save = save});
}

void loadCheatList() {
    if (const auto path = chooseCheatList(false))
        loadCheatListFile(*path);
}

void saveCheatList() {
    if (const auto path = chooseCheatList(true))
        saveCheatListFile(*path);
}

// Action Replay codes come in files whose extension is "XPC".
bool holdsVersion3Codes(const Path& path) {
    const std::string name = path.filename().string();
    return name.find('.') != std::string::npos && endsWithIgnoringCase(name, "XPC");
}

void importGbaCodeFile(const Path& path) {
    const auto games = gbaCheatReadCodeFile(path);
    if (!games)
        return;
    const int game = games->size() >= 2 ? GSACodeSelect(tmb->mainWindow.get(), *games).exec() : 0;
    if (game != GSACodeSelect::kCancelled)
        gbaCheatImportCodeFile(path, game, holdsVersion3Codes(path));
}

void importCodeFile() {
    const bool gba = gbaIsLoadedSystem();
    const auto path = chooseFile(tmb->mainWindow.get(),
                                 {.title = loadResString(Message::SelectCodeFile),
                                  .filter = loadResFilter(gba ? Message::CodeFileFilter : Message::GbCodeFileFilter)});
    if (!path || !confirmAction(Message::ImportErasesCodes))
        return;
    gba ? importGbaCodeFile(*path) : void(dmgCheatImportGameSharkCodes(*path));
}

}  // namespace

CommandRows cheatsMenuRows() {
    using enum Command;
    return {
        {CheatsSearch, thenWarn<runDialog<GBCheatSearch, GBACheatSearch>>, gameRunning},
        {CheatsList, thenWarn<runDialog<GBCheatList, GBACheatList>>, gameRunning},
        toggleRow(CheatsAutomaticSaveLoad, tmb->autoSaveCheatList),
        {CheatsDisable, [] { cheatsEnabledFlag = !cheatsEnabledFlag; }, {}, [] { return !cheatsEnabledFlag; }},
        {CheatsLoad, thenWarn<loadCheatList>, gameRunning},
        {CheatsSave, saveCheatList, gameRunning},
        {FileImportGamesharkCodeFile, thenWarn<importCodeFile>, gameRunning},
    };
}
