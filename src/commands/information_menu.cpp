// The cartridge's header, the export of a GameShark snapshot, and the About box.
#include "commands/menus.h"
#include "common/text.h"
#include "dialogs/information/about_dialog.h"
#include "dialogs/information/export_gsa_snapshot.h"
#include "dialogs/information/rom_info_dlg.h"
#include "gba/cartridge_header.h"
#include "gba/save/eeprom.h"
#include "shell/file_dlg.h"
#include "shell/language.h"
#include "shell/main_wnd.h"

namespace {

// Whatever is not a GBA game is shown as Gb, so a game has to be loaded; the row's gameRunning
// rule sees to that.
void showRomInformation() {
    RomInfoDlg(tmb->mainWindow.get(), gbaIsLoadedSystem() ? RomInfoDlg::Machine::Gba : RomInfoDlg::Machine::Gb).exec();
}

void exportSnapshot() {
    // Refused before the file dialog, so that nobody picks a name for an export that will not
    // happen.
    if (gbaEepromAccessed) {
        hostErrorBox(Message::EepromCannotBeExported);
        return;
    }
    // The suggested name drops the folder and gains the ending: roms/game becomes game.sps.
    const auto path = chooseFile(tmb->mainWindow.get(), {.title = loadResString(Message::SelectSnapshotFile),
                                                         .filter = loadResFilter(Message::SnapshotFilter),
                                                         .extensions = {".sps"},
                                                         .defaultExtension = "SPS",
                                                         .name = tmb->romBaseName.filename() += ".sps",
                                                         .save = true});
    if (!path)
        return;
    // The title, without the game code.
    const std::string title = boundedText({gbaRomRegion + header::Name, 12});
    ;
    // Latin-1 maps each byte to one character, so an odd byte in the title cannot make the
    // conversion fail.
    ExportGSASnapshot(*path, QString::fromLatin1(title), tmb->mainWindow.get()).exec();
}

}  // namespace

CommandRows informationMenuRows() {
    using enum Command;
    // The export reads the title from gbaRomRegion and so asks for a GBA game, while the
    // information dialog serves both machines and asks for any game.
    return {
        {FileRomInformation, showRomInformation, gameRunning},
        {FileExportGamesharkSnapshot, exportSnapshot, gbaGameRunning},
        {HelpAbout, [] { AboutDialog(tmb->mainWindow.get()).exec(); }},
    };
}
