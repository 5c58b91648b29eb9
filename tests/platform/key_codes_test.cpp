/*
 * Feeds made-up Qt key events to the translation into scan codes and virtual keys, and checks the
 * way back and the names shown for keys. The scan code follows the place of a key, the virtual key
 * mostly its label. No window or keyboard is involved, since each event is built by hand.
 */
#include "platform/key_codes.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

TEST(KeyCodes, APadKeyIsItsPlaceAndAShortcutKeyItsLabel) {
    // An ordinary place is the X11 code less 8: 52 gives 44. Cursor left, pad Enter and Pause have
    // codes from 128 up instead, so cursor left (203) differs from pad 4 (75) even when both mean
    // 0x25. Without an X11 code the key itself decides, and a key unknown to both tables gives 0.
    const struct {
        const char* what;
        u32 x11Code;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        ScanCode scanCode;
        VirtualKey virtualKey;
    } cases[] = {
        {"Z", 52, Qt::Key_Z, {}, 44, 'Z'},
        {"the same place on a German keyboard", 52, Qt::Key_Y, {}, 44, 'Y'},
        {"and on a Russian one", 52, static_cast<Qt::Key>(0x42F), {}, 44, 'Z'},
        {"Shift+1", 10, Qt::Key_Exclam, Qt::ShiftModifier, 2, '1'},
        {"the French 4, which is an apostrophe", 13, Qt::Key_Apostrophe, {}, 5, '4'},
        {"Shift+Tab", 23, Qt::Key_Backtab, Qt::ShiftModifier, 15, 0x09},
        {"Shift+F1", 67, Qt::Key_F1, Qt::ShiftModifier, 59, 0x70},
        {"F12", 96, Qt::Key_F12, {}, 88, 0x7B},
        {"cursor left", 113, Qt::Key_Left, {}, 203, 0x25},
        {"pad 4", 83, Qt::Key_4, Qt::KeypadModifier, 75, 0x64},
        {"pad 4 without Num Lock", 83, Qt::Key_Left, Qt::KeypadModifier, 75, 0x25},
        {"pad Enter", 104, Qt::Key_Enter, Qt::KeypadModifier, 156, 0x0D},
        {"Pause", 127, Qt::Key_Pause, {}, 197, 0x13},
        {"an on-screen keyboard", 0, Qt::Key_Up, {}, 200, 0x26},
        {"a volume key", 123, Qt::Key_VolumeUp, {}, 0, 0},
    };
    for (const auto& row : cases) {
        const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, row.x11Code, 0, 0);
        EXPECT_EQ(scanCodeOf(event), row.scanCode) << row.what;
        EXPECT_EQ(virtualKeyOf(event), row.virtualKey) << row.what;
    }
}

TEST(KeyCodes, EveryKeyThatQtKnowsComesBackAsItself) {
    for (VirtualKey key = 1; key < 0x100; ++key) {
        const QKeyCombination qt = qtKeyOf(key);
        if (qt.key() != Qt::Key_unknown) {
            // This event carries no native code, so the keypad modifier must be passed on to tell
            // a pad digit from one in the top row.
            EXPECT_EQ(virtualKeyOf(QKeyEvent(QEvent::KeyPress, qt.key(), qt.keyboardModifiers())), key);
        }
    }
}

TEST(KeyCodes, AKeyWithoutANameGoesByItsCharacterOrNumber) {
    const std::pair<VirtualKey, const char*> cases[] = {{0x0D, "RETURN"}, {'7', "7"},  {'Q', "Q"},    {0x69, "NUMPAD9"},
                                                        {0x87, "F24"},    {0xBC, ","}, {0xE7, "#231"}};
    for (const auto& [key, name] : cases)
        EXPECT_EQ(virtualKeyName(key).toStdString(), name);
}

}  // namespace
