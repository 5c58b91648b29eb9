/*
 * Turns typed codes into entries of a fixed array and keeps the address map and the watched pages
 * in step with it. An add goes through a shape check, then append, which claims the slot, then the
 * decoding of its digits, and ends in dmgCheatRebuildMap. Any change to an address, an enabled
 * flag or the count needs that last step, or the bus would miss a cheat or keep looking for one
 * that is gone.
 */
#include "gb/cheats/cheat_list.h"

#include "common/host.h"
#include "gb/memory.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// In a shape, 'X' stands for any digit.
bool hasShape(std::string_view text, std::string_view shape) {
    // Texts of different lengths do not match, and neither do lower-case digits.
    return std::ranges::equal(text, shape, [](char character, char wanted) {
        return wanted == 'X' ? kHexDigits.find(character) != std::string_view::npos : character == wanted;
    });
}

// The number spelled by the digits at those places.
unsigned digits(std::string_view code, std::initializer_list<int> places) {
    // The first place gives the highest digit. The shape must have been checked before, as a
    // character that is no hex digit would spoil the number.
    unsigned number = 0;
    for (const int place : places)
        number = number << 4 | kHexDigits.find(code[place]);
    return number;
}

bool hasCompare(std::string_view genieCode) {
    return hasShape(genieCode, "XXX-XXX-XXX");
}

// For 3EA-4BF the places spell 0xFA4B, and the flipped top digit makes it 0x0A4B.
u16 genieAddress(std::string_view code) {
    return digits(code, {6, 2, 4, 5}) ^ 0xF000;
}

// A new entry with its texts, or null after a message.
DmgCheatEntry* append(std::string_view code, std::string_view description, bool valid, Message invalid) {
    if (dmgCheatCount >= kDmgMaxCheats) {
        hostErrorBox(Message::TooManyCheats);
        return nullptr;
    }
    if (!valid) {
        hostErrorBox(invalid, std::string(code));
        return nullptr;
    }
    // Clearing the slot also ends both texts: at most 19 and 31 characters are copied, which
    // leaves a zero behind them. The entry counts from here on, but its kind, address and value
    // are still zero until the caller sets them.
    DmgCheatEntry& entry = dmgCheatList[dmgCheatCount++] = {};
    code.copy(entry.code.data(), entry.code.size() - 1);
    description.copy(entry.description.data(), entry.description.size() - 1);
    entry.enabled = true;
    return &entry;
}

// Just a warning: the entry stays in the list, although dmgCheatApplyGameShark passes over such
// kinds.
void warnOfGameSharkKind(const DmgCheatEntry& entry) {
    const s32 kind = entry.kind;
    if (kind == 0x01 || (kind >= 0x80 && kind <= 0x9F))
        return;
    const bool known = (kind >= 0xA0 && kind <= 0xAF) || kind == 0xF0 || kind == 0xF1;
    hostErrorBox(known ? Message::UnsupportedGameSharkType : Message::WrongGameSharkType, entry.code.data());
}

}  // namespace

void dmgCheatRebuildMap() {
    dmgCheatMap = {};
    dmgPagesWatched = {};
    for (const DmgCheatEntry& entry : std::span(dmgCheatList).first(dmgCheatCount)) {
        // Several entries may share an address, so marks are gathered with |= from a clean map. A
        // plain assignment would let a disabled entry erase the mark of an enabled one.
        dmgCheatMap[entry.address] |= entry.enabled != 0;
        dmgPagesWatched[entry.address / dmg::kPageSize] |= entry.enabled != 0;
    }
    dmgRefreshDirectPages();
}

bool dmgCheatIsGameSharkCode(std::string_view text) {
    return hasShape(text, "XXXXXXXX");
}

bool dmgCheatIsGameGenieCode(std::string_view text) {
    if (!hasShape(text, "XXX-XXX") && !hasCompare(text))
        return false;
    const u16 address = genieAddress(text);
    if (address >= 0xC000 || (address >= 0x8000 && address < 0xA000))  // the device sees only the cartridge
        return false;
    if (!hasCompare(text) || text[8] == '0')
        return true;
    // The eighth and ninth characters, counted from zero, guard against typing errors: E with 6
    // gives 8 and passes, E with C gives 2 and fails.
    const unsigned check = digits(text, {8}) ^ digits(text, {9});
    return check == 0 || check >= 8;
}

bool dmgCheatAddGameShark(std::string_view code, std::string_view description) {
    DmgCheatEntry* const entry =
        append(code, description, dmgCheatIsGameSharkCode(code), Message::InvalidGameSharkCode);
    if (!entry)
        return false;
    entry->kind = digits(code, {0, 1});
    entry->value = digits(code, {2, 3});
    // The low byte is spelled first: 01FF34C1 writes 0xFF to 0xC134.
    entry->address = digits(code, {6, 7, 4, 5});
    dmgCheatRebuildMap();
    warnOfGameSharkKind(*entry);
    return true;
}

bool dmgCheatAddGameGenie(std::string_view code, std::string_view description) {
    DmgCheatEntry* const entry =
        append(code, description, dmgCheatIsGameGenieCode(code), Message::InvalidGameGenieCode);
    if (!entry)
        return false;
    entry->kind = hasCompare(code) ? kDmgCheatGenieCompare : kDmgCheatGenie;
    entry->value = digits(code, {0, 1});
    entry->address = genieAddress(code);
    // The middle digit of the last group is left out. With E and 6 around it, 0xE6 inverts to
    // 0x19, rotates to 0x46 and ends as 0x03.
    if (hasCompare(code))
        entry->compare = std::rotr(u8(~digits(code, {8, 10})), 2) ^ 0x45;
    dmgCheatRebuildMap();
    return true;
}

void dmgCheatDelete(int index) {
    if (index < 0 || index >= dmgCheatCount)
        return hostErrorBox(Message::InvalidCheatToRemove, index);
    // Later entries move down by one, so indexes held by a caller are stale after this.
    std::shift_left(dmgCheatList.begin() + index, dmgCheatList.begin() + dmgCheatCount, 1);
    --dmgCheatCount;
    dmgCheatRebuildMap();
}

void dmgCheatSwitchOn(int index) {
    // The index is tested before the exchange touches the list, and the map is rebuilt only if the
    // flag really changed.
    if (index >= 0 && index < dmgCheatCount && !std::exchange(dmgCheatList[index].enabled, 1))
        dmgCheatRebuildMap();
}

void dmgCheatSwitchOff(int index) {
    if (index >= 0 && index < dmgCheatCount && std::exchange(dmgCheatList[index].enabled, 0))
        dmgCheatRebuildMap();
}

void dmgCheatClear() {
    dmgCheatCount = 0;
    dmgCheatNextCode = 0;
    dmgCheatRebuildMap();
}
