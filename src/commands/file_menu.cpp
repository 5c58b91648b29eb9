// The File menu: opening, pausing and closing a game, the recent list and the screen capture.
#include "commands/menus.h"
#include "platform/qt_text.h"
#include "shell/cartridge.h"
#include "shell/file_dlg.h"
#include "shell/game_files.h"
#include "shell/language.h"
#include "shell/main_wnd.h"

namespace {

void openGame(ImageType type) {
    // Cancelling the file dialog leaves the present game as it is.
    if (const auto path = chooseRomFile(type))
        loadAndStartRom(*path);
}

void resetGame() {
    tmb->coreDriver.reset();
    hostOnScreenMessage(Message::Reset);
}

void captureScreen() {
    // The filter numbers count from one and must match the order of the picture types in the
    // filter text.
    constexpr int kPngFilter = 1;
    constexpr int kBmpFilter = 2;
    FileDlg dialog(tmb->mainWindow.get(),
                   {.title = loadResString(Message::SelectCaptureName),
                    .filter = loadResFilter(Message::PictureFilter),
                    .filterIndex = tmb->screenshotFormat == ScreenshotFormat::Bmp ? kBmpFilter : kPngFilter,
                    .extensions = {".png", ".bmp"},
                    .folder = folderSetting("captureDir"),
                    .name = gameFile("captureDir", extensionOf(tmb->screenshotFormat)),
                    .save = true});
    // The filter selected in the dialog decides the format written, whatever extension the path
    // has. Cancelling writes nothing.
    if (const auto path = dialog.choose())
        writeScreenshot(*path, dialog.getFilterIndex() == kBmpFilter ? ScreenshotFormat::Bmp : ScreenshotFormat::Png);
}

// The row refers to the slot and not to the path now in it, so a row made once follows later
// changes of the list. The slots must therefore stay in place in memory.
CommandRow recentFileRow(int index) {
    const Path& entry = tmb->recentFiles[index];
    // Index 0 gives FileRecent01, so the recent commands must be numbered consecutively. In the
    // label, Qt would take a single ampersand as a shortcut mark and a tab as the start of the key
    // column, so "A & B.gb" becomes "A && B.gb". An empty slot gives an empty label, which hides
    // the item.
    return {
        .command = Command::FileRecent01 + index,
        .run = [&entry] { loadAndStartRom(entry); },
        .enabled = [&entry] { return !entry.empty(); },
        .label = [&entry] { return pathToQString(entry.filename()).replace('&', "&&").replace('\t', ' '); },
    };
}

}  // namespace

CommandRows fileMenuRows() {
    using enum Command;
    CommandRows rows{
        {FileOpen, [] { openGame(ImageType::Gba); }},
        {FileOpenGameboy, [] { openGame(ImageType::Gb); }},
        toggleRow(FilePause, tmb->emulationPaused),
        {FileReset, resetGame, gameRunning},
        {FileRecentReset, [] { tmb->recentFiles = {}; }},
        toggleRow(FileRecentFreeze, tmb->recentFreeze),
        {FileScreenCapture, captureScreen, gameRunning},
        {FileToggleMenu, [] { tmb->toggleMenu(); }},
        {FileClose, closeGame, gameRunning},
        {FileExit, [] { tmb->mainWindow->close(); }},
        {SystemMinimize, [] { tmb->mainWindow->showMinimized(); }},
    };
    for (int index = 0; index < kRecentFileCount; ++index)
        rows.push_back(recentFileRow(index));
    return rows;
}
