// Which of the five consoles the cartridge is plugged into, and what the cartridge makes of it.
#pragma once

#include "common/types.h"

// What the user asks for. It takes effect at the next reset.
enum DmgEmulatorType { kDmgTypeAutomatic, kDmgTypeColour, kDmgTypeSgb, kDmgTypeFirst, kDmgTypeGba, kDmgTypeSgb2 };
inline int dmgEmulatorType = kDmgTypeAutomatic;

enum class DmgHardware : s32 { First = 1, Colour = 2, Sgb = 4, Gba = 8 };
inline DmgHardware dmgHardware = DmgHardware::First;

// A console's extras are only there for a cartridge whose header asks for them.
inline bool dmgColourMode = false;
inline bool dmgSgbMode = false;

// The first model and the Super Game Boy share one chip, with its boot ROM and its quirks.
inline bool dmgHasMonoChip() {
    return dmgHardware == DmgHardware::First || dmgHardware == DmgHardware::Sgb;
}

// Sets the model and the two modes from `dmgEmulatorType` and the cartridge's header.
void dmgSelectHardware();
