// The File menu's save states: in a file of the user's choice, or in the ten slots.
#include "commands/menus.h"
#include "shell/file_dlg.h"
#include "shell/game_files.h"
#include "shell/language.h"
#include "shell/main_wnd.h"
#include "shell/message_box.h"
#include "shell/state_slots.h"

namespace {

std::optional<Path> chooseStateFile(bool save) {
    return chooseFile(tmb->mainWindow.get(), {.title = loadResString(Message::SelectStateName),
                                              .filter = loadResFilter(Message::StateFilter),
                                              .extensions = {".sgm"},
                                              .folder = folderSetting("saveDir"),
                                              .name = gameFile("saveDir", ".sgm"),
                                              .save = save});
}

void loadState() {
    const auto path = chooseStateFile(false);
    if (!path || !reportingFailure(tmb->coreDriver.readState, *path, Message::CannotOpenFile))
        return;
    // Reached only once the state has been read, so a cancelled or failed load leaves the rewind
    // ring and the picture alone. After a successful one the ring starts afresh, so that Rewind
    // does not lead back into the play before the load.
    tmb->rewindRing.restart();
    hostOnScreenMessage(Message::LoadedState);
    tmb->repaint();
}

void saveState() {
    const auto path = chooseStateFile(true);
    if (path && reportingFailure(tmb->coreDriver.writeState, *path, Message::ErrorCreatingFile))
        hostOnScreenMessage(Message::WroteState);
}

// Without a game the slot's time is not looked up, and an invalid time is shown as dashes: slot 3
// then reads "3 ----/--/-- --:--:--".
QString slotLabel(int slot) {
    const QDateTime time = gameRunning() ? stateSlotTime(slot) : QDateTime();
    return QString::number(slot) + ' ' +
           (time.isValid() ? time.toString("yyyy/MM/dd hh:mm:ss") : "----/--/-- --:--:--");
}

// Relies on the commands of the slots following one another: slot 4 gets first + 3. The lambdas
// copy `slot` and `use`, since they run after this call has returned, and the label is worked out
// at each call, so it follows the slot's present time.
CommandRow slotRow(Command first, int slot, void (*use)(int)) {
    return {.command = first + (slot - 1),
            .run = [=] { use(slot); },
            .enabled = gameRunning,
            .label = [=] { return slotLabel(slot); }};
}

}  // namespace

CommandRows stateMenuRows() {
    using enum Command;
    CommandRows rows{
        {FileLoad, loadState, gameRunning},
        {FileSave, saveState, gameRunning},
        {FileLoadGameRecent, loadMostRecentSlot, gameRunning},
        {FileSaveGameOldest, saveOldestSlot, gameRunning},
        toggleRow(FileLoadGameAutoLoad, tmb->autoLoadMostRecent),
    };
    for (int slot = 1; slot <= kStateSlotCount; ++slot) {
        rows.push_back(slotRow(FileLoadGame01, slot, loadStateSlot));
        rows.push_back(slotRow(FileSaveGame01, slot, saveStateSlot));
    }
    return rows;
}
