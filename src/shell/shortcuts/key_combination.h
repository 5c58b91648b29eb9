// A key with its modifiers, in the form that the settings store.
#pragma once

#include "common/types.h"

#include <string>

class QKeyEvent;

struct KeyCombination {
    static constexpr u8 kVirtualKey = 0x01;
    static constexpr u8 kNoHighlight = 0x02;
    static constexpr u8 kShift = 0x04;
    static constexpr u8 kCtrl = 0x08;
    static constexpr u8 kAlt = 0x10;
    static constexpr u8 kModifiers = kShift | kCtrl | kAlt;

    u8 fVirt = 0;
    u16 keyCode = 0;      // a virtual-key code
    bool locked = false;  // survives the loading of stored keys, and the editor cannot remove it

    static KeyCombination of(const QKeyEvent& event);

    // The same fingers press both.
    bool sameKeysAs(const KeyCombination& other) const {
        return keyCode == other.keyCode && (fVirt & kModifiers) == (other.fVirt & kModifiers);
    }

    std::string GetString() const;      // "Ctrl+Shift+F1"
    std::string modifierNames() const;  // "Ctrl+Shift"

    bool operator==(const KeyCombination&) const = default;
};
