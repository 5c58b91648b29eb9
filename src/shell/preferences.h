// The user's options that belong to the shell. Those of the machines live with the machines. settings.cpp gives each
// its key in the settings file, its default and its range.
#pragma once

#include "common/joypad.h"
#include "common/path.h"

#include <array>
#include <optional>
#include <string>

// The order carries meaning. isFullScreen takes whatever follows Window4x for full screen, and
// surfaceSizeFor gets a window's scale by adding 1 to the value, so the windowed modes must stay
// first and in order of scale.
enum class VideoMode {
    Window1x,
    Window2x,
    Window3x,
    Window4x,
    Full320x240,
    Full640x480,
    Full800x600,
    Full1024x768,
    Full1280x1024,
    FullCustom,
};

constexpr bool isFullScreen(VideoMode mode) {
    return mode > VideoMode::Window4x;
}

// In full screen only DirectDraw can get a surface scaled by a whole number; for the other two
// surfaceSizeFor gives the whole screen, whatever `stretchOn` says.
enum class RenderMethod { DirectDraw, Direct3D, OpenGL };
enum class AudioApi { DirectSound, OpenAL };
enum class ShowSpeed { None, Percentage, Detailed };
enum class ScreenshotFormat { Png, Bmp };
enum class LanguageOption { System, English, Named };
enum class ThreadPriority { Highest, AboveNormal, Normal, BelowNormal };

using DriverGuid = std::array<u8, 16>;

struct VideoPreferences {
    VideoMode videoMode = VideoMode::Window3x;
    VideoMode lastWindowedMode = VideoMode::Window3x;
    VideoMode lastFullScreenMode = VideoMode::Full1024x768;
    int windowX = 0;
    int windowY = 0;

    // The geometry functions take these two as the size of the screen. They start at 0, so real
    // sizes must be in place before a full-screen picture is laid out.
    int fullScreenWidth = 0;
    int fullScreenHeight = 0;
    int fullScreenDepth = 0;
    int fullScreenFrequency = 0;
    int fullScreenAdapter = 0;
    // Caps the whole-number scale: where 4 would fit, a limit of 3 turns 240x160 into 720x480. It
    // plays no part when the picture fills the screen.
    int fullScreenMaxScale = 0;                 // 0 for no limit
    std::optional<DriverGuid> videoDriverGuid;  // none for the default screen
    bool stretchOn = false;
    bool autoHideMenu = false;

    RenderMethod renderMethod = RenderMethod::DirectDraw;
    bool vsyncOn = false;
    bool tripleBufferingOn = false;
    bool ddrawEmulationOnly = false;
    bool ddrawUseVideoMemory = false;
    bool ddrawDebug = false;
    int d3dFilter = 0;
    int glFilter = 0;
    int glType = 0;
    int glslShaders = 0;

    int pixelFilterNumber = 0;
    int blendMode = 0;
    int lcdFilter = 0;
    std::string renderPluginName;
    bool mmxDisabled = false;

    bool statusDisabled = false;
    ShowSpeed showSpeedMode = ShowSpeed::None;
    bool showSpeedTransparent = true;

    // Derived from the current mode instead of stored, so the two cannot disagree.
    bool fullScreen() const { return isFullScreen(videoMode); }
};

// The default of `openAlBufferCount`, 5, lies within these bounds.
constexpr int kFewestOpenAlBuffers = 2;
constexpr int kMostOpenAlBuffers = 10;

struct SoundPreferences {
    AudioApi audioApi = AudioApi::DirectSound;
    bool synchronizeOn = true;  // the game waits for the sound device
    bool soundSoftwareMixing = true;
    bool soundLowPassOn = false;
    bool soundReverseOn = false;
    std::string openAlDevice;
    int openAlBufferCount = 5;
};

// Bounds for a throttle that is on. The 0 in `throttlePercent` that stands for none lies outside
// them, so a range check has to let it through separately.
constexpr int kSlowestThrottle = 5;
constexpr int kFastestThrottle = 1000;

struct SpeedPreferences {
    int frameSkipSetting = 0;
    int gbFrameSkipSetting = 0;
    bool autoFrameSkipOn = false;
    int saveMoreCpu = 0;      // automatic frame skip drops every second frame, however fast the game runs
    int throttlePercent = 0;  // 0 for none
    bool turboModeOn = false;
    bool pauseWhenInactive = true;
    ThreadPriority threadPriority = ThreadPriority::Normal;
};

// These take effect when a cartridge is opened.
struct CartridgePreferences {
    bool useBiosFile = false;
    bool skipBiosIntro = false;
    Path biosFileName;
    bool autoIpsOn = true;
    bool removeIntros = false;
    bool autoSaveCheatList = false;
    bool autoLoadMostRecent = false;

    int saveTypeOption = 0;
    int flashSizeOption = 0x20000;
    bool rtcOption = false;

    int borderOn = 0;
    bool gbPrinterOn = false;
    bool genericFlashCardOption = false;
};

// Sets the length of the `recentFiles` array, which has this many entries even when few are in
// use; a reader must expect empty paths at the end.
constexpr int kRecentFileCount = 10;

struct InterfacePreferences {
    std::array<Path, kRecentFileCount> recentFiles;  // the newest first, the empty ones last
    bool recentFreeze = false;
    ScreenshotFormat screenshotFormat = ScreenshotFormat::Png;

    LanguageOption languageOption = LanguageOption::System;
    std::string languageCode;
    std::string skinName;
    bool skinEnabled = false;

    // During a movie recording passThroughMovie notes the buttons of this pad only.
    int defaultJoypad = 0;
    JoypadBits autofireMask = 0;
};

struct LinkPreferences {
    bool linkEnabled = false;
    bool linkNetworkMode = false;
    bool linkWirelessAdapter = false;
    bool linkLogEnabled = false;
    int linkTimeout = 1000;
};

// Inheritance joins the groups into one flat object: a field is reached without naming its group,
// and a function that needs one group, such as surfaceSizeFor, can take a reference to that base.
// Field names must stay unique across the groups, or their plain use becomes ambiguous.
struct Preferences : VideoPreferences,
                     SoundPreferences,
                     SpeedPreferences,
                     CartridgePreferences,
                     InterfacePreferences,
                     LinkPreferences {};
