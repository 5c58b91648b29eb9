// The keys of a first run.
#include "shell/shortcuts/shortcut_manager.h"

namespace {

using enum Command;

constexpr u8 kPlain = 0;
constexpr u8 kShift = KeyCombination::kShift;
constexpr u8 kCtrl = KeyCombination::kCtrl;
constexpr u8 kAlt = KeyCombination::kAlt;

// Letters and digits are their own virtual-key codes.
constexpr u16 kPauseKey = 0x13;
constexpr u16 kEscapeKey = 0x1B;
constexpr u16 kF1Key = 0x70;

// Consecutive keys for consecutive commands.
struct KeyRun {
    u8 modifiers;
    u16 firstKey;
    Command firstCommand;
    int length = 1;
};

// Where a command has several keys, the first row gives the one that menus show: Ctrl+P for
// `FilePause`, not the Pause key. A run longer than one relies on its commands being consecutive
// in `Command`.
constexpr KeyRun kDefaultKeys[] = {
    {kCtrl, 'O', FileOpen},
    {kCtrl, 'L', FileLoad},
    {kCtrl, 'S', FileSave},
    {kPlain, kF1Key, FileLoadGame01, 10},
    {kShift, kF1Key, FileSaveGame01, 10},
    {kCtrl, kF1Key, FileRecent01, 10},
    {kCtrl, 'P', FilePause},
    {kPlain, kPauseKey, FilePause},
    {kCtrl, 'R', FileReset},
    {kPlain, kEscapeKey, FileToggleMenu},
    {kCtrl, 'X', FileExit},
    {kCtrl, '1', OptionsVideoLayersBg0, 8},
    {kAlt, '1', OptionsJoypadAutofireA, 4},
    {kCtrl, 'C', CheatsSearch},
    {kCtrl, 'N', ToolsNextFrame},
    {kCtrl, 'B', ToolsRewind},
};

}  // namespace

ShortcutTable defaultShortcutTable() {
    ShortcutTable table;
    for (const KeyRun& run : kDefaultKeys) {
        // The same two flags that `KeyCombination::of` sets, so a default key and the same key
        // pressed compare equal in full.
        const u8 fVirt = KeyCombination::kVirtualKey | KeyCombination::kNoHighlight | run.modifiers;
        // For Shift with F1 and a length of 10, the last pass has i = 9 and binds 0x79, which is
        // F10, to the ninth command after `FileSaveGame01`.
        for (int i = 0; i < run.length; ++i)
            table.push_back({{fVirt, static_cast<u16>(run.firstKey + i)}, run.firstCommand + i});
    }
    return table;
}
