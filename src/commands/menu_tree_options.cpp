// The Options branch of the main menu.
#include "commands/menu_tree.h"

#include <QCoreApplication>

namespace {

using enum Command;
using Items = std::vector<MenuItem>;

// Private to this file, like the one for the main menu. It is constructed at program start, so the
// menu must not be built from another file's static initializer, which might run earlier.
const MenuItem kSeparator;

// All texts below share the translation context "OptionsMenu". Equal texts in it share one
// translation: "&Automatic" is the same entry under frame skip, save type and Gameboy, whatever
// its command.
struct OptionsMenu {
    Q_DECLARE_TR_FUNCTIONS(OptionsMenu)

public:
    // Nothing here is a command: eight submenus and a separator. Whether each submenu opens is
    // decided by the first item inside it.
    static Items options() {
        return {
            {tr("&Video"), video()},
            {tr("&Pixel Filter"), pixelFilter()},
            {tr("&Audio"), audio()},
            {tr("&Input"), input()},
            kSeparator,
            {tr("&Emulator"), emulator()},
            {tr("&Gameboy"), gameboy()},
            {tr("&User Interface"), userInterface()},
            {tr("&Link"), link()},
        };
    }

private:
    // The entries read across and then down, so the menu runs Render API, line, Windowed,
    // Fullscreen, line, and so on. As the first entry is a submenu and not a command, Video itself
    // is never disabled by it.
    static Items video() {
        return {
            {tr("Render API"), renderApi()},  kSeparator, {tr("Windowed"), windowed()},
            {tr("Fullscreen"), fullscreen()}, kSeparator, {tr("&Frame Skip"), frameSkip()},
            {tr("Throttle"), throttle()},     kSeparator, {tr("D&isable status messages"), OptionsVideoDisableStatus},
        };
    }

    // The leading spaces set a renderer's settings under its name. They are part of the text that
    // is looked up, so changing them in the code alone loses the translation. "Filter: Nearest"
    // stands under both Direct3D and OpenGL with one translation but two commands. DirectDraw
    // comes first, so its rule decides for the whole submenu.
    static Items renderApi() {
        return {
            {tr("Direct&Draw"), OptionsVideoRenderDDRAW},
            {tr("   Emulation only"), OptionsVideoDDrawEmulationOnly},
            {tr("   Use &Video Memory"), OptionsVideoDDrawVideoMemory},
            kSeparator,
            {tr("Direct&3D"), OptionsVideoRenderD3D},
            {tr("   Filter: Nearest"), OptionsVideoD3DNearest},
            {tr("   Filter: Bilinear"), OptionsVideoD3DBilinear},
            kSeparator,
            {tr("&OpenGL"), OptionsVideoRenderOGL},
            {tr("   Filter: Nearest"), OptionsVideoGLNearest},
            {tr("   Filter: Bilinear"), OptionsVideoGLBilinear},
            {tr("   Vertex: Triangle"), OptionsVideoGLTriangles},
            {tr("   Vertex: Quads"), OptionsVideoGLQuads},
            {tr("   Vertex: Polygons"), OptionsVideoGLPolygons},
            {tr("   GLSL Shaders"), OptionsVideoGLSLShaders},
            kSeparator,
            {tr("&VSync"), OptionsVideoVsync},
            {tr("Triple Buffering"), OptionsVideoTripleBuffering},
        };
    }

    // The ampersand makes the digit the item's key, so 3 picks the 3x size while the menu is open.
    static Items windowed() {
        return {
            {tr("&1x Size"), OptionsVideoX1},
            {tr("&2x Size"), OptionsVideoX2},
            {tr("&3x Size"), OptionsVideoX3},
            {tr("&4x Size"), OptionsVideoX4},
        };
    }

