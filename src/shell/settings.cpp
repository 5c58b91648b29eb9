// Section "preferences" of the settings file: every option with its key, its default and the values that it may take.
// All are read at start-up and written at exit.
#include "common/run_settings.h"
#include "common/sound_settings.h"
#include "gb/model.h"
#include "gb/printer.h"
#include "gb/serial.h"
#include "gb/sgb/border.h"
#include "gb/sound.h"
#include "gb/video/palette.h"
#include "gba/ports/clock.h"
#include "gba/ports/debug_print.h"
#include "gba/save/save_chips.h"
#include "gba/sound/sound.h"
#include "gba/video/video.h"
#include "platform/paths.h"
#include "platform/qt_text.h"
#include "shell/config_store.h"
#include "shell/display/display.h"
#include "shell/display/filter_chooser.h"
#include "shell/mode_geometry.h"
#include "shell/tmb.h"

#include <climits>
#include <utility>

namespace {

constexpr size_t kLanguageCodeLength = 3;
constexpr auto kDefaultPlugin = "Scale2x.rpi";

using Check = std::function<bool(int)>;

bool anyValue(int) {
    return true;
}

// Both ends are allowed. The comparison is made in int, so one check serves enumerations and plain
// numbers, and the bounds have to fit an int.
template <class T> Check between(T lowest, T highest) {
    return [=](int value) { return value >= static_cast<int>(lowest) && value <= static_cast<int>(highest); };
}

// `T{}` is zero, also for an enumeration, so negative values are refused: `upTo(9)` allows 0 to 9.
template <class T> Check upTo(T highest) {
    return between(T{}, highest);
}

Check oneOf(std::vector<int> values) {
    return [values = std::move(values)](int value) { return std::ranges::count(values, value) > 0; };
}

// A value out of range is dropped, not clamped: with `upTo(9)` and a fallback of 0, a stored 12
// gives 0. The fallback itself is not checked.
int readChecked(std::string_view key, int fallback, const Check& allowed) {
    const int value = configReadInt(key, fallback);
    return allowed(value) ? value : fallback;
}

// A number, a flag or an enumeration. A stored value that is not allowed reads as the default.
struct IntSetting {
    // The option is held by reference and has to outlive both closures; the key is copied as a
    // bare pointer, so it should be a literal. `std::type_identity_t` lets the option alone decide
    // T, whatever the type of the fallback. The check sees the whole int before the cast to T
    // could cut it.
    template <class T>
    IntSetting(const char* key, T& option, std::type_identity_t<T> fallback, Check allowed = anyValue)
        : read([=, &option] { option = static_cast<T>(readChecked(key, static_cast<int>(fallback), allowed)); }),
          write([=, &option] { configWriteInt(static_cast<int>(option), key); }) {}

