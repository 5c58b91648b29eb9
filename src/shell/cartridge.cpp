#include "shell/cartridge.h"

#include "common/ips_patch.h"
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

bool imageIsReadable(const Path& path, ImageType type) {
    const MemberTest accepts = type == ImageType::Gb ? hasGbImageExtension : hasGbaImageExtension;
    const auto image = loadImageFile(accepts, path, kLargestImage);
    if (image && image->bytes.empty())
        hostErrorBox(Message::ErrorOpeningImage, path);
    return image && !image->bytes.empty();
}

Path patchPath() {
    return findIgnoringCase(Path(tmb->romBaseName) += ".ips");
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

    if (tmb->autoIpsOn && !dmgApplyPatch(patchPath()))
        return false;
    tmb->romSize = dmgRomSize;
    return true;
}

bool loadGbaCartridge() {
    tmb->romSize = gbaLoadRom(tmb->romPath);
    if (tmb->romSize == 0)
        return false;

    gbaFlashSelectSize(tmb->flashSizeOption);
    gbaClockEnabled = tmb->rtcOption;
    gbaSaveTypeOption = tmb->saveTypeOption;
    applyGameOverrides();
    tmb->coreDriver = gbaCoreDriver;
    if (tmb->autoIpsOn)
        applyIpsPatch(patchPath(), std::span(gbaRomRegion, kRomCapacity));
    return true;
}

void powerOnGba() {
    biosIntroSkipped = tmb->skipBiosIntro;
    gbaInitCore(tmb->biosFileName, tmb->useBiosFile);
    gbaResetCore();
}

// The device is opened for the first game and kept.
void prepareSound() {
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
    if (tmb->autoLoadMostRecent)
        loadMostRecentSlot();

    tmb->stepOneFrame = false;
    tmb->drawnFrameCount = 0;
    tmb->throttleReferenceTick = tmb->lastTenFramesTick = hostTickMs();
    tmb->rewindRing.restart();
}

}  // namespace

std::optional<Path> chooseRomFile(ImageType type) {
    constexpr int kLastRememberedFilter = 2;
    const bool gb = type == ImageType::Gb;
    const int remembered = gb ? 0 : configReadInt("selectedFilter", 0);
    FileDlg dialog(tmb->mainWindow.get(), {.title = loadResString(Message::SelectRom),
                                           .filter = loadResFilter(gb ? Message::GbRomFilter : Message::RomFilter),
                                           .filterIndex = remembered <= kLastRememberedFilter ? remembered : 0,
                                           .folder = folderSetting(gb ? "gbromdir" : "romdir", ".")});
    const auto chosen = dialog.choose();
    if (chosen) {
        if (!gb)
            configWriteInt(dialog.getFilterIndex(), "selectedFilter");
        std::error_code error;
        fs::current_path(chosen->parent_path(), error);
    }
    return chosen;
}

bool loadAndStartRom(Path path) {
    std::error_code error;
    path = fs::absolute(path, error);
    const ImageType type = identifyImage(path);
    if (type == ImageType::Unknown || (cartridgeLoaded() && !imageIsReadable(path, type)))
        return false;

    closeGame();
    tmb->loadedSystem = type;
    tmb->romPath = path;
    tmb->romBaseName = baseNameOf(path);
    tmb->folderAtOpen = fs::current_path(error);
    tmb->batteryFailureShown = false;
    batteryDirtyCountdown = 0;
    if (!(type == ImageType::Gb ? loadGbCartridge() : loadGbaCartridge()))
        return false;

    prepareSound();
    if (type == ImageType::Gba)
        powerOnGba();
    loadBatteryFromFile();
    tmb->pushRecentFile(path);
    startGame();
    return true;
}

bool cartridgeLoaded() {
    return gbaRomRegion || dmgCartridgeLoaded();
}

void endGame() {
    emulationActive = false;
    if (!cartridgeLoaded())
        return;
    soundOutputPause();
    saveBatteryToFile();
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
    std::rotate(recentFiles.begin(), replaced, replaced + 1);
}

void TMB::applyFrameSkipSetting() {
    hostFrameSkip = loadedSystem == ImageType::Gb ? gbFrameSkipSetting : frameSkipSetting;
}
