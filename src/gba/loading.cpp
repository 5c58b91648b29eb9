// Putting a cartridge image and a BIOS into the Advance, and taking them out again.

#include "common/files.h"
#include "common/frame_buffer.h"
#include "common/host.h"
#include "common/image_file.h"
#include "common/run_settings.h"
#include "gba/bios/builtin_image.h"
#include "gba/core.h"
#include "gba/debug/elf.h"
#include "gba/memory.h"
#include "gba/ports/debug_print.h"
#include "gba/save/battery_file.h"
#include "gba/save/save_chips.h"
#include "processor/bus.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <sys/mman.h>

namespace {

constexpr u32 kMegabyte = 1 << 20;
constexpr u32 kMirroredBytes = 16 * kMegabyte;

// From calloc, which has the system's zeroed pages and need not touch them.
std::unique_ptr<u8, void (*)(void*)> romStorage{nullptr, std::free};

// All 32 MB are about to be written. In small pages that takes thousands of faults, and most of the time to open a
// game.
void askForHugePages(u8* memory, size_t size) {
    constexpr size_t kHugePage = 2 * kMegabyte;
    void* start = memory;
    if (std::align(kHugePage, kHugePage, start, size))
        madvise(start, size - size % kHugePage, MADV_HUGEPAGE);
}

bool allocateRom() {
    romStorage.reset(static_cast<u8*>(std::calloc(kRomCapacity + kSpareBytes, 1)));
    gbaRomRegion = romStorage.get();
    if (gbaRomRegion)
        askForHugePages(gbaRomRegion, kRomCapacity);
    else
        hostErrorBox(Message::OutOfMemory, "ROM");
    return gbaRomRegion;
}

template <class... Regions> void clearAll(Regions&... regions) {
    (regions.clear(), ...);
}

// Keeps as much as finds room. False for an empty image.
bool placeImage(ByteView image) {
    const std::span<u8> home = gbaMultiboot ? gbaWramRegion.bytes() : std::span(gbaRomRegion, kRomCapacity);
    gbaRomSize = std::min(image.size(), home.size());
    std::copy_n(image.begin(), gbaRomSize, home.begin());
    return gbaRomSize != 0;
}

// An ELF file is needed whole: with its debugging information it may be far larger than any cartridge.
std::optional<LoadedImage> readImage(const Path& path) {
    if (gbaIsElfFileName(path.native())) {
        if (auto bytes = readFile(path))
            return LoadedImage{path, std::move(*bytes)};
        hostErrorBox(Message::ErrorOpeningImage, path);
        return std::nullopt;
    }

    auto image = loadImageFile(hasGbaImageExtension, path, kRomCapacity);
    if (image && image->truncated && gbaIsElfFileName(image->name))
        return loadImageFile(hasGbaImageExtension, path, kLargestFile);
    if (image && image->bytes.empty()) {
        hostErrorBox(Message::ErrorOpeningImage, path);
        return std::nullopt;
    }
    return image;
}

// The cartridge bus carries address and data on the same lines, so where no ROM answers a read sees its own address.
void fillBeyondImage() {
    std::vector<u16> pattern(0x10000);
    std::iota(pattern.begin(), pattern.end(), 0);
    const u32 period = pattern.size() * sizeof(u16);
    for (u32 offset = (gbaRomSize + 1) & ~1u; offset < kRomCapacity; offset += period - offset % period)
        std::memcpy(gbaRomRegion + offset, &pattern[offset % period / sizeof(u16)], period - offset % period);
}

std::optional<Bytes> readBiosFile(const Path& path) {
    auto file = loadImageFile(gbaIsRomFileName, path, gbaBiosRegion.size());
    if (!file)
        return std::nullopt;
    if (file->truncated || file->bytes.size() != gbaBiosRegion.size()) {
        hostErrorBox(Message::InvalidBiosSize);
        return std::nullopt;
    }
    return std::move(file->bytes);
}

}  // namespace

u32 gbaLoadRom(const Path& path) {
    gbaFreeMemory();
    const auto image = readImage(path);
    return image ? gbaLoadImage(image->name, image->bytes) : 0;
}

bool gbaCheckRom(const Path& path) {
    const auto image = readImage(path);
    return image && (!gbaIsElfFileName(image->name) || gbaElfCheck(image->bytes, image->name));
}

bool gbaLoadBlank() {
    gbaFreeMemory();
    if (!allocateRom())
        return false;

    clearAll(gbaBiosRegion, gbaWramRegion, gbaIramRegion, gbaIoRegion, gbaPramRegion, gbaVramRegion, gbaOamRegion);
    gbaMultiboot = false;
    gbaRomSize = kRomCapacity;
    clearFrameBuffer();
    gbaEraseSaveChips();
    gbaForgetBatteryFile();
    gbaClearFreezeMarks();
    gbaMapMemory();
    return true;
}

u32 gbaLoadImage(std::string_view name, ByteView image) {
    const bool placed = gbaLoadBlank() && hasGbaImageExtension(name) &&
                        (gbaIsElfFileName(name) ? gbaElfLoad(image, std::string(name)) : placeImage(image));
    if (placed)
        fillBeyondImage();
    else
        gbaFreeMemory();
    return gbaRomSize;
}

void gbaMirrorRom(bool enable) {
    const u32 step = (gbaRomSize + kMegabyte - 1) / kMegabyte * kMegabyte;
    if (!enable || step == 0 || step > kMirroredBytes / 2)
        return;
    for (u32 offset = step; offset < kMirroredBytes; offset += step)
        std::copy_n(gbaRomRegion, step, gbaRomRegion + offset);
}

void gbaInitCore(const Path& biosPath, bool useBiosFile) {
    const std::optional<Bytes> file = useBiosFile ? readBiosFile(biosPath) : std::nullopt;
    biosFileInUse = file.has_value();
    gbaBiosRegion.clear();
    std::ranges::copy(file ? ByteView(*file) : gbaBuiltInBios(), gbaBiosRegion.data());
    gbaBiosLatchWord = kBiosLatchAfterBoot;

    gbaForgetSaveType();
    gbaInstallAgbPrint();
}

void gbaFreeMemory() {
    romStorage.reset();
    gbaRomRegion = nullptr;
    gbaRomSize = 0;
    gbaElfRelease();
    gbaMapMemory();
    batteryDirtyCountdown = 0;
    emulationActive = false;
}

bool gbaIsRomFileName(std::string_view name) {
    return hasExtension(name, {".gba", ".agb", ".bin", ".bios"});
}

bool gbaIsElfFileName(std::string_view name) {
    return hasExtension(name, {".elf"});
}
