#include "gba/save/battery_file.h"

#include "common/files.h"
#include "common/run_settings.h"
#include "gba/save/save_chips.h"

#include <algorithm>

namespace {

// The part of `memory` that the bytes have filled.
ByteView fill(std::span<u8> memory, ByteView bytes) {
    const std::span<u8> part = memory.first(std::min(memory.size(), bytes.size()));
    std::ranges::copy(bytes.first(part.size()), part.begin());
    return part;
}

// A small file says nothing about the chip: it may have been written before the game used a long address.
void readEeprom(ByteView file) {
    gbaImportedSave = fill(gbaEepromContents, file);
    if (file.size() == kLargeEepromBytes)
        gbaEepromBytes = kLargeEepromBytes;
}

bool readFlashOrSram(ByteView file) {
    const size_t size = file.size() == kLargeFlashBytes ? kLargeFlashBytes : kSmallFlashBytes;
    const ByteView filled = fill(std::span(gbaFlashMemory).first(size), file);
    if (filled.size() < size)
        return false;
    gbaFlashAdoptSize(size);
    gbaImportedSave = filled;
    return true;
}

}  // namespace

bool gbaWriteBatteryFile(const Path& path) {
    const ByteView contents = gbaBatteryContents();
    return contents.empty() || writeFileOrReport(path, contents);
}

bool gbaReadBatteryFile(const Path& path) {
    const auto file = readFile(path, kLargeFlashBytes + 1);
    if (!file)
        return false;
    batteryDirtyCountdown = 0;

    if (file->size() != kSmallEepromBytes && file->size() != kLargeEepromBytes)
        return readFlashOrSram(*file);
    readEeprom(*file);
    return true;
}

bool gbaImportBatteryFile(const Path& path) {
    constexpr size_t kTrueSramBytes = 0x8000;
    const auto file = readFile(path, kLargeFlashBytes + 1);
    const size_t size = file ? file->size() : 0;
    if (size == kSmallEepromBytes || size == kLargeEepromBytes)
        readEeprom(*file);
    else if (size == kTrueSramBytes || size >= kSmallFlashBytes)
        readFlashOrSram(*file);
    else
        return false;
    return true;
}
