// The application object. It owns the window and the back ends, and is the one place where the rest of the shell finds
// the options and the state. Its operations are defined by idea, in the files named below.
#pragma once

#include "shell/frame_pacing.h"
#include "shell/hooks.h"
#include "shell/preferences.h"
#include "shell/rewind_ring.h"
#include "shell/screen_message.h"
#include "shell/shell_state.h"
#include "shell/shortcuts/shortcut_manager.h"
#include "shell/update_listener.h"

#include <memory>
#include <vector>

class CSkin;
class IDisplay;
class IdleLoop;
class Input;
class ISound;
class MainWnd;
class QTranslator;

class TMB : public Preferences,
            public PictureState,
            public GameState,
            public RunState,
            public PadState,
            public RecordingState,
            public ScreenMessage {
public:
    // tmb.cpp: start-up and shutdown.
    explicit TMB(Path settingsFolder);
    ~TMB();
    bool InitInstance(const Path& image = {});  // false ends the program
    bool startInput();
    void applyThreadPriority();

    // settings.cpp
    void readPreferences();
    void writePreferences();
    void writeVideoDriver() const;

    // language.cpp. The code is that of a named language. A failure has been reported, and changes nothing.
    bool selectLanguage(LanguageOption option, const std::string& code = {});

    // idle_loop.cpp
    bool wantsToRun() const;
    bool wantsToServeDebugger() const;
    bool OnIdle();  // true when it wants to be called again at once
    void disconnectDebugger();
    void closeDebuggerSockets();
    void watchDebuggerConnection();

    // video_modes.cpp
    bool startDisplay(bool force = false);  // falls back to DirectDraw in a 1x window
    void applyVideoMode(VideoMode mode);
    void computeDestinationRect();
    void toggleMenu();
    void reloadMenu();
    bool skinsPossible() const;
    void refreshSkin();  // puts on the skin that the options name, or takes it off

    // display/filter_chooser.cpp
    void choosePixelFilter();
    void chooseFrameBlender();

    // cartridge.cpp
    void pushRecentFile(const Path& path);
    void applyFrameSkipSetting();

    // host_frames.cpp
    void repaint();  // draws the last frame again, when a game is loaded
    void addFrameListener(IUpdateListener* listener);
    void removeFrameListener(IUpdateListener* listener);

    // Where tmb.ini, tmb-over.ini and the boot ROM are, and what folder settings that begin with a dot start from.
    const Path settingsFolder;

    std::unique_ptr<MainWnd> mainWindow;
    std::unique_ptr<CSkin> skin;
    std::unique_ptr<IDisplay> activeDisplay;
    std::unique_ptr<Input> activeInput;
    std::unique_ptr<ISound> activeSound;

    ShellHooks hooks;
    ShortcutManager shortcutManager;
    ShortcutTable shortcutTable;
    RewindRing rewindRing;
    AutoFrameSkip autoFrameSkip;
    std::vector<IUpdateListener*> frameListeners;

private:
    bool recreateDisplay(bool force);

    std::unique_ptr<IdleLoop> idleLoop_;
    std::unique_ptr<QTranslator> languageLibrary_;
    bool preferencesRead_ = false;
};

// The one application object, while it lives.
inline TMB* tmb = nullptr;
