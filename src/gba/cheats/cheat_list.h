// The running game's cheats. An entry is one decoded line of a code, and also the record that list files and save
// states hold byte for byte.
#pragma once

#include "common/path.h"
#include "common/state_fields.h"
#include "common/types.h"

#include <array>
#include <string_view>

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

// Families of codes, as `CheatEntry::format` names them. Raw codes use their type instead.
namespace cheat_format {

constexpr s32 GameShark = 256;     // code versions 1 and 2
constexpr s32 ActionReplay = 257;  // code version 3
constexpr s32 CodeBreaker = 512;

}  // namespace cheat_format

// The types that the interpreter knows by name; the rest are numbers in its tables.
namespace cheat_type {

constexpr s32 Nothing = -1;  // seed lines, game checks and the data lines of longer codes
constexpr s32 Write8 = 0;
constexpr s32 Write16 = 1;
constexpr s32 Write32 = 2;
constexpr s32 RomPatch = 3;
constexpr s32 HalfwordSlide = 9;
constexpr s32 ByteString = 36;
constexpr s32 MasterCode = 112;
constexpr s32 RawWrite16 = 114;  // a raw code may write the cartridge, too
constexpr s32 RawWrite32 = 115;

}  // namespace cheat_type

// Status bits.
constexpr s32 kCheatApplied = 1 << 0;        // a ROM patch is in, or a slowdown is on
constexpr s32 kCheatButtonWasDown = 1 << 2;  // the GameShark button, at the previous pass

// Appends an entry; a full list takes nothing.
void gbaCheatAdd(std::string_view code, std::string_view description, u32 address, u32 rawAddress, u32 value,
                 s32 format, s32 type);
void gbaCheatRemove(int index, bool restore);  // `restore` first undoes what the entry did
void gbaCheatEnable(int index);
void gbaCheatDisable(int index);

// Empties the list and forgets what it had set up, without touching memory: the next game starts clean.
void gbaCheatClear();

// Takes back the ROM patches that are in, as before the list is replaced.
void gbaCheatUndoPatches();

// Where passes run: at the start of vertical blank, given the pad's buttons; returns the extra cycles they ask for.
s32 gbaCheatFrame(u32 buttons);

// One pass. `keys` are the console's ten buttons, pressed = 1; bit 2 of `extraKeys` is the GameShark button.
s32 gbaCheatRun(u32 keys, u32 extraKeys);

// The list file. The writer reports a failure; the reader reports a wrong version or type and changes nothing then.
bool gbaCheatWriteListFile(const Path& path);
bool gbaCheatReadListFile(const Path& path);

void gbaCheatSaveState(ByteWriter& stream);
void gbaCheatReadState(ByteReader& stream, int version, StagedState& staged);  // fails the reader on a wild count
