/*
 * Takes the loaded game's code from its ROM and applies the settings found under that code in the
 * overrides file. The ROM has to be in memory by then; without a usable code nothing is changed.
 * The entries are independent, and one that is absent or fails its test leaves its setting as it
 * was.
 */
#include "shell/game_overrides.h"

#include "gba/core.h"
#include "gba/memory.h"
#include "gba/ports/clock.h"
#include "gba/save/save_chips.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "shell/tmb.h"

Path gameOverridesPath() {
    return findIgnoringCase(tmb->settingsFolder / "tmb-over.ini");
}

std::optional<std::string> gameOverridesSection() {
    constexpr size_t kGameCodeOffset = 0xAC;
    constexpr size_t kGameCodeLength = 4;
    if (!gbaRomRegion)
        return std::nullopt;
    const std::string code = boundedText({gbaRomRegion + kGameCodeOffset, kGameCodeLength});
    // An empty code is blank too, since the search finds nothing in it.
    const bool blank = code.find_first_not_of(' ') == code.npos;
    // Brackets would break the section's heading. Taking the bytes as unsigned puts those above
    // 127 past '~' instead of below the space.
    const bool usable = std::ranges::all_of(code, [](u8 c) { return c >= ' ' && c <= '~' && c != '[' && c != ']'; });
    return usable && !blank ? std::optional(code) : std::nullopt;
}

void applyGameOverrides() {
    // An entry that really holds -1 is therefore treated as if it were absent.
    constexpr int kMissing = -1;
    const auto section = gameOverridesSection();
    if (!section)
        return;
    const IniFile file = IniFile::load(gameOverridesPath());
    const auto read = [&](const char* key) { return file.integer(*section, key, kMissing); };

    if (const int clock = read("rtcEnabled"); clock != kMissing)
        gbaClockEnabled = clock != 0;
    // Just these two sizes are passed on, which also rules out a missing entry.
    if (const int size = read("flashSize"); size == kSmallFlashBytes || size == kLargeFlashBytes)
        gbaFlashSelectSize(size);
    if (const int type = read("saveType"); type >= kSaveAutomatic && type <= kSaveNone)
        gbaSaveTypeOption = type;
    if (const int mirroring = read("mirroringEnabled"); mirroring != kMissing)
        gbaMirrorRom(mirroring != 0);
}
