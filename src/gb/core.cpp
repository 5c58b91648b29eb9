/*
 * Connects the machine to the common driver table and manages the life of a game: opening,
 * patching, loading a boot ROM and releasing. dmgOpenRom drops the old game, takes over the new
 * image and configures the cartridge. It also clears the boot ROM, so dmgLoadBootRom has to come
 * after it, and dmgApplyPatch works on the image already opened.
 */
#include "gb/core.h"

#include "common/host.h"
#include "common/image_file.h"
#include "common/ips_patch.h"
#include "common/run_settings.h"
#include "common/screenshot.h"
#include "gb/cartridge.h"
#include "gb/cpu/processor.h"
#include "gb/mappers/mbc3.h"
#include "gb/mappers/tama5.h"
#include "gb/memory.h"
#include "gb/save/battery.h"
#include "gb/save/state.h"
#include "gb/sound.h"
#include "gb/video/picture.h"

#include <algorithm>

const CoreDriver dmgCoreDriver{
    .run = dmgRunCycles,
    .reset = dmgResetMachine,
    .cleanUp = dmgReleaseMemory,
    .readBattery = dmgLoadBattery,
    .writeBattery = dmgSaveBatteryIfEnabled,
    .readState = dmgLoadStateFromFile,
    .writeState = dmgSaveStateToFile,
    .readMemState = dmgLoadStateFromMemory,
    .writeMemState = dmgSaveStateToMemory,
    .writePng = dmgScreenshotPng,
    .writeBmp = dmgScreenshotBmp,
    .updateStatus = nullptr,
    .soundPairsHeld = dmgSoundPairsHeld,
    .hasDebugger = false,
    .cyclesPerRun = 17500,
};

namespace {

// Only an image that holds a whole header. A failure has been reported.
std::optional<LoadedImage> readImage(const Path& path) {
    std::optional<LoadedImage> image = loadImageFile(hasGbImageExtension, path);
    // The header checks index the image directly, so anything shorter than 0x150 bytes must stop
    // here.
    if (image && image->bytes.size() < dmg::header::End) {
        hostErrorBox(Message::ErrorReadingImage, image->name);
        return std::nullopt;
    }
    return image;
}

}  // namespace

bool dmgCheckRom(const Path& path, const Path& patchPath, bool genericFlashCart) {
    std::optional<LoadedImage> image = readImage(path);
    if (!image || !dmgCheckCartridge(image->bytes, genericFlashCart))
        return false;
    // A patch can rewrite the header, so the patched image is checked again. The first check is
    // needed as well, because dmgOpenRom configures the image before any patch.
    return !applyIpsPatch(patchPath, image->bytes) || dmgCheckCartridge(image->bytes, genericFlashCart);
}

bool dmgOpenRom(const Path& path) {
    // The old game goes first, so a failed read leaves the machine empty.
    dmgReleaseMemory();
    std::optional<LoadedImage> image = readImage(path);
    if (!image)
        return false;

    dmgRom = std::move(image->bytes);
    dmgBatteryWriteDisabled = false;
    dmgMbc3Clock = {};
    dmgTama5Clock = {};
    dmgBootRom = {};
    biosFileInUse = false;
    return dmgConfigureCartridge();
}

// True also when no patch was applied; false means that the patched header was refused and the
// machine released.
bool dmgApplyPatch(const Path& patchPath) {
    if (!applyIpsPatch(patchPath, dmgRom))
        return true;
    // The patch may have changed the image's length or its header, so everything is sized and
    // mapped anew. That refills the cartridge's RAM, and battery data must be loaded after it.
    if (!dmgConfigureCartridge())
        return false;
    dmgResetMachine();
    return true;
}

bool dmgIsBootRomName(std::string_view name) {
    return hasExtension(name, {".gb", ".bin", ".bios"});
}

void dmgLoadBootRom(const Path& path) {
    const std::optional<LoadedImage> image = loadImageFile(dmgIsBootRomName, path, dmgBootRom.size());
    if (!image)
        return;
    // The size must match exactly. The truncated flag catches a longer file that the read limit
    // cut to the right length. Until the copy below, the present boot ROM is untouched.
    if (image->truncated || image->bytes.size() != dmgBootRom.size())
        return hostErrorBox(Message::InvalidBiosSize);
    std::ranges::copy(image->bytes, dmgBootRom.begin());
    biosFileInUse = true;
}

void dmgReleaseMemory() {
    // Assigning an empty buffer gives the memory back, and an empty dmgRom is what
    // dmgCartridgeLoaded tests for.
    dmgRom = Bytes();
    dmgCartRam = Bytes();
    dmgRomSize = dmgCartRamSize = 0;
    dmgBatteryPresent = false;
    // The buffers are gone, so the page table is cleared and the direct pages are refreshed from
    // it; otherwise they could still point into freed memory.
    dmgPageTable = {};
    dmgRefreshDirectPages();
    batteryDirtyCountdown = 0;
    emulationActive = false;
}

bool dmgScreenshotPng(const Path& path) {
    return writePngScreenshot(path, dmgPictureSize().width, dmgPictureSize().height);
}

bool dmgScreenshotBmp(const Path& path) {
    return writeBmpScreenshot(path, dmgPictureSize().width, dmgPictureSize().height);
}
