// The 8-bit machine's cheats: GameShark codes, which write to RAM, and Game Genie codes, which stand in for ROM bytes.
#pragma once

#include "common/types.h"

#include <array>
#include <string_view>

// As it is stored in list files and save states.
struct DmgCheatEntry {
    std::array<char, 20> code;
    std::array<char, 32> description;
    u16 address;
    u16 reserved;
    s32 kind;  // a GameShark code's type byte, or one of the two below
    u8 compare;
    u8 value;
    u8 enabled;
    u8 padding;
};
static_assert(sizeof(DmgCheatEntry) == 64);

constexpr s32 kDmgCheatGenieCompare = 0x100;
constexpr s32 kDmgCheatGenie = 0x101;

constexpr int kDmgMaxCheats = 100;

inline std::array<DmgCheatEntry, kDmgMaxCheats> dmgCheatList{};
inline s32 dmgCheatCount = 0;

// Marks the address of every enabled entry.
inline std::array<bool, 0x10000> dmgCheatMap{};

void dmgCheatRebuildMap();

bool dmgCheatIsGameSharkCode(std::string_view text);
bool dmgCheatIsGameGenieCode(std::string_view text);

// Each adds an enabled entry, or reports why it cannot.
bool dmgCheatAddGameShark(std::string_view code, std::string_view description);
bool dmgCheatAddGameGenie(std::string_view code, std::string_view description);
