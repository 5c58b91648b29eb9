#include "gba/save/battery_file.h"

#include "common/files.h"
#include "common/host.h"
#include "common/run_settings.h"
#include "gba/save/save_chips.h"

#include <algorithm>
#include <optional>

namespace {

// Enough for the clocks and notes that other programs put behind a save, and far less than any save memory.
constexpr size_t kLongestFooter = 64;

// Longest first: a footer is always shorter than the gap to the next smaller size.
constexpr size_t kSaveLengths[] = {kLargeFlashBytes, kSmallFlashBytes, kLargeEepromBytes, kSmallEepromBytes};

constexpr size_t kLongestFile = kLargeFlashBytes + kLongestFooter;

// How much of a file of this length is the save. A short one is all save, and nothing is for a long one that holds
// no save memory whole.
std::optional<size_t> saveLengthOf(size_t fileLength) {
    for (const size_t save : kSaveLengths)
        if (fileLength >= save && fileLength - save <= kLongestFooter)
            return save;
    if (fileLength < kSmallFlashBytes)
        return fileLength;
    return std::nullopt;
}

bool isEeprom(size_t save) {
    return save == kSmallEepromBytes || save == kLargeEepromBytes;
}

// The part of `memory` that the bytes have filled.
ByteView fill(std::span<u8> memory, ByteView bytes) {
    const std::span<u8> part = memory.first(std::min(memory.size(), bytes.size()));
    std::ranges::copy(bytes.first(part.size()), part.begin());
    return part;
}

// A small file says nothing about the chip: it may have been written before the game used a long address.
void readEeprom(ByteView save) {
    gbaImportedSave = fill(gbaEepromContents, save);
    if (save.size() == kLargeEepromBytes)
        gbaEepromBytes = kLargeEepromBytes;
}

bool readFlashOrSram(ByteView save) {
    const size_t size = save.size() == kLargeFlashBytes ? kLargeFlashBytes : kSmallFlashBytes;
    const ByteView filled = fill(std::span(gbaFlashMemory).first(size), save);
    if (filled.size() < size)
        return false;
    gbaFlashAdoptSize(size);
    gbaImportedSave = filled;
    return true;
}

// False for a short file, whose bytes have still reached the memory.
bool readSave(ByteView save) {
    if (!isEeprom(save.size()))
        return readFlashOrSram(save);
    readEeprom(save);
    return true;
}

bool refuseFile(Message message, const Path& path, const auto&... arguments) {
    gbaBatteryWriteDisabled = true;
    hostErrorBox(message, path, arguments...);
    return false;
}

}  // namespace

void gbaForgetBatteryFile() {
    gbaBatteryWriteDisabled = false;
    gbaBatteryFooter.clear();
}

bool gbaWriteBatteryFile(const Path& path) {
    if (gbaBatteryWriteDisabled)
        return false;
    const ByteView save = gbaBatteryContents();
    if (save.empty() || gbaBatteryFooter.empty())
        return gbaExportBatteryFile(path);
    Bytes file(save.begin(), save.end());
    file.insert(file.end(), gbaBatteryFooter.begin(), gbaBatteryFooter.end());
    return writeFileOrReport(path, file);
}

bool gbaReadBatteryFile(const Path& path) {
    const auto file = readFile(path, kLongestFile + 1);
    if (!file) {
        if (mayExist(path))
            refuseFile(Message::CannotOpenFile, path);
        return false;
    }
    batteryDirtyCountdown = 0;

    const std::optional<size_t> save = saveLengthOf(file->size());
    if (!save)
        return refuseFile(Message::BatteryOfWrongSize, path, fileLengthForMessage(path, file->size()));
    gbaBatteryFooter.assign(file->begin() + *save, file->end());
    return readSave(ByteView(*file).first(*save));
}

bool gbaImportBatteryFile(const Path& path) {
    constexpr size_t kTrueSramBytes = 0x8000;
    const auto file = readFile(path, kLongestFile + 1);
    const std::optional<size_t> save = file ? saveLengthOf(file->size()) : std::nullopt;
    if (!save || (*save < kSmallFlashBytes && *save != kTrueSramBytes && !isEeprom(*save)))
        return false;
    readSave(ByteView(*file).first(*save));
    return true;
}

bool gbaExportBatteryFile(const Path& path) {
    const ByteView save = gbaBatteryContents();
    return save.empty() || writeFileOrReport(path, save);
}
