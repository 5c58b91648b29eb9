// What the cheat dialogs of both handhelds share: their settings, which the 8-bit twin keeps under names of its own,
// and the three forms in which a number is typed.
#pragma once

#include "common/types.h"

#include <QString>
#include <optional>
#include <string>

enum NumberType { Signed, Unsigned, Hexadecimal };

// "cheatsSizeType" for the Advance, "gbCheatsSizeType" for the other: `prefix` is "" or "gb", `name` "CheatsSizeType".
std::string cheatSettingKey(const std::string& prefix, const char* name);

// A stored choice; one outside 0 to `last` is taken for `fallback`.
int readCheatSetting(const std::string& key, int fallback, int last);

// The number that the text spells in that form, or nothing when it spells none.
std::optional<u32> parseCheatNumber(const QString& text, int numberType);

// A value that fits `bytes` as a signed or an unsigned number, cut to that size; nothing for one that fits neither.
std::optional<u32> fittedCheatValue(u32 value, int numberType, u32 bytes);

// At most 31 bytes of UTF-8, and never half a character.
std::string cheatDescription(const QString& text);
