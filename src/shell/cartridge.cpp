/*
 * Takes a game from a file to a running machine and back again. loadAndStartRom identifies the
 * image, closes the old game through changeGame and lets the loader for that system fill in the
 * ROM size and core driver in tmb. Sound, battery and cheats follow in a fixed order before
 * startGame sets emulationActive. startBlankAdvance goes a shorter way through the same steps, and
 * endGame undoes them, saving everything before the core driver frees the machine.
 */
#include "shell/cartridge.h"

#include "common/ips_patch.h"
#include "common/memory_search.h"
#include "common/run_settings.h"
#include "common/sound_settings.h"
#include "gb/cartridge.h"
#include "gb/core.h"
#include "gb/model.h"
#include "gb/sound.h"
#include "gb/video/picture.h"
#include "gba/core.h"
#include "gba/memory.h"
#include "gba/ports/clock.h"
#include "gba/save/save_chips.h"
#include "gba/sound/sound.h"
#include "platform/paths.h"
#include "shell/cheat_files.h"
#include "shell/config_store.h"
#include "shell/display/display.h"
#include "shell/file_dlg.h"
#include "shell/game_files.h"
#include "shell/game_overrides.h"
#include "shell/language.h"
#include "shell/main_wnd.h"
#include "shell/message_box.h"
#include "shell/state_slots.h"
#include "shell/tmb.h"

namespace fs = std::filesystem;

namespace {

// `Unknown` has been reported. Any file is tried as an archive, but that is no news about one that does not claim to
// be.
ImageType identifyImage(const Path& path) {
    ImageType type = ImageType::Unknown;
    const std::string reason = collectErrors([&] { type = detectImageType(path); });
    if (type != ImageType::Unknown)
        return type;

    std::error_code error;
    const bool reasonHelps = !fs::exists(path, error) || hasExtension(path.native(), {".zip", ".7z"});
    const std::string verdict = formatMessage(Message::UnsupportedFileType, path);
    hostShowError(reasonHelps ? verdict + '\n' + reason : verdict);
    return type;
}

Path patchPathOf(const Path& image) {
    return findIgnoringCase(Path(baseNameOf(image)) += ".ips");
}

// Everything that the machine would refuse, the patch included, so that a refusal leaves the running game alone.
bool imageIsReadable(const Path& path, ImageType type) {
    // Only the Game Boy check is given the patch, because loadGbCartridge fails when its patch
    // does. For an Advance image the result of applyIpsPatch is not looked at. An empty path
    // stands for no patch.
    if (type == ImageType::Gba)
        return gbaCheckRom(path);
    return dmgCheckRom(path, tmb->autoIpsOn ? patchPathOf(path) : Path(), tmb->genericFlashCardOption);
}

bool loadGbCartridge() {
    dmgGenericFlashCart = tmb->genericFlashCardOption;
    if (!dmgOpenRom(tmb->romPath))
        return false;

    dmgSelectHardware();
    biosIntroSkipped = tmb->skipBiosIntro;
    biosFileInUse = false;
    if (dmgHasMonoChip() && tmb->useBiosFile)
        dmgLoadBootRom(findIgnoringCase(tmb->settingsFolder / "DMG_ROM.bin"));
    dmgBorderShown = tmb->borderOn;
    dmgResetMachine();
    tmb->coreDriver = dmgCoreDriver;

    // The core driver is set by now, so if the patch fails, the next endGame can still clean up
    // with the right machine's driver.
    if (tmb->autoIpsOn && !dmgApplyPatch(patchPathOf(tmb->romPath)))
        return false;
    tmb->romSize = dmgRomSize;
    return true;
}

void applyGbaOptions() {
    tmb->romSize = gbaRomSize;
    tmb->coreDriver = gbaCoreDriver;
    gbaFlashSelectSize(tmb->flashSizeOption);
    gbaClockEnabled = tmb->rtcOption;
    gbaSaveTypeOption = tmb->saveTypeOption;
    biosIntroSkipped = tmb->skipBiosIntro;
}

void powerOnGba() {
    gbaInitCore(tmb->biosFileName, tmb->useBiosFile);
    gbaResetCore();
}

bool loadGbaCartridge() {
    if (!gbaLoadRom(tmb->romPath))
        return false;

    // The user's options go first, so that they do not overwrite what the overrides for this game
    // set.
    applyGbaOptions();
    applyGameOverrides();
    // The span covers the full capacity and not just the size of the loaded file, so a patch can
    // reach beyond the file's end.
    if (tmb->autoIpsOn)
        applyIpsPatch(patchPathOf(tmb->romPath), std::span(gbaRomRegion, kRomCapacity));
    return true;
}

void changeGame(ImageType type, const Path& path) {
    std::error_code error;
    // This must come before the fields below change, because it saves the old game's cheat list by
    // loadedSystem. The cheats are forgotten only afterwards, or an empty list would be saved in
    // their place.
    closeGame();
    forgetCheats();
    tmb->loadedSystem = type;
    tmb->romPath = path;
    tmb->romBaseName = baseNameOf(path);
    tmb->folderAtOpen = fs::current_path(error);
    tmb->batteryFailureShown = false;
    batteryDirtyCountdown = 0;
}

// The device is opened for the first game and kept.
void prepareSound() {
    // The flag is set on the first call even if sound is off or the device fails to open, so later
    // games only restart their machine's sound here.
    if (std::exchange(tmb->soundInitialized, true))
        tmb->loadedSystem == ImageType::Gb ? dmgSoundRestart() : gbaSoundRestart();
    else if (!soundOffOption && hostOpenSoundOutput())
        soundOutputPaused = true;  // the first block starts it
}

void startGame() {
    tmb->applyVideoMode(tmb->videoMode);
    tmb->applyFrameSkipSetting();
    if (tmb->autoHideMenu && tmb->fullScreen() && tmb->renderMethod == RenderMethod::DirectDraw && tmb->menuShown)
        tmb->toggleMenu();

    emulationActive = true;
    tmb->stepOneFrame = false;
    tmb->drawnFrameCount = 0;
    tmb->throttleReferenceTick = tmb->lastTenFramesTick = hostTickMs();
    tmb->rewindRing.restart();
}

}  // namespace

