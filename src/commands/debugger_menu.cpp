// Tools > GDB: handing the Advance to a remote debugger, and taking it back.
#include "commands/menus.h"
#include "dialogs/gdb_dialogs.h"
#include "gba/debug/stub.h"
#include "shell/cartridge.h"
#include "shell/main_wnd.h"

namespace {

// Once a debugger has called, `prepare` makes the machine ready for it, or returns false.
void waitForConnection(bool (*prepare)()) {
    GDBPortDlg portDialog(tmb->mainWindow.get());
    if (!portDialog.exec())
        return;
    GDBWaitingDlg waiting(tmb->mainWindow.get(), std::move(portDialog.listener));
    if (waiting.exec() && prepare())
        gbaDebugStubAttach(std::move(waiting.listener), std::move(waiting.connection));
}

void loadAndWait() {
    const auto path = chooseRomFile(ImageType::Gba);
    if (!path || !loadAndStartRom(*path))
        return;
    if (gbaIsLoadedSystem()) {
        waitForConnection(gameRunning);
    } else {
        hostErrorBox(Message::NotGbaImage);
        closeGame();
    }
}

bool canConnect() {
    return windowed() && !gbaDebugStubSocket;
}

bool connected() {
    return windowed() && gbaDebugStubSocket;
}

}  // namespace

CommandRows debuggerMenuRows() {
    using enum Command;
    return {
        {ToolsDebugGDB, [] { waitForConnection(startBlankAdvance); }, canConnect},
        {ToolsDebugGDBLoad, loadAndWait, canConnect},
        {ToolsDebugGDBBreak, [] { gbaDebuggerStopped = true; }, connected},
        {ToolsDebugGDBDisconnect, [] { tmb->disconnectDebugger(); }, connected},
    };
}
