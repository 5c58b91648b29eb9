// The 8-bit machine's cheats: GameShark codes, which write to RAM, and Game Genie codes, which stand in for ROM bytes.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <array>
#include <optional>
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

// Where the next vertical blank's GameShark write comes from: one code a frame, in turn.
inline s32 dmgCheatNextCode = 0;

void dmgCheatRebuildMap();

bool dmgCheatIsGameSharkCode(std::string_view text);
bool dmgCheatIsGameGenieCode(std::string_view text);

// Each adds an enabled entry, or reports why it cannot.
bool dmgCheatAddGameShark(std::string_view code, std::string_view description);
bool dmgCheatAddGameGenie(std::string_view code, std::string_view description);

void dmgCheatDelete(int index);  // an index outside the list is reported
void dmgCheatSwitchOn(int index);
void dmgCheatSwitchOff(int index);

// Empties the list, so that the next game starts with none of this one's cheats.
void dmgCheatClear();

// What a read of a marked address sees when a Game Genie code applies there. Otherwise the read goes on as usual.
std::optional<u8> dmgCheatReadPatched(u16 address);

// Makes the next GameShark write, at a vertical blank. With `anyRam` every code counts as one for the cartridge's RAM.
void dmgCheatApplyGameShark(bool anyRam = false);

// The list file. The writer reports a failure; the reader reports a wrong version or type, and changes nothing then.
bool dmgCheatSaveList(const Path& path);
bool dmgCheatLoadList(const Path& path);

// A GameShark code file (".gcf") replaces the list. Its codes come in switched off.
bool dmgCheatImportGameSharkCodes(const Path& path);
