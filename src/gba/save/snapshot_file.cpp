// The file is a tag, a platform word, three texts and the payload, each but the word behind its length; then a
// checksum. The payload is a description of the game followed by the save.
#include "gba/save/snapshot_file.h"

#include "common/files.h"
#include "common/host.h"
#include "gba/cartridge_header.h"
#include "gba/core.h"
#include "gba/save/save_chips.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "SharkPortSave";
constexpr u32 kAdvancePlatform = 0x000F0000;
constexpr size_t kGameHeaderBytes = 28;

void writeCounted(ByteWriter& file, ByteView bytes) {
    file.write<u32>(bytes.size());
    file.bytes(bytes);
}

ByteView readCounted(ByteReader& file) {
    return file.bytes(file.read<u32>());
}

// The format has no place for an EEPROM.
ByteView saveToExport() {
    const ByteView battery = gbaBatteryContents();
    // A view that starts at `gbaFlashMemory` is SRAM, Flash or an import held there, and goes out
    // at its own length. An EEPROM or an empty result does not start there, so the first 64 KB of
    // that memory go out instead.
    return battery.data() == gbaFlashMemory.data() ? battery : ByteView(gbaFlashMemory).first(kSramBytes);
}

Bytes makePayload() {
    ByteWriter payload;
    payload.bytes(gbaGameName());
    for (const u32 offset : {header::Reserved, header::Reserved + 1, header::Checksum, header::Maker})
        payload.write<u8>(gbaRomRegion[offset]);
    payload.write<u8>(1);
    // The name, the four cartridge bytes and the 1 must fit in 28 bytes, or this subtraction wraps
    // round. The import counts on the save starting right after them.
    payload.zeros(kGameHeaderBytes - payload.size());
    payload.bytes(saveToExport());
    return payload.take();
}

// The device adds its bytes as signed numbers.
u32 checksumOf(ByteView payload) {
    // The running sum sets each shift, so the order of the bytes matters. Bytes 01 02 FF give 1,
    // then 1 + (2 << 1) = 5, then 5 - (1 << 5), which wraps to 0xFFFFFFE5.
    u32 sum = 0;
    for (const u8 byte : payload)
        sum += static_cast<u32>(static_cast<s8>(byte)) << sum % 24;
    return sum;
}

// Makes names comparable as well as fit to show: zero padding turns into spaces, so names padded
// either way match.
std::string printableName(ByteView name) {
    std::string text(asText(name));
    std::ranges::replace_if(
        text, [](u8 character) { return character < 0x20 || character > 0x7F; }, ' ');
    return text;
}

void adoptSave(ByteView save) {
    std::ranges::copy(save, gbaFlashMemory.begin());
    // Anything above 64 KB counts as a whole 128 KB chip; exactly 64 KB keeps the current chip
    // size.
    gbaImportedSave = ByteView(gbaFlashMemory).first(save.size() > kSmallFlashBytes ? kLargeFlashBytes : gbaFlashSize);
}

}  // namespace

bool gbaExportSharkPortSave(const Path& path, std::string_view title, std::string_view description,
                            std::string_view notes) {
    ByteWriter file;
    writeCounted(file, asBytes(kTag));
    file.write<u32>(kAdvancePlatform);
    for (const std::string_view text : {title, description, notes})
        writeCounted(file, asBytes(text));

    const Bytes payload = makePayload();
    writeCounted(file, payload);
    file.write<u32>(checksumOf(payload));
    return writeFileOrReport(path, file.data());
}

bool gbaImportSharkPortSave(const Path& path) {
    const auto contents = readFile(path);
    if (!contents)
        return refuse(Message::CannotOpenFile, path);

    ByteReader file(*contents);
    readCounted(file);  // the tag
    file.skip(sizeof kAdvancePlatform);
    for (int text = 0; text < 3; ++text)
        readCounted(file);
    const size_t payloadBytes = file.read<u32>();

    const std::string name = printableName(file.bytes(header::NameBytes));
    const std::string gameName = printableName(gbaGameName());
    if (file.ok() && name != gameName)
        return refuse(Message::SnapshotOfOtherGame, name, gameName);

    file.skip(kGameHeaderBytes - header::NameBytes);
    const ByteView save = file.bytes(payloadBytes - kGameHeaderBytes);
    // Keeps the copy in `adoptSave` within `gbaFlashMemory`, and comes before the reset so that a
    // refusal leaves the running game alone.
    if (save.size() < kSmallFlashBytes || save.size() > kLargeFlashBytes)
        return refuse(Message::UnsupportedSnapshotFile, path);

    // The reset comes first because it can replace `gbaImportedSave`, which `adoptSave` then
    // points at the new bytes.
    gbaResetCore();
    adoptSave(save);
    return true;
}
