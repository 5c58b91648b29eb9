// Putting a cartridge image and a BIOS into the Advance, and taking them out again.

#include "common/frame_buffer.h"
#include "common/host.h"
#include "common/image_file.h"
#include "common/run_settings.h"
#include "gba/bios/builtin_image.h"
#include "gba/core.h"
#include "gba/memory.h"
#include "gba/ports/debug_print.h"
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

// Returns how many bytes found room.
u32 placeImage(ByteView image) {
    const std::span<u8> home = gbaMultiboot ? gbaWramRegion.bytes() : std::span(gbaRomRegion, kRomCapacity);
    const u32 size = std::min(image.size(), home.size());
    std::copy_n(image.begin(), size, home.begin());
    return size;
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
    const auto image = loadImageFile(hasGbaImageExtension, path, kRomCapacity);
    if (!image)
        return 0;
    if (image->bytes.empty()) {
        hostErrorBox(Message::ErrorOpeningImage, path);
        return 0;
    }
    return gbaLoadImage(image->name, image->bytes);
}

u32 gbaLoadImage(std::string_view name, ByteView image) {
    gbaFreeMemory();
    if (!hasGbaImageExtension(name) || !allocateRom())
        return 0;

    clearAll(gbaBiosRegion, gbaWramRegion, gbaIramRegion, gbaIoRegion, gbaPramRegion, gbaVramRegion, gbaOamRegion);
    gbaRomSize = placeImage(image);
    if (gbaRomSize == 0) {
        gbaFreeMemory();
        return 0;
    }

    fillBeyondImage();
    clearFrameBuffer();
    gbaEraseSaveChips();
    gbaClearFreezeMarks();
    gbaMapMemory();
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
