// The File menu's Import and Export: a game's saves and codes, to and from other programs and devices.
#include "commands/menus.h"
#include "gb/save/battery.h"
#include "gba/save/battery_file.h"
#include "gba/save/snapshot_file.h"
#include "shell/file_dlg.h"
#include "shell/game_files.h"
#include "shell/language.h"
#include "shell/main_wnd.h"
#include "shell/message_box.h"

namespace {

// Shared by import and export. The name and the save flag are left unset here; exportBattery fills
// in both before it asks.
FileRequest batteryRequest() {
    return {.title = loadResString(Message::SelectBatteryFile),
            .filter = loadResFilter(Message::BatteryFilter),
            .extensions = {".sav", ".dat"},
            .folder = folderSetting("batteryDir")};
}

// The file is picked first, so cancelling that dialog never brings up the warning about lost
// saves. The import runs only when both are accepted.
void importBattery() {
    const auto path = chooseFile(tmb->mainWindow.get(), batteryRequest());
    if (path && confirmAction(Message::ImportErasesSaves))
        reportingFailure(gbaIsLoadedSystem() ? gbaImportBatteryFile : dmgImportBattery, *path, Message::CannotOpenFile);
}

// dmgSaveBattery takes a flag before the path. This wrapper has the path alone, like
// gbaExportBatteryFile, so that exportBattery can choose between the two in one expression.
bool writeGbBatteryWithoutClock(const Path& path) {
    return dmgSaveBattery(false, path);
}

void exportBattery() {
    FileRequest request = batteryRequest();
    // filename() gives a copy, so romBaseName keeps its value. The += adds no slash: roms/game
    // suggests game.sav.
    request.name = tmb->romBaseName.filename() += ".sav";
    request.save = true;
    if (const auto path = chooseFile(tmb->mainWindow.get(), request))
        reportingFailure(gbaIsLoadedSystem() ? gbaExportBatteryFile : writeGbBatteryWithoutClock, *path,
                         Message::ErrorCreatingFile);
}

void importSnapshot() {
    // Read once, before the dialog, so that the file filter and the importer chosen afterwards are
    // for the same machine.
    const bool gba = gbaIsLoadedSystem();
    const auto path = chooseFile(tmb->mainWindow.get(),
                                 {.title = loadResString(Message::SelectSnapshotFile),
                                  .filter = loadResFilter(gba ? Message::SnapshotFilter : Message::GbSnapshotFilter)});
    if (path && confirmAction(Message::ImportErasesSaves))
        gba ? gbaImportSharkPortSave(*path) : dmgImportGameSharkSnapshot(*path);
}

}  // namespace

CommandRows importExportMenuRows() {
    using enum Command;
    return {
        {FileImportBatteryFile, importBattery, gameRunning},
        {FileImportGamesharkSnapshot, importSnapshot, gameRunning},
        {FileExportBatteryFile, exportBattery, gameRunning},
    };
}
