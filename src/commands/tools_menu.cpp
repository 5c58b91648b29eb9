// Tools: the debugging windows of the loaded handheld, and a single frame at a time.
#include "commands/menus.h"
#include "dialogs/debug/disassemble.h"
#include "dialogs/debug/io_viewer.h"
#include "dialogs/debug/logging.h"
#include "dialogs/debug/memory_viewer_dlg.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

// Each command opens one more window, of the handheld whose game was loaded last, running or not.
template <class GbaViewer, class GbViewer> void openViewer() {
    QWidget* const owner = tmb->mainWindow.get();
    QDialog* const viewer = gbaIsLoadedSystem() ? static_cast<QDialog*>(new GbaViewer(owner)) : new GbViewer(owner);
    viewer->show();
}

void nextFrame() {
    tmb->stepOneFrame = true;
    tmb->emulationPaused = false;
}

}  // namespace

CommandRows toolsMenuRows() {
    return {
        {ToolsDisassemble, openViewer<Disassemble, GBDisassemble>, windowed},
        {ToolsMemoryViewer, openViewer<MemoryViewerDlg, GBMemoryViewerDlg>, windowed},
        {ToolsIOViewer, [] { (new IOViewer(tmb->mainWindow.get()))->show(); },
         [] { return windowed() && gbaIsLoadedSystem(); }},
        {ToolsLogging, [] { showLogWindow(tmb->mainWindow.get()); }, windowed},
        {ToolsNextFrame, nextFrame},
    };
}