    std::function<void()> read;
    std::function<void()> write;
};

// Binds the entries to the options in `p` and to globals of the machines, so reading writes
// straight into both. The list is built afresh for each call and must not be used once `p` is
// gone.
std::vector<IntSetting> intSettings(Preferences& p) {
    using enum VideoMode;
    // An enumeration is stored as its number, so reordering its enumerators changes what existing
    // settings mean. An entry without a check takes any int, and the value may need settling
    // afterwards, as `gbPaletteOption` does in `informMachines`.
    return {
        {"video", p.videoMode, Window3x, upTo(FullCustom)},
        {"lastFullscreen", p.lastFullScreenMode, Full1024x768, between(Full320x240, FullCustom)},
        {"windowX", p.windowX, 0, upTo(INT_MAX)},
        {"windowY", p.windowY, 0, upTo(INT_MAX)},
        {"fsAdapter", p.fullScreenAdapter, 0},
        {"fsWidth", p.fullScreenWidth, 0},
        {"fsHeight", p.fullScreenHeight, 0},
        {"fsColorDepth", p.fullScreenDepth, 0},
        {"fsFrequency", p.fullScreenFrequency, 60},
        {"fsMaxScale", p.fullScreenMaxScale, 0, upTo(INT_MAX)},
        {"stretch", p.stretchOn, false},
        {"autoHideMenu", p.autoHideMenu, false},

        {"renderMethod", p.renderMethod, RenderMethod::DirectDraw, upTo(RenderMethod::OpenGL)},
        {"vsync", p.vsyncOn, false},
        {"tripleBuffering", p.tripleBufferingOn, false},
        {"ddrawEmulationOnly", p.ddrawEmulationOnly, false},
        {"ddrawUseVideoMemory", p.ddrawUseVideoMemory, true},
        {"d3dFilter", p.d3dFilter, 1, upTo(1)},
        {"glFilter", p.glFilter, 1, upTo(1)},
        {"GLSLShaders", p.glslShaders, 0, upTo(1)},
        {"glType", p.glType, 0, upTo(2)},
        {"filter", p.pixelFilterNumber, pixel_filter::None, upTo(pixel_filter::Count - 1)},
        {"ifbType", p.blendMode, frame_blend::None, upTo(frame_blend::Count - 1)},
        {"disableMMX", p.mmxDisabled, false},
        {"disableSfx", gbaEffectsDisabled, false},
        {"disableStatus", p.statusDisabled, false},
        {"showSpeed", p.showSpeedMode, ShowSpeed::None, upTo(ShowSpeed::Detailed)},
        {"showSpeedTransparent", p.showSpeedTransparent, true},

        {"frameSkip", p.frameSkipSetting, 0, upTo(9)},
        {"gbFrameSkip", p.gbFrameSkipSetting, 0, upTo(9)},
        {"autoFrameSkip", p.autoFrameSkipOn, false},
        {"saveMoreCPU", p.saveMoreCpu, 0},
        {"throttle", p.throttlePercent, 0, between(kSlowestThrottle, kFastestThrottle)},
        {"pauseWhenInactive", p.pauseWhenInactive, true},
        {"priority", p.threadPriority, ThreadPriority::Normal, upTo(ThreadPriority::BelowNormal)},

        {"audioAPI", p.audioApi, AudioApi::DirectSound, upTo(AudioApi::OpenAL)},
        {"synchronize", p.synchronizeOn, true},
        {"soundEnable", soundChannelMask, kAllSoundChannels},
        {"soundOff", soundOffOption, false},
        {"soundQuality", soundRateDivisor, 1, oneOf({1, 2, 4})},
        {"soundEcho", dmgSoundEcho, false},
        {"soundLowPass", p.soundLowPassOn, false},
        {"soundReverse", p.soundReverseOn, false},
        {"soundVolume", soundVolumeIndex, 0, upTo(kSoundVolumes.size() - 1)},
        {"soundInterpolation", gbaPcmInterpolationMode, 0, upTo(1)},
        {"oalBufferCount", p.openAlBufferCount, 5, between(kFewestOpenAlBuffers, kMostOpenAlBuffers)},

        {"useBios", p.useBiosFile, false},
        {"skipBios", p.skipBiosIntro, false},
        {"removeIntros", p.removeIntros, false},
        {"autoIPS", p.autoIpsOn, true},
        {"saveType", p.saveTypeOption, kSaveAutomatic, upTo(kSaveNone)},
        {"flashSize", p.flashSizeOption, kSmallFlashBytes, oneOf({kSmallFlashBytes, kLargeFlashBytes})},
        {"agbPrint", gbaAgbPrintOn, false},
        {"rtcEnabled", p.rtcOption, false},
        {"autoLoadMostRecent", p.autoLoadMostRecent, false},
        {"autoSaveCheatList", p.autoSaveCheatList, false},
        {"cheatsEnabled", cheatsEnabledFlag, false},

        {"emulatorType", dmgEmulatorType, kDmgTypeColour, upTo(kDmgTypeSgb2)},
        {"borderOn", p.borderOn, 0},
        {"borderAutomatic", dmgBorderAutomatic, 0},
        {"colorOption", dmgColourOption, 0},
        {"gbPaletteOption", dmgMonoPaletteSlot, 0},
        {"gbPrinter", p.gbPrinterOn, false},

        {"language", p.languageOption, LanguageOption::English, upTo(LanguageOption::Named)},
        {"skinEnabled", p.skinEnabled, false},
        {"captureFormat", p.screenshotFormat, ScreenshotFormat::Png, upTo(ScreenshotFormat::Bmp)},
        {"recentFreeze", p.recentFreeze, false},
        {"joypadDefault", p.defaultJoypad, 0, upTo(kPadCount - 1)},

        {"linkEnabled", p.linkEnabled, false},
        {"LinkTimeout", p.linkTimeout, 1000},
        {"Linklog", p.linkLogEnabled, false},
        {"RFU", p.linkWirelessAdapter, false},
    };
}

// Loading and storing share this view of the palettes in memory, so their element type and count
// are also the stored format.
std::span<u8> monoPaletteBytes() {
    return {reinterpret_cast<u8*>(dmgMonoPalettes.data()), sizeof dmgMonoPalettes};
}

std::string recentKey(int index) {
    return "recent" + std::to_string(index);
}

void readTexts(Preferences& p) {
    // Counts UTF-16 units rather than bytes: a stored name of five letters keeps its first three.
    p.languageCode = toQString(configReadString("languageName")).left(kLanguageCodeLength).toStdString();
    p.biosFileName = configReadString("biosFile");
    p.skinName = configReadString("skinName");
    p.openAlDevice = configReadString("oalDevice", "Generic Software");
    p.renderPluginName = configReadString("pluginName");
    if (!isBareFileName(p.renderPluginName))
        p.renderPluginName = kDefaultPlugin;

    // Cleared first because the loop stops at the first empty entry: with `recent0` and `recent1`
    // stored and `recent2` empty, the later slots are not read and have to be empty already.
    p.recentFiles = {};
    for (int i = 0; i < kRecentFileCount; ++i)
        if ((p.recentFiles[i] = configReadString(recentKey(i))).empty())
            break;
}

void writeTexts(const Preferences& p) {
    configWriteString(p.languageCode, "languageName");
    // An empty name is not written, so a stored one stays.
    if (!p.biosFileName.empty())
        configWriteString(p.biosFileName.native(), "biosFile");
    configWriteString(p.skinName, "skinName");
    configWriteString(p.openAlDevice, "oalDevice");
    configWriteString(p.renderPluginName, "pluginName");
    // Empty slots are written too: they overwrite older entries and mark where `readTexts` stops.
    for (int i = 0; i < kRecentFileCount; ++i)
        configWriteString(p.recentFiles[i].native(), recentKey(i));
}

// No value means the default driver. The flag is 1 for the default, which is also the fallback, so
// a GUID counts only when the flag is 0 and the GUID could be read.
std::optional<DriverGuid> readVideoDriver() {
    DriverGuid guid;
    const bool chosen = configReadInt("defaultVideoDriver", 1) == 0 && configReadBinary("videoDriverGUID", guid);
    return chosen ? std::optional(guid) : std::nullopt;
}

void settleFullScreenMode(VideoPreferences& p) {
    const Check validSide = between(1, DisplayMode::kLargestSide);
    // Of the modes, only the custom one depends on these values. Their defaults of 0 fail here, so
    // `FullCustom` without a stored size gives way to another mode.
    if (!validSide(p.fullScreenWidth) || !validSide(p.fullScreenHeight) || !oneOf({16, 24, 32})(p.fullScreenDepth)) {
        if (p.videoMode == VideoMode::FullCustom)
            p.videoMode = VideoMode::Window1x;
        if (p.lastFullScreenMode == VideoMode::FullCustom)
            p.lastFullScreenMode = VideoMode::Full1024x768;
    }
    // Looks at the mode as settled above. A mode of fixed size overwrites the custom width,
    // height, depth and frequency that were read.
    if (const auto size = fixedModeSize(p.videoMode)) {
        p.fullScreenWidth = size->width();
        p.fullScreenHeight = size->height();
        p.fullScreenDepth = 16;
        p.fullScreenFrequency = 60;
    }
}

void informMachines(const Preferences& p) {
    gbaSoundApplyChannelMask();
    gbaFlashSelectSize(p.flashSizeOption);
    gbaClockEnabled = p.rtcOption;
    dmgSerialHandler = p.gbPrinterOn ? dmgPrinterSerialByte : nullptr;
    // The table reads this slot without a check, so it is brought into range here: -3 becomes 0,
    // and too large a number becomes the last set.
    dmgMonoPaletteSlot = std::clamp(dmgMonoPaletteSlot, 0, dmg::kMonoSets - 1);
}

}  // namespace