    // The sizes in the texts are for reading only. The mode is chosen by the command, so a new
    // size needs a command of its own and not just another label.
    static Items fullscreen() {
        return {
            {tr("&Custom..."), OptionsVideoFullscreen},
            kSeparator,
            {tr("320x240x16"), OptionsVideo320x240},
            {tr("640x480x16"), OptionsVideo640x480},
            {tr("800x600x16"), OptionsVideo800x600},
            {tr("1024x768x16"), OptionsVideo1024x768},
            {tr("1280x1024x16"), OptionsVideo1280x1024},
            kSeparator,
            {tr("&Max Scale..."), OptionsVideoFullscreenMaxScale},
            {tr("Stretch to &fit"), OptionsVideoFullscreenStretch},
        };
    }

    // The ten numbers are written out one by one because Qt's lupdate collects only literal texts
    // from tr(). Texts put together in a loop would not reach the translation files.
    static Items frameSkip() {
        return {
            {tr("&Automatic"), OptionsFrameSkipAutomatic},
            kSeparator,
            {tr("&No frame skip"), OptionsFrameSkip0},
            {tr("&1 frame"), OptionsFrameSkip1},
            {tr("&2 frames"), OptionsFrameSkip2},
            {tr("&3 frames"), OptionsFrameSkip3},
            {tr("&4 frames"), OptionsFrameSkip4},
            {tr("&5 frames"), OptionsFrameSkip5},
            {tr("&6 frames"), OptionsFrameSkip6},
            {tr("&7 frames"), OptionsFrameSkip7},
            {tr("&8 frames"), OptionsFrameSkip8},
            {tr("&9 frames"), OptionsFrameSkip9},
            kSeparator,
            {tr("Turbo mode"), OptionsEmulatorSpeedupToggle},
        };
    }

    // Reads across: none, 25%, 50%, 100%, 150%, 200%, then Other, whose dots tell that it asks for
    // a value.
    static Items throttle() {
        return {
            {tr("No throttle"), OptionsThrottleNone}, {tr("25%"), OptionsThrottle025},
            {tr("50%"), OptionsThrottle050},          {tr("100%"), OptionsThrottle100},
            {tr("150%"), OptionsThrottle150},         {tr("200%"), OptionsThrottle200},
            {tr("&Other..."), OptionsThrottleOther},
        };
    }

    // The enlarging filters are kept one level down, sorted by their factor. Disable Filters is
    // the first item, so its rule also decides whether this submenu opens.
    static Items pixelFilter() {
        return {
            {tr("&Disable Filters"), OptionsFilterNormal},
            {tr("&Magnification"), magnification()},
            kSeparator,
            {tr("&Use Filter Plugin"), OptionsFilterPlugin},
            {tr("Select Filter &Plugin ..."), OptionsFilterSelectPlugin},
            kSeparator,
            {tr("&Interframe Blending"), blending()},
            kSeparator,
            {tr("Disable &MMX"), OptionsFilterDisableMMX},
        };
    }

    // Holds submenus only, so no command's rule can disable Magnification. Each of the three
    // follows its own Simple filter, which comes first in its list.
    static Items magnification() { return {{tr("&2X"), twice()}, {tr("&3X"), threeTimes()}, {tr("&4X"), fourTimes()}}; }

    // A filter belongs here if it doubles the picture's size. A new one goes below Simple 2x,
    // whose rule stands for the whole list.
    static Items twice() {
        return {
            {tr("&Simple 2x"), OptionsFilterSimple2x},
            kSeparator,
            {tr("&Pixelate"), OptionsFilterPixelate},
            {tr("&TV Mode"), OptionsFilterTVMode},
            {tr("Scan&lines"), OptionsFilterScanlines},
            kSeparator,
            {tr("&Bilinear"), OptionsFilterBilinear},
            {tr("B&ilinear Plus"), OptionsFilterBilinearPlus},
            kSeparator,
            {tr("Scale2x"), OptionsFilterScale2x},
            {tr("&2xSaI"), OptionsFilter2xSaI},
            {tr("S&uper 2xSaI"), OptionsFilterSuper2xSaI},
            {tr("Super &Eagle"), OptionsFilterSuperEagle},
            {tr("&LQ2x"), OptionsFilterLq2x},
            {tr("&HQ2x"), OptionsFilterHq2x},
        };
    }

