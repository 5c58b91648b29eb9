/*
 * Builds a combination from a Qt key event and turns combinations into text for display. Both
 * directions walk one table of modifiers, whose order is also their order in the text, whatever
 * order they were pressed in.
 */
#include "shell/shortcuts/key_combination.h"

#include "platform/key_codes.h"

#include <QKeyEvent>

namespace {

struct Modifier {
    u8 flag;
    Qt::KeyboardModifier qtModifier;
    const char* name;
};

constexpr Modifier kModifierNames[] = {
    {KeyCombination::kCtrl, Qt::ControlModifier, "Ctrl"},
    {KeyCombination::kAlt, Qt::AltModifier, "Alt"},
    {KeyCombination::kShift, Qt::ShiftModifier, "Shift"},
};

}  // namespace

KeyCombination KeyCombination::of(const QKeyEvent& event) {
    KeyCombination key{kVirtualKey | kNoHighlight, virtualKeyOf(event)};
    for (const Modifier& modifier : kModifierNames)
        if (event.modifiers() & modifier.qtModifier)
            key.fVirt |= modifier.flag;
    return key;
}

std::string KeyCombination::GetString() const {
    // Code 0 means no key, and gives no text even with modifiers set.
    if (keyCode == 0)
        return {};
    // Masked, since the other flags in `fVirt` must not put a plus before a plain F1.
    return modifierNames() + (fVirt & kModifiers ? "+" : "") + virtualKeyName(keyCode).toStdString();
}

std::string KeyCombination::modifierNames() const {
    QStringList names;
    for (const Modifier& modifier : kModifierNames)
        if (fVirt & modifier.flag)
            names.append(modifier.name);
    return names.join('+').toStdString();
}
