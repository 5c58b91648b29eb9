// The running game's cheats. An entry is one decoded line of a code, and also the record that list files and save
// states hold byte for byte.
#pragma once

#include "common/state_fields.h"
#include "common/types.h"

#include <array>

struct CheatEntry {
    s32 format;  // the family of codes that the line came from
    s32 type;    // what the interpreter does with it
    s32 status;
    u8 enabled;
    std::array<u8, 3> spare;
    u32 rawAddress;  // the line's first word, as decrypted
    u32 address;
    u32 value;
    u32 oldValue;  // what memory held when the entry was added
    std::array<char, 20> codeText;
    std::array<char, 32> description;
};
static_assert(sizeof(CheatEntry) == 84);

constexpr int kMaxGbaCheats = 100;
using GbaCheatArray = std::array<CheatEntry, kMaxGbaCheats>;

inline GbaCheatArray gbaCheatList{};  // entries past the count keep whatever they last held
inline s32 gbaCheatCount = 0;
inline u32 gbaCheatHookAddress = 0;  // where the active master code runs the list; 0 when there is none

void gbaCheatSaveState(ByteWriter& stream);
void gbaCheatReadState(ByteReader& stream, int version, StagedState& staged);  // fails the reader on a wild count