std::optional<Path> chooseRomFile(ImageType type) {
    constexpr int kLastRememberedFilter = 2;
    const bool gb = type == ImageType::Gb;
    // Only the Advance dialog remembers its filter. A stored index above 2 falls back to 0.
    const int remembered = gb ? 0 : configReadInt("selectedFilter", 0);
    FileDlg dialog(tmb->mainWindow.get(), {.title = loadResString(Message::SelectRom),
                                           .filter = loadResFilter(gb ? Message::GbRomFilter : Message::RomFilter),
                                           .filterIndex = remembered <= kLastRememberedFilter ? remembered : 0,
                                           .folder = folderSetting(gb ? "gbromdir" : "romdir", ".")});
    auto chosen = dialog.choose();
    if (chosen) {
        if (!gb)
            configWriteInt(dialog.getFilterIndex(), "selectedFilter");
        std::error_code error;
        // If the folder cannot be changed, the error is ignored and the choice still stands.
        fs::current_path(chosen->parent_path(), error);
    }
    return chosen;
}

bool loadAndStartRom(Path path) {
    std::error_code error;
    // One game, one name: else the recent list holds it twice.
    path = withoutDotSteps(fs::absolute(path, error));
    const bool wasMultiboot = gbaMultiboot;  // looking at a name changes it
    const ImageType type = identifyImage(path);
    // Without a loaded game there is nothing to protect, so the check is skipped and the loader
    // itself finds out whether the image is good.
    if (type == ImageType::Unknown || (cartridgeLoaded() && !imageIsReadable(path, type))) {
        // The running game goes on, so it gets back the flag it was started with.
        gbaMultiboot = wasMultiboot;
        return false;
    }

    changeGame(type, path);
    // A failure from here on comes too late for the old game, which is closed already;
    // emulationActive stays false, as endGame left it.
    if (!(type == ImageType::Gb ? loadGbCartridge() : loadGbaCartridge()))
        return false;

    prepareSound();
    if (type == ImageType::Gba)
        powerOnGba();
    // Battery and cheats are read once the machine has been reset. A recent save state comes last,
    // after startGame has restarted the rewind ring.
    loadBatteryFromFile();
    if (tmb->autoSaveCheatList)
        loadCheatListForRom();
    tmb->pushRecentFile(path);
    startGame();
    if (tmb->autoLoadMostRecent)
        loadMostRecentSlot();
    return true;
}

bool startBlankAdvance() {
    // gbaLoadBlank is not given this path; it only fills romPath and romBaseName as a real image
    // would. Overrides, battery, cheats and the recent list are left out on this way.
    changeGame(ImageType::Gba, tmb->settingsFolder / "gnu_stub");
    if (!gbaLoadBlank())
        return false;

    applyGbaOptions();
    prepareSound();
    powerOnGba();
    startGame();
    return true;
}

bool cartridgeLoaded() {
    return gbaRomRegion || dmgCartridgeLoaded();
}

// With no cartridge loaded it returns early, which is why changeGame can call closeGame before the
// very first game too.
void endGame() {
    emulationActive = false;
    tmb->disconnectDebugger();
    if (!cartridgeLoaded())
        return;
    soundOutputPause();
    if (tmb->autoSaveCheatList)
        saveCheatListForRom();
    saveBatteryToFile();
    memorySearchRelease();  // the search points into memory that the clean-up frees
    tmb->coreDriver.cleanUp();
}

void closeGame() {
    endGame();
    tmb->activeDisplay->eraseScreen();
    tmb->mainWindow->resetTitle();
}

void TMB::pushRecentFile(const Path& path) {
    if (recentFreeze)
        return;

    // The path's own entry makes room for it, or else the last one.
    const auto replaced = std::find(recentFiles.begin(), recentFiles.end() - 1, path);
    *replaced = path;
    // With A, B, C, D in the list, opening C gives C, A, B, D. Opening E overwrites D and gives E,
    // A, B, C.
    std::rotate(recentFiles.begin(), replaced, replaced + 1);
}

void TMB::applyFrameSkipSetting() {
    hostFrameSkip = loadedSystem == ImageType::Gb ? gbFrameSkipSetting : frameSkipSetting;
}