    // Simple 3x leads and decides for the submenu, as Simple 2x does among the doubling filters.
    static Items threeTimes() {
        return {{tr("&Simple 3x"), OptionsFilterSimple3x}, kSeparator, {tr("&HQ3x"), OptionsFilterHq3x}};
    }

    static Items fourTimes() {
        return {{tr("&Simple 4x"), OptionsFilterSimple4x}, kSeparator, {tr("&HQ4x"), OptionsFilterHq4x}};
    }

    // Three commands for one setting, with None as the way to switch blending off.
    static Items blending() {
        return {{tr("&None"), OptionsFilterIFBNone},
                {tr("&Motion Blur"), OptionsFilterIFBMotionBlur},
                {tr("&Smart"), OptionsFilterIFBSmart}};
    }

    // On and Off are two commands and not one item with a check mark, so each needs its own row.
    // The output submenu comes first, which keeps Audio open whatever the rules of the commands
    // below.
    static Items audio() {
        return {
            {tr("Output API"), outputApi()},
            kSeparator,
            {tr("&On"), OptionsSoundOn},
            {tr("O&ff"), OptionsSoundOff},
            kSeparator,
            {tr("&Volume"), volume()},
            {tr("Sampling Rate"), samplingRate()},
            {tr("PCM interpolation"), interpolation()},
            kSeparator,
            {tr("&Echo"), OptionsSoundEcho},
            kSeparator,
            {tr("Sound Channels"), channels()},
        };
    }

    // Two leading spaces mark the configuration as OpenAL's. As in the render menu, they belong to
    // the text that is translated.
    static Items outputApi() {
        return {
            {tr("DirectSound"), OptionsSoundDirectSound},
            kSeparator,
            {tr("OpenAL"), OptionsSoundOpenAL},
            {tr("  Configuration..."), OptionsSoundOpenALConfiguration},
            kSeparator,
            {tr("&Sync game to audio"), OptionsSoundSynchronize},
        };
    }

    // The keys are picked so that they do not clash: 2 belongs to 200%, so 25% takes its 5, and
    // 50% takes its 0. That leaves 1 to 4 for the multiples of 100%.
    static Items volume() {
        return {
            {tr("&Mute"), OptionsSoundMute},     kSeparator,
            {tr("2&5%"), OptionsSoundVolume25},  {tr("5&0%"), OptionsSoundVolume50},
            {tr("&100%"), OptionsSoundVolume1x}, {tr("&200%"), OptionsSoundVolume2x},
            {tr("&300%"), OptionsSoundVolume3x}, {tr("&400%"), OptionsSoundVolume4x},
        };
    }

    // Each rate is reached by its first digit: 1, 2 or 4. A rate that begins with one of these
    // would need another key.
    static Items samplingRate() {
        return {{tr("&11025 Hz"), OptionsSound11Khz},
                {tr("&22050 Hz"), OptionsSound22Khz},
                {tr("&44100 Hz"), OptionsSound44Khz}};
    }

    // These are other texts than the "&On" and "O&ff" of the Audio menu, so they are translated
    // separately.
    static Items interpolation() {
        return {{tr("On"), OptionsSoundInterpolationOn}, {tr("Off"), OptionsSoundInterpolationOff}};
    }

    // Channels 1 to 4 are the sound generators that the GBA took over from the Game Boy; Direct
    // Sound A and B are its two sample channels. The list reads across, two to a line.
    static Items channels() {
        return {
            {tr("Channel &1"), OptionsSoundChannel1},          {tr("Channel &2"), OptionsSoundChannel2},
            {tr("Channel &3"), OptionsSoundChannel3},          {tr("Channel &4"), OptionsSoundChannel4},
            {tr("Direct Sound &A"), OptionsSoundDirectSoundA}, {tr("Direct Sound &B"), OptionsSoundDirectSoundB},
        };
    }

