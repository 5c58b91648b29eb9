// Start-up and shutdown.
#include "shell/tmb.h"

#include "common/run_settings.h"
#include "filters/plugin.h"
#include "gba/debug/sockets.h"
#include "gba/debug/stub.h"
#include "platform/ini_file.h"
#include "platform/priority.h"
#include "shell/audio/sound_output.h"
#include "shell/cartridge.h"
#include "shell/config_store.h"
#include "shell/display/display.h"
#include "shell/idle_loop.h"
#include "shell/input/input.h"
#include "shell/language.h"
#include "shell/link/link_play.h"
#include "shell/log.h"
#include "shell/main_wnd.h"
#include "shell/record/avi_write.h"
#include "shell/record/movie_file.h"
#include "shell/record/movies.h"
#include "shell/record/wave_recorder.h"
#include "shell/skin/skin.h"

#include <QTranslator>
#include <cstring>

namespace {

// For developers: these are read and never written.
void readStartUpOptions() {
    const IniFile file = IniFile::load(configIniPath);
    hostVerboseMask = file.integer("config", "verbose", 0);
    tmb->ddrawDebug = file.integer("config", "ddrawDebug", 0) != 0;
}

}  // namespace

TMB::TMB(Path settingsFolder) : settingsFolder(std::move(settingsFolder)) {
    // Set before InitInstance runs, because the functions it calls reach the application through
    // this pointer.
    tmb = this;
    messageTranslator = translateMessage;
}

bool TMB::InitInstance(const Path& image) {
    gbaDebugStubInstallSockets();
    // The hook can outlive the application object, so it looks at tmb on each call and closes just
    // the sockets once that is null.
    gbaDebugStubCloseHook = [] { tmb ? tmb->closeDebuggerSockets() : gbaDebugStubCloseSockets(); };
    if (!linkStartUp())  // before any file name is derived from the instance's number
        return false;
    configOpen(settingsFolder);
    readStartUpOptions();
    readPreferences();
    // The destructor writes the preferences only after this point. Otherwise a start that failed
    // earlier would replace the stored options with defaults.
    preferencesRead_ = true;
    if (!linkOpenLog())
        return false;
    if (!startInput())
        return false;

    registerNamedCommands(shortcutManager, defaultShortcutTable());
    if (!shortcutManager.LoadKeyboardSetting())
        shortcutManager.InstallAcceleratorTable();

    // The window comes before the menu and the display: reloadMenu() does nothing without it, and
    // startDisplay() sizes it and opens the display in it.
    mainWindow = std::make_unique<MainWnd>();
    reloadMenu();
    if (!startDisplay())
        return false;

    idleLoop_ = std::make_unique<IdleLoop>();
    // The game comes last, when input, window and display are ready. Whether it loads does not
    // affect the result.
    if (!image.empty())
        loadAndStartRom(image);
    return true;
}

// This also runs after InitInstance has failed halfway, so parts may be absent. The display is
// closed while the window it was opened in still exists, and tmb is cleared last because the calls
// before that may still use it.
TMB::~TMB() {
    idleLoop_.reset();
    linkStop();
    linkCloseLog();
    if (preferencesRead_)
        writePreferences();
    stopMovieRecording();
    hostCloseSoundOutput();
    endGame();

    activeInput.reset();
    if (activeDisplay)
        activeDisplay->closeDisplay();
    activeDisplay.reset();
    skin.reset();
    mainWindow.reset();
    filterReleasePlugin();
    blendReleaseBuffers();
    tmb = nullptr;
}

bool TMB::startInput() {
    // After a failure there is no input at all: the old one is gone, and the new one is adopted
    // only when it is open and has its keys.
    activeInput.reset();
    auto input = createInput();
    if (!input->openInput())
        return false;
    input->readKeySettings();
    input->fillDefaultKeys();
    activeInput = std::move(input);
    return true;
}

void TMB::applyThreadPriority() {
    constexpr int kNicenessStep = 5;
    // A value one above Normal's gives a niceness of 5, one below gives -5, and Normal gives 0.
    const int steps = static_cast<int>(threadPriority) - static_cast<int>(ThreadPriority::Normal);
    // Failure is only logged, as systems commonly refuse a negative niceness to ordinary users.
    if (!setThreadNiceness(steps * kNicenessStep))
        hostTraceLog("Cannot set the thread priority: %s\n", std::strerror(errno));
}
