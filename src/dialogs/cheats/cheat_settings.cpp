/*
 * Turns typed text and stored settings into values that the cheat dialogs can use.
 * parseCheatNumber gives 32 bits whatever the form, a negative number in two's complement, and
 * fittedCheatValue reads them by the same `numberType`.
 */
#include "dialogs/cheats/cheat_settings.h"

#include "shell/config_store.h"

#include <cctype>

namespace {

constexpr size_t kLongestDescription = 31;

}  // namespace

std::string cheatSettingKey(const std::string& prefix, const char* name) {
    if (!prefix.empty())
        return prefix + name;
    // `name` must not be empty, since the text after its first letter is read.
    return char(std::tolower(static_cast<unsigned char>(name[0]))) + std::string(name + 1);
}

int readCheatSetting(const std::string& key, int fallback, int last) {
    const int value = configReadInt(key, fallback);
    return value < 0 || value > last ? fallback : value;
}

std::optional<u32> parseCheatNumber(const QString& text, int numberType) {
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    u32 value = 0;
    switch (numberType) {
    case Signed: value = u32(trimmed.toInt(&isNumber)); break;
    case Unsigned: value = trimmed.toUInt(&isNumber); break;
    default: value = trimmed.toUInt(&isNumber, 16); break;
    }
    return isNumber ? std::optional(value) : std::nullopt;
}

std::optional<u32> fittedCheatValue(u32 value, int numberType, u32 bytes) {
    // Any u32 fits four bytes, and the shift below would be undefined for 32 bits.
    if (bytes >= 4)
        return value;
    const u32 mask = (1u << 8 * bytes) - 1;
    const s32 lowest = -s32(mask / 2) - 1;
    // For one byte `mask` is 255 and `lowest` -128, so Signed takes -128 to 255, and -1 becomes
    // 0xFF.
    const bool fits = numberType == Signed ? s32(value) >= lowest && s32(value) <= s32(mask) : value <= mask;
    return fits ? std::optional(value & mask) : std::nullopt;
}

std::string cheatDescription(const QString& text) {
    std::string description;
    for (int index = 0; index < text.size(); ++index) {
        // A surrogate pair is converted as a whole, as neither half has a UTF-8 form of its own.
        const int length = text.at(index).isHighSurrogate() ? 2 : 1;
        const std::string character = text.mid(index, length).toStdString();
        if (description.size() + character.size() > kLongestDescription)
            break;
        description += character;
        index += length - 1;
    }
    return description;
}