void TMB::readPreferences() {
    {
        const ConfigBatch batch;
        for (const IntSetting& setting : intSettings(*this))
            setting.read();
        readTexts(*this);
        videoDriverGuid = readVideoDriver();
        configReadBinary("gbPalette", monoPaletteBytes());
        // Not in the table, because the ring takes its interval through a call and keeps it in
        // ticks. Zero, the fallback, leaves rewinding off.
        rewindRing.setIntervalSeconds(readChecked("rewindTimer", 0, upTo(kLongestRewindInterval)));
        linkNetworkMode = configReadInt("LAN", 0) != 0;
    }

    settleFullScreenMode(*this);
    // Automatic skipping rules out a throttle and a fixed skip: a stored `frameSkip` of 2 becomes
    // 0 here, and is written back as 0 unless it changes meanwhile.
    if (autoFrameSkipOn)
        throttlePercent = frameSkipSetting = hostFrameSkip = 0;
    informMachines(*this);
    applyThreadPriority();
    // `Named` with an empty code names no language, so nothing is selected then.
    if (languageOption != LanguageOption::Named || !languageCode.empty())
        selectLanguage(languageOption, languageCode);
}

void TMB::writePreferences() {
    const ConfigBatch batch;
    // The table accepts any mask from the settings, so bits outside the known channels are removed
    // before it is stored again.
    soundChannelMask &= kAllSoundChannels;
    for (const IntSetting& setting : intSettings(*this))
        setting.write();
    writeTexts(*this);
    writeVideoDriver();
    configWriteBinary(monoPaletteBytes(), "gbPalette");
    configWriteInt(rewindRing.intervalSeconds(), "rewindTimer");
    configWriteInt(lcdFilter, "LCDFilter");
}

void TMB::writeVideoDriver() const {
    const ConfigBatch batch;
    // Stores 1 when no driver is chosen and 0 otherwise, as `readVideoDriver` expects. An older
    // GUID may stay stored beside the 1, which makes reading ignore it.
    configWriteInt(!videoDriverGuid, "defaultVideoDriver");
    if (videoDriverGuid)
        configWriteBinary(*videoDriverGuid, "videoDriverGUID");
}