    // Set opens the dialogs that edit a pad's keys, while Use picks which of the four pads is the
    // default one.
    static Items input() {
        return {
            {tr("&Set"), setPad()},
            {tr("&Use"), usePad()},
            kSeparator,
            {tr("&Autofire"), autofire()},
            {tr("Rewind interval..."), OptionsEmulatorRewindInterval},
        };
    }

    // Config 1 needs room for large dialogs and is the first item, so without that room the whole
    // submenu is disabled. The input rows reach these commands by adding the pad's number to the
    // first, so the four must stay in sequence.
    static Items setPad() {
        return {
            {tr("Config &1..."), OptionsJoypadConfigure1},
            {tr("Config &2..."), OptionsJoypadConfigure2},
            {tr("Config &3..."), OptionsJoypadConfigure3},
            {tr("Config &4..."), OptionsJoypadConfigure4},
            kSeparator,
            {tr("&Motion..."), OptionsJoypadMotionConfigure},
        };
    }

    // No dots here, unlike the Set menu: these take effect at once and open no dialog.
    static Items usePad() {
        return {
            {tr("Config &1"), OptionsJoypadDefault1},
            {tr("Config &2"), OptionsJoypadDefault2},
            {tr("Config &3"), OptionsJoypadDefault3},
            {tr("Config &4"), OptionsJoypadDefault4},
        };
    }

    // Each button also has an entry in the input menu's autofire table, which holds its bit and
    // its messages. A further button has to be added in both places.
    static Items autofire() {
        return {
            {tr("&A"), OptionsJoypadAutofireA},
            {tr("&B"), OptionsJoypadAutofireB},
            {tr("&L"), OptionsJoypadAutofireL},
            {tr("&R"), OptionsJoypadAutofireR},
        };
    }

    // Associate is the first item and a command, so its rule decides for the whole Emulator
    // submenu. Whatever is moved to the top takes over that part.
    static Items emulator() {
        return {
            {tr("&Associate..."), OptionsEmulatorAssociate},
            {tr("&Directories..."), OptionsEmulatorDirectories},
            {tr("&Priority"), priority()},
            {tr("&Remove intros (GBA)"), OptionsEmulatorRemoveIntros},
            {tr("Automatic IPS patching"), OptionsEmulatorAutoIPSPatch},
            {tr("Pause when inactive"), OptionsEmulatorPauseWhenInactive},
            {tr("AGB Print"), OptionsEmulatorAGBPrint},
            {tr("Real Time Clock"), OptionsEmulatorRTC},
            {tr("Auto hide menu"), OptionsEmulatorAutoHideMenu},
            {tr("Show speed"), showSpeed()},
            {tr("Save Type"), saveType()},
            kSeparator,
            {tr("&Use BIOS file"), OptionsEmulatorUseBIOS},
            {tr("Skip BIOS"), OptionsEmulatorSkipBIOS},
            {tr("S&elect BIOS file..."), OptionsEmulatorSelectBIOS},
            kSeparator,
            {tr("Screenshot &Format"), screenshotFormat()},
        };
    }

    // Runs from the highest priority down, with Normal in third place. Highest, as the first item,
    // also decides whether the submenu opens.
    static Items priority() {
        return {
            {tr("&Highest"), OptionsEmulatorPriorityHighest},
            {tr("&Above Normal"), OptionsEmulatorPriorityAboveNormal},
            {tr("&Normal"), OptionsEmulatorPriorityNormal},
            {tr("&Below Normal"), OptionsEmulatorPriorityBelowNormal},
        };
    }

    // The first three say how much is shown. Transparent is about how it looks, so it stands apart
    // below the line.
    static Items showSpeed() {
        return {
            {tr("None"), OptionsEmulatorShowSpeedNone},
            {tr("Percentage"), OptionsEmulatorShowSpeedPercentage},
            {tr("Detailed"), OptionsEmulatorShowSpeedDetailed},
            kSeparator,
            {tr("Transparent"), OptionsEmulatorShowSpeedTransparent},
        };
    }

