// The codes that users type or import, turned into entries of the cheat list: raw address:value codes, GameShark and
// Action Replay codes, and CodeBreaker codes. Each parser takes one line and reports a malformed one itself.
#pragma once

#include "common/path.h"
#include "gba/cheats/cheat_list.h"
#include "gba/cheats/code_ciphers.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The CodeBreaker's key, from the seed line that began the list. Lists and states bring their own.
inline std::optional<CbaKey> gbaCheatCbaKey;

// Lines that the last code still takes as its data.
inline u32 gbaCheatPendingLines = 0;

bool gbaCheatAddRawCode(std::string_view code, std::string_view description);
void gbaCheatAddGsaCode(std::string_view code, std::string_view description, bool version3);
void gbaCheatAddCbaCode(std::string_view code, std::string_view description);

void gbaCheatCbaKeySetup(u32 address, u16 value);

// The key that the first CodeBreaker entry of a list sets up, if that is a seed line.
std::optional<CbaKey> gbaCheatCbaKeyOfList(std::span<const CheatEntry> entries);

// GameShark code files (".spc", ".xpc"): a list of games, each with its cheats.
struct CodeFileCheat {
    std::string name;
    std::vector<std::string> lines;  // of 16 digits each
};
struct CodeFileGame {
    std::string name;
    std::vector<CodeFileCheat> cheats;
};

// Nothing, after message 37, for a file of another kind or one whose lengths do not fit.
std::optional<std::vector<CodeFileGame>> gbaCheatReadCodeFile(const Path& path);

// Adds every code of one game; an index past the last game adds nothing.
void gbaCheatImportCodeFile(const Path& path, int game, bool version3);
