/*
 * Translates between Qt's key events and two numberings of keys, scan codes and virtual-key codes,
 * and gives names for both. One table, kKeys, ties a key's kernel code, both numbers, Qt key and
 * label together, and smaller tables add what has no row there. findRow does the lookups, by
 * whichever field is known. An event is looked up by its place on the keyboard, through
 * keyAtPlace, or by what Qt says it stands for, through keyWithLabel; scanCodeOf prefers the
 * place, virtualKeyOf mostly the label.
 */
#include "platform/key_codes.h"

#include <QKeyEvent>
#include <algorithm>
#include <linux/input-event-codes.h>

namespace {

// X11 and Wayland both number a key eight above the kernel.
constexpr u32 kNativeCodeOffset = 8;

// Marks a key as one of the number pad. Qt gives both 7 keys as Key_7, and only this modifier
// tells them apart.
constexpr QKeyCombination pad(Qt::Key key) {
    return Qt::KeypadModifier | key;
}

// Virtual-key codes repeat between rows: both Shift keys have 0x10, both Enter keys 0x0D. A search
// by that field finds the upper row, so the order of the rows matters to qtKeyOf.
struct Key {
    u16 kernelCode;
    ScanCode scanCode;
    VirtualKey virtualKey;
    QKeyCombination qtKey;
    const char* label;
};

// The keys of a US keyboard. Up to F12 the kernel's code is the scan code; the keys added since have the top bit set.
// clang-format off
constexpr Key kKeys[] = {
    {KEY_ESC, 1, 0x1B, Qt::Key_Escape, "Esc"},
    {KEY_1, 2, '1', Qt::Key_1, "1"},    {KEY_2, 3, '2', Qt::Key_2, "2"},    {KEY_3, 4, '3', Qt::Key_3, "3"},
    {KEY_4, 5, '4', Qt::Key_4, "4"},    {KEY_5, 6, '5', Qt::Key_5, "5"},    {KEY_6, 7, '6', Qt::Key_6, "6"},
    {KEY_7, 8, '7', Qt::Key_7, "7"},    {KEY_8, 9, '8', Qt::Key_8, "8"},    {KEY_9, 10, '9', Qt::Key_9, "9"},
    {KEY_0, 11, '0', Qt::Key_0, "0"},
    {KEY_MINUS, 12, 0xBD, Qt::Key_Minus, "-"},
    {KEY_EQUAL, 13, 0xBB, Qt::Key_Equal, "="},
    {KEY_BACKSPACE, 14, 0x08, Qt::Key_Backspace, "Backspace"},
    {KEY_TAB, 15, 0x09, Qt::Key_Tab, "Tab"},
    {KEY_Q, 16, 'Q', Qt::Key_Q, "Q"},   {KEY_W, 17, 'W', Qt::Key_W, "W"},   {KEY_E, 18, 'E', Qt::Key_E, "E"},
    {KEY_R, 19, 'R', Qt::Key_R, "R"},   {KEY_T, 20, 'T', Qt::Key_T, "T"},   {KEY_Y, 21, 'Y', Qt::Key_Y, "Y"},
    {KEY_U, 22, 'U', Qt::Key_U, "U"},   {KEY_I, 23, 'I', Qt::Key_I, "I"},   {KEY_O, 24, 'O', Qt::Key_O, "O"},
    {KEY_P, 25, 'P', Qt::Key_P, "P"},
    {KEY_LEFTBRACE, 26, 0xDB, Qt::Key_BracketLeft, "["},
    {KEY_RIGHTBRACE, 27, 0xDD, Qt::Key_BracketRight, "]"},
    {KEY_ENTER, 28, 0x0D, Qt::Key_Return, "Enter"},
    {KEY_LEFTCTRL, 29, 0x11, Qt::Key_Control, "Ctrl"},
    {KEY_A, 30, 'A', Qt::Key_A, "A"},   {KEY_S, 31, 'S', Qt::Key_S, "S"},   {KEY_D, 32, 'D', Qt::Key_D, "D"},
    {KEY_F, 33, 'F', Qt::Key_F, "F"},   {KEY_G, 34, 'G', Qt::Key_G, "G"},   {KEY_H, 35, 'H', Qt::Key_H, "H"},
    {KEY_J, 36, 'J', Qt::Key_J, "J"},   {KEY_K, 37, 'K', Qt::Key_K, "K"},   {KEY_L, 38, 'L', Qt::Key_L, "L"},
    {KEY_SEMICOLON, 39, 0xBA, Qt::Key_Semicolon, ";"},
    {KEY_APOSTROPHE, 40, 0xDE, Qt::Key_Apostrophe, "'"},
    {KEY_GRAVE, 41, 0xC0, Qt::Key_QuoteLeft, "`"},
    {KEY_LEFTSHIFT, 42, 0x10, Qt::Key_Shift, "Shift"},
    {KEY_BACKSLASH, 43, 0xDC, Qt::Key_Backslash, "\\"},
    {KEY_Z, 44, 'Z', Qt::Key_Z, "Z"},   {KEY_X, 45, 'X', Qt::Key_X, "X"},   {KEY_C, 46, 'C', Qt::Key_C, "C"},
    {KEY_V, 47, 'V', Qt::Key_V, "V"},   {KEY_B, 48, 'B', Qt::Key_B, "B"},   {KEY_N, 49, 'N', Qt::Key_N, "N"},
    {KEY_M, 50, 'M', Qt::Key_M, "M"},
    {KEY_COMMA, 51, 0xBC, Qt::Key_Comma, ","},
    {KEY_DOT, 52, 0xBE, Qt::Key_Period, "."},
    {KEY_SLASH, 53, 0xBF, Qt::Key_Slash, "/"},
    {KEY_RIGHTSHIFT, 54, 0x10, Qt::Key_Shift, "Right Shift"},
    {KEY_KPASTERISK, 55, 0x6A, pad(Qt::Key_Asterisk), "Num *"},
    {KEY_LEFTALT, 56, 0x12, Qt::Key_Alt, "Alt"},
    {KEY_SPACE, 57, 0x20, Qt::Key_Space, "Space"},
    {KEY_CAPSLOCK, 58, 0x14, Qt::Key_CapsLock, "Caps Lock"},
    {KEY_F1, 59, 0x70, Qt::Key_F1, "F1"},       {KEY_F2, 60, 0x71, Qt::Key_F2, "F2"},
    {KEY_F3, 61, 0x72, Qt::Key_F3, "F3"},       {KEY_F4, 62, 0x73, Qt::Key_F4, "F4"},
    {KEY_F5, 63, 0x74, Qt::Key_F5, "F5"},       {KEY_F6, 64, 0x75, Qt::Key_F6, "F6"},
    {KEY_F7, 65, 0x76, Qt::Key_F7, "F7"},       {KEY_F8, 66, 0x77, Qt::Key_F8, "F8"},
    {KEY_F9, 67, 0x78, Qt::Key_F9, "F9"},       {KEY_F10, 68, 0x79, Qt::Key_F10, "F10"},
    {KEY_NUMLOCK, 69, 0x90, Qt::Key_NumLock, "Num Lock"},
    {KEY_SCROLLLOCK, 70, 0x91, Qt::Key_ScrollLock, "Scroll Lock"},
    {KEY_KP7, 71, 0x67, pad(Qt::Key_7), "Num 7"},   {KEY_KP8, 72, 0x68, pad(Qt::Key_8), "Num 8"},
    {KEY_KP9, 73, 0x69, pad(Qt::Key_9), "Num 9"},   {KEY_KPMINUS, 74, 0x6D, pad(Qt::Key_Minus), "Num -"},
    {KEY_KP4, 75, 0x64, pad(Qt::Key_4), "Num 4"},   {KEY_KP5, 76, 0x65, pad(Qt::Key_5), "Num 5"},
    {KEY_KP6, 77, 0x66, pad(Qt::Key_6), "Num 6"},   {KEY_KPPLUS, 78, 0x6B, pad(Qt::Key_Plus), "Num +"},
    {KEY_KP1, 79, 0x61, pad(Qt::Key_1), "Num 1"},   {KEY_KP2, 80, 0x62, pad(Qt::Key_2), "Num 2"},
    {KEY_KP3, 81, 0x63, pad(Qt::Key_3), "Num 3"},   {KEY_KP0, 82, 0x60, pad(Qt::Key_0), "Num 0"},
    {KEY_KPDOT, 83, 0x6E, pad(Qt::Key_Period), "Num ."},
    {KEY_102ND, 86, 0xE2, Qt::Key_Less, "<"},
    {KEY_F11, 87, 0x7A, Qt::Key_F11, "F11"},    {KEY_F12, 88, 0x7B, Qt::Key_F12, "F12"},
    {KEY_F13, 100, 0x7C, Qt::Key_F13, "F13"},   {KEY_F14, 101, 0x7D, Qt::Key_F14, "F14"},
    {KEY_F15, 102, 0x7E, Qt::Key_F15, "F15"},
    {KEY_KPENTER, 156, 0x0D, pad(Qt::Key_Enter), "Num Enter"},
    {KEY_RIGHTCTRL, 157, 0x11, Qt::Key_Control, "Right Ctrl"},
    {KEY_KPCOMMA, 179, 0x6C, pad(Qt::Key_Comma), "Num ,"},
    {KEY_KPSLASH, 181, 0x6F, pad(Qt::Key_Slash), "Num /"},
    {KEY_SYSRQ, 183, 0x2C, Qt::Key_Print, "Print Screen"},
    {KEY_RIGHTALT, 184, 0x12, Qt::Key_AltGr, "Right Alt"},
    {KEY_PAUSE, 197, 0x13, Qt::Key_Pause, "Pause"},
    {KEY_HOME, 199, 0x24, Qt::Key_Home, "Home"},
    {KEY_UP, 200, 0x26, Qt::Key_Up, "Up"},
    {KEY_PAGEUP, 201, 0x21, Qt::Key_PageUp, "Page Up"},
    {KEY_LEFT, 203, 0x25, Qt::Key_Left, "Left"},
    {KEY_RIGHT, 205, 0x27, Qt::Key_Right, "Right"},
    {KEY_END, 207, 0x23, Qt::Key_End, "End"},
    {KEY_DOWN, 208, 0x28, Qt::Key_Down, "Down"},
    {KEY_PAGEDOWN, 209, 0x22, Qt::Key_PageDown, "Page Down"},
    {KEY_INSERT, 210, 0x2D, Qt::Key_Insert, "Insert"},
    {KEY_DELETE, 211, 0x2E, Qt::Key_Delete, "Delete"},
    {KEY_LEFTMETA, 219, 0x5B, Qt::Key_Meta, "Super"},
    {KEY_RIGHTMETA, 220, 0x5C, Qt::Key_Super_R, "Right Super"},
    {KEY_COMPOSE, 221, 0x5D, Qt::Key_Menu, "Menu"},
};
// clang-format on

// Keys that have a virtual-key code but no place on a common keyboard.
struct RareKey {
    // Without a kernel or scan code, such a key can only be found by its virtual-key code or by
    // what Qt reports.
    VirtualKey virtualKey;
    QKeyCombination qtKey;
};

// The function keys go on from kKeys: F15 has 0x7E there and F16 has 0x7F here.
constexpr RareKey kRareKeys[] = {
    {0x03, Qt::Key_Cancel},  {0x0C, Qt::Key_Clear}, {0x29, Qt::Key_Select}, {0x2A, Qt::Key_Printer},
    {0x2B, Qt::Key_Execute}, {0x2F, Qt::Key_Help},  {0x7F, Qt::Key_F16},    {0x80, Qt::Key_F17},
    {0x81, Qt::Key_F18},     {0x82, Qt::Key_F19},   {0x83, Qt::Key_F20},    {0x84, Qt::Key_F21},
    {0x85, Qt::Key_F22},     {0x86, Qt::Key_F23},   {0x87, Qt::Key_F24},    {0xFA, Qt::Key_Play},
    {0xFB, Qt::Key_Zoom},
};

struct KeyName {
    VirtualKey virtualKey;
    // Goes before the label of kKeys in virtualKeyName: 0x0D is "RETURN" there and not "Enter".
    const char* name;
};

// Letters, digits, the number pad's digits and the function keys are named by rule.
constexpr KeyName kKeyNames[] = {
    {0x01, "VK_LBUTTON"}, {0x02, "VK_RBUTTON"}, {0x03, "VK_CANCEL"}, {0x04, "VK_MBUTTON"}, {0x08, "BACK"},
    {0x09, "TAB"},        {0x0C, "VK_CLEAR"},   {0x0D, "RETURN"},    {0x10, "SHIFT"},      {0x11, "CONTROL"},
    {0x12, "MENU"},       {0x13, "PAUSE"},      {0x14, "CAPITAL"},   {0x1B, "ESCAPE"},     {0x20, "SPACE"},
    {0x21, "PRIOR"},      {0x22, "NEXT"},       {0x23, "END"},       {0x24, "HOME"},       {0x25, "LEFT"},
    {0x26, "UP"},         {0x27, "RIGHT"},      {0x28, "DOWN"},      {0x29, "VK_SELECT"},  {0x2A, "PRINT"},
    {0x2B, "EXECUTE"},    {0x2C, "SNAPSHOT"},   {0x2D, "INSERT"},    {0x2E, "DELETE"},     {0x2F, "VK_HELP"},
    {0x5B, "VK_LWIN"},    {0x5C, "VK_RWIN"},    {0x5D, "VK_APPS"},   {0x6A, "MULTIPLY"},   {0x6B, "ADD"},
    {0x6C, "SEPARATOR"},  {0x6D, "SUBTRACT"},   {0x6E, "DECIMAL"},   {0x6F, "DIVIDE"},     {0x90, "NUMLOCK"},
    {0x91, "VK_SCROLL"},  {0xF6, "VK_ATTN"},    {0xF7, "VK_CRSEL"},  {0xF8, "VK_EXSEL"},   {0xF9, "VK_EREOF"},
    {0xFA, "VK_PLAY"},    {0xFB, "VK_ZOOM"},    {0xFC, "VK_NONAME"}, {0xFD, "VK_PA1"},     {0xFE, "VK_OEM_CLEAR"},
};

constexpr VirtualKey kNumpad0 = 0x60;
constexpr VirtualKey kNumpad9 = 0x69;
constexpr VirtualKey kF1 = 0x70;
constexpr VirtualKey kF24 = 0x87;

// The member pointer serves as the projection of the search, so one function covers all three
// tables. It returns the first match, or null when no row has the value; callers have to test for
// that.
template <class Row, size_t Count, class Field, class Value>
const Row* findRow(const Row (&table)[Count], Field Row::*field, const Value& value) {
    const Row* const row = std::ranges::find(table, value, field);
    return row == table + Count ? nullptr : row;
}

// The A key arrives as 38 and becomes 30, which is KEY_A. A code below 8, such as the 0 of an
// event without a place, wraps to a number beyond 16 bits and so finds no row.
const Key* keyAtPlace(const QKeyEvent& event) {
    return findRow(kKeys, &Key::kernelCode, event.nativeScanCode() - kNativeCodeOffset);
}

// With Num Lock off the number pad sends the cursor keys, and they count as those.
template <class Row, size_t Count> const Row* keyWithLabel(const Row (&table)[Count], const QKeyEvent& event) {
    const auto key = static_cast<Qt::Key>(event.key());
    // With Num Lock on, the pad's 7 matches the row "Num 7". With it off, Qt sends Key_Home with
    // the pad's modifier; no row has that pair, so the search is repeated without the modifier and
    // finds "Home".
    const Row* const onPad = event.modifiers() & Qt::KeypadModifier ? findRow(table, &Row::qtKey, pad(key)) : nullptr;
    return onPad ? onPad : findRow(table, &Row::qtKey, QKeyCombination(key));
}

bool isLetter(int key) {
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

bool isDigitRow(const Key* key) {
    // Relies on the kernel's order, in which KEY_1 to KEY_9 are followed by KEY_0, codes 2 to 11.
    // A null key is no digit.
    return key && key->kernelCode >= KEY_1 && key->kernelCode <= KEY_0;
}

}  // namespace

// A key that has a place but no row gives 0; its label is not tried then.
ScanCode scanCodeOf(const QKeyEvent& event) {
    // An on-screen keyboard sends keys that have no place.
    const Key* const key = event.nativeScanCode() != 0 ? keyAtPlace(event) : keyWithLabel(kKeys, event);
    return key ? key->scanCode : 0;
}

QString scanCodeName(ScanCode code) {
    const Key* const key = findRow(kKeys, &Key::scanCode, code);
    return key ? key->label : "";
}

VirtualKey virtualKeyOf(const QKeyEvent& event) {
    // Qt reports the character, which Shift changes; the place tells the key then. So it does in the row of digits,
    // where some layouts give the digit only with Shift.
    const Key* const place = keyAtPlace(event);
    // Keys that stand for a character lie below Key_Escape in Qt's numbering, so Shift with an
    // arrow or a function key is left to the search by label.
    const bool shiftedSign = event.modifiers() & Qt::ShiftModifier && event.key() < Qt::Key_Escape;
    // Shift and ; give Key_Colon, which has no row, but the place gives 0xBA. An unshifted & on
    // the 1 key of a French layout gives '1' in the same way. Letters are exempt, since their
    // label must win: the key right of Tab counts as A on that layout.
    if (place && !isLetter(event.key()) && (shiftedSign || isDigitRow(place)))
        return place->virtualKey;
    if (const Key* const key = keyWithLabel(kKeys, event))
        return key->virtualKey;
    // Key_Clear, for one, is found only here and gives 0x0C.
    if (const RareKey* const key = keyWithLabel(kRareKeys, event))
        return key->virtualKey;
    // Characters that neither table has, such as accented letters, fall back on the place; 0 means
    // that no key was found.
    return place ? place->virtualKey : 0;
}

QKeyCombination qtKeyOf(VirtualKey key) {
    // 0x10 gives the left Shift's row, 0x0D gives Key_Return rather than the pad's Key_Enter, and
    // 0x67 keeps the pad's modifier.
    if (const Key* const common = findRow(kKeys, &Key::virtualKey, key))
        return common->qtKey;
    const RareKey* const rare = findRow(kRareKeys, &RareKey::virtualKey, key);
    return rare ? rare->qtKey : Qt::Key_unknown;
}

QString virtualKeyName(VirtualKey key) {
    if (const KeyName* const named = findRow(kKeyNames, &KeyName::virtualKey, key))
        return named->name;
    if (key >= kNumpad0 && key <= kNumpad9)
        return QString("NUMPAD%1").arg(key - kNumpad0);
    // 0x7B is 11 past F1, hence the 1 added to give F12.
    if (key >= kF1 && key <= kF24)
        return QString("F%1").arg(key - kF1 + 1);
    // Letters, digits and punctuation take their label. A code without a row shows as its decimal
    // number: 0xB0 becomes "#176".
    const Key* const common = findRow(kKeys, &Key::virtualKey, key);
    return common ? common->label : QString("#%1").arg(key);
}