    // Above the line is the kind of save chip, below it the size of a flash chip. "None" is the
    // same text as in the speed menu and shares its translation, so one wording has to suit both.
    static Items saveType() {
        return {
            {tr("&Automatic"), OptionsEmulatorSaveAuto},
            {tr("EEPROM"), OptionsEmulatorSaveEEPROM},
            {tr("SRAM"), OptionsEmulatorSaveSRAM},
            {tr("Flash"), OptionsEmulatorSaveFLASH},
            {tr("EEPROM+Sensor"), OptionsEmulatorSaveEEPROMSensor},
            {tr("None"), OptionsEmulatorSaveNone},
            kSeparator,
            {tr("Flash 64 KB"), OptionsEmulatorSaveFlash64K},
            {tr("Flash 128 KB"), OptionsEmulatorSaveFlash128K},
        };
    }

    // The format is bound to the command, not to the text, so a further format needs its own
    // command and row.
    static Items screenshotFormat() {
        return {{tr("&PNG"), OptionsEmulatorScreenshotPNG}, {tr("&BMP"), OptionsEmulatorScreenshotBMP}};
    }

    // The six models, from Automatic to GB, are one choice, and Real Colors and Gameboy Colors are
    // another. LCD colors stands beside them but is a switch of its own. The model rows are listed
    // in a different order in the Gameboy commands, so neither list can be copied from the other.
    static Items gameboy() {
        return {
            {tr("&Border"), OptionsGameboyBorder},
            {tr("&Printer"), OptionsGameboyPrinter},
            {tr("Border Automatic"), OptionsGameboyBorderAutomatic},
            kSeparator,
            {tr("&Automatic"), OptionsGameboyAutomatic},
            {tr("&GBA"), OptionsGameboyGBA},
            {tr("&CGB/GBC"), OptionsGameboyCGB},
            {tr("&SGB"), OptionsGameboySGB},
            {tr("SGB&2"), OptionsGameboySGB2},
            {tr("G&B"), OptionsGameboyGB},
            kSeparator,
            {tr("&Real Colors"), OptionsGameboyRealColors},
            {tr("G&ameboy Colors"), OptionsGameboyGameboyColors},
            {tr("LCD colors"), OptionsGameboyLCDColors},
            kSeparator,
            {tr("&Colors..."), OptionsGameboyColors},
        };
    }

    // Both entries are submenus, so no command's rule disables User Interface, and a language can
    // be picked at any time.
    static Items userInterface() { return {{tr("&Language"), language()}, {tr("&Skin"), skin()}}; }

    // System and English do nothing new when chosen twice, as a language in use is not loaded
    // again. Other asks for a code each time, even when it is the checked one.
    static Items language() {
        return {{tr("&System"), OptionsUserInterfaceLanguageSystem},
                {tr("&English"), OptionsUserInterfaceLanguageEnglish},
                {tr("&Other..."), OptionsUserInterfaceLanguageOther}};
    }

    // "&Use" is also the text of the pad choice in the Input menu, so one translation serves both.
    static Items skin() {
        return {{tr("&Use"), OptionsUserInterfaceSkinUse}, {tr("&Select"), OptionsUserInterfaceSkinSelect}};
    }

    // Switching the wireless adapter on brings up a notice, and the log item opens or closes the
    // log. Enable GBA Linking comes first and so decides for the submenu.
    static Items link() {
        return {
            {tr("Enable GBA Linking"), OptionsLinkEnable},
            {tr("&Wireless Adapter"), OptionsLinkWirelessAdapter},
            {tr("&Log"), OptionsLinkLog},
            {tr("&Options..."), OptionsLinkOptions},
        };
    }
};

}  // namespace

// The one way into this branch from outside; the main menu's bar calls it. Each call makes a new
// tree in the language of that moment, and the caller owns it.
std::vector<MenuItem> loadOptionsMenu() {
    return OptionsMenu::options();
}
