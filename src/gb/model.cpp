/*
 * Settles the console model from the user's choice or, in automatic mode, from the cartridge's
 * header, and then which extras that model grants the cartridge.
 */
#include "gb/model.h"

#include "gb/cartridge.h"

namespace {

DmgHardware chooseHardware(bool wantsColour, bool wantsSgb) {
    switch (dmgEmulatorType) {
    case kDmgTypeAutomatic: return wantsColour ? DmgHardware::Colour : wantsSgb ? DmgHardware::Sgb : DmgHardware::First;
    case kDmgTypeColour: return DmgHardware::Colour;
    case kDmgTypeSgb:
    case kDmgTypeSgb2: return DmgHardware::Sgb;
    case kDmgTypeGba: return DmgHardware::Gba;
    default: return DmgHardware::First;
    }
}

}  // namespace

void dmgSelectHardware() {
    const bool wantsColour = dmgRom[dmg::header::ColourFlag] & 0x80;
    const bool wantsSgb = dmgRom[dmg::header::SgbFlag] == 3;
    dmgHardware = chooseHardware(wantsColour, wantsSgb);
    // The hardware must be set by now, as `dmgHasMonoChip` and the next line read it.
    dmgColourMode = wantsColour && !dmgHasMonoChip();
    dmgSgbMode = wantsSgb && dmgHardware == DmgHardware::Sgb;
}
