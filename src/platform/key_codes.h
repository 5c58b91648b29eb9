// The two numberings of keys that the settings store. A pad binding is a scan code, which names a place on the keyboard
// whatever the layout; a shortcut is a virtual-key code, which follows the key's label.
#pragma once

#include "common/types.h"

#include <QKeyCombination>
#include <QString>

class QKeyEvent;

using ScanCode = u8;     // 0 is no key
using VirtualKey = u16;  // 0 is no key

ScanCode scanCodeOf(const QKeyEvent& event);
QString
scanCodeName(ScanCode code);  // as on a US keyboard: "Z", "Num 4", "Right Ctrl"; empty when there is no such key

// Shift does not change it: Shift+1 is the key '1'.
VirtualKey virtualKeyOf(const QKeyEvent& event);

// Qt's key, with `Qt::KeypadModifier` on the number pad; `Qt::Key_unknown` when Qt has none.
QKeyCombination qtKeyOf(VirtualKey key);

// The name in menus and in the shortcut editor: "F1", "RETURN", "NUMPAD4". A key without one goes by its character or
// its number.
QString virtualKeyName(VirtualKey key);
