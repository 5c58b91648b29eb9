/*
 * Tracks which save chip the game uses and which bytes belong in its battery file. A reset fits
 * the chips that the setting allows; in automatic mode the first write to save memory picks SRAM
 * or Flash and repoints `gbaSaveWriteFn`, so later writes go straight to that chip.
 * `gbaDetectedSaveType` starts over at each reset, while `gbaBatteryType` is settled from it or
 * from an EEPROM access and can outlive resets.
 */
#include "gba/save/save_chips.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "gba/memory.h"

namespace {

constexpr u8 kBlankByte = 0xFF;

// The user chose the chip at the last reset, so `gbaBatteryType` says nothing about the game.
bool chipWasForced = false;

SaveType chipOfOption(int option) {
    switch (option) {
    case kSaveEeprom:
    case kSaveEepromWithTilt: return SaveType::Eeprom;
    case kSaveSram: return SaveType::Sram;
    case kSaveFlash: return SaveType::Flash;
    case kSaveNone: return SaveType::None;
    default: return SaveType::Undecided;
    }
}

void settleBatteryType() {
    if (gbaBatteryType != SaveType::Undecided)
        return;
    if (gbaEepromAccessed)
        gbaBatteryType = SaveType::Eeprom;
    else if (gbaDetectedSaveType == SaveType::Sram || gbaDetectedSaveType == SaveType::Flash)
        gbaBatteryType = gbaDetectedSaveType;
}

// Lets the game show its chip afresh. Until it does, what was to be saved still is.
void reopenBatteryType() {
    // Taken first, because `gbaBatteryContents` picks the bytes by the type that the next line
    // clears.
    gbaImportedSave = gbaBatteryContents();
    gbaBatteryType = SaveType::Undecided;
}

}  // namespace

// Flash is useless without its commands, so the first write of a game that has it opens one.
void gbaSaveFirstWrite(u32 address, u8 value) {
    // Only the address decides: a first write to 0x0E005555 means Flash, one to 0x0E000000 means
    // SRAM.
    if (address == region::start(region::SaveMemory) + kFlashCommandOffset)
        gbaFlashFirstWrite(address, value);
    else
        gbaSramFirstWrite(address, value);
}

void gbaSramFirstWrite(u32 address, u8 value) {
    gbaDetectedSaveType = SaveType::Sram;
    gbaSaveWriteFn = gbaSramByteWrite;
    gbaSramByteWrite(address, value);
}

void gbaFlashFirstWrite(u32 address, u8 value) {
    gbaDetectedSaveType = SaveType::Flash;
    gbaSaveWriteFn = gbaFlashCommandWrite;
    gbaFlashCommandWrite(address, value);
}

void gbaSaveMemoryWrite(u32 address, u8 value) {
    // In automatic mode both flags are set, so writes pass even after an EEPROM access; with an
    // EEPROM forced, both are clear and that access shuts them out.
    if (gbaDetectedSaveType != SaveType::None && (gbaSramPresent || gbaFlashPresent || !gbaEepromAccessed))
        gbaSaveWriteFn(address, value);
}

void gbaEraseSaveChips() {
    gbaFlashMemory.fill(kBlankByte);
    gbaEepromContents.fill(kBlankByte);
    gbaEepromBytes = kSmallEepromBytes;
    // This may be a view of the memories just blanked, and would offer the filler as a save.
    gbaImportedSave = {};
    batteryDirtyCountdown = 0;
}

void gbaForgetSaveType() {
    gbaBatteryType = gbaDetectedSaveType = SaveType::Undecided;
    gbaEepromAccessed = false;
    chipWasForced = false;
}

void gbaResetSaveChips() {
    const SaveType chip = chipOfOption(gbaSaveTypeOption);
    const bool automatic = chip == SaveType::Undecided;

    // Runs before `gbaDetectedSaveType` is replaced below, since an automatic reset can settle the
    // battery type from the last run: a game that was seen using Flash keeps a Flash file.
    if (!automatic)
        gbaBatteryType = chip;
    else if (chipWasForced || gbaBatteryType == SaveType::None)
        reopenBatteryType();
    else
        settleBatteryType();
    chipWasForced = !automatic;

    gbaEepromReset();
    gbaFlashReset();

    gbaDetectedSaveType = chip;
    gbaSramPresent = automatic || chip == SaveType::Sram;
    gbaFlashPresent = automatic || chip == SaveType::Flash;
    gbaEepromPresent = automatic || chip == SaveType::Eeprom;
    gbaTiltSensorEnabled = gbaSaveTypeOption == kSaveEepromWithTilt;
    gbaSaveWriteFn = chip == SaveType::Sram    ? gbaSramFirstWrite
                     : chip == SaveType::Flash ? gbaFlashFirstWrite
                                               : gbaSaveFirstWrite;
}

void gbaResumeSaveChips() {
    gbaFlashAdoptSize(gbaFlashSize);

    gbaBatteryType = SaveType::Undecided;
    switch (gbaDetectedSaveType) {
    case SaveType::Undecided: gbaSaveWriteFn = gbaSaveFirstWrite; break;
    case SaveType::Sram: gbaSaveWriteFn = gbaSramByteWrite; break;
    case SaveType::Flash: gbaSaveWriteFn = gbaFlashCommandWrite; break;
    case SaveType::Eeprom: break;
    case SaveType::None: gbaBatteryType = SaveType::None; break;
    default: hostErrorBox(Message::UnsupportedSaveType, static_cast<int>(gbaDetectedSaveType));
    }
    // Needed besides `settleBatteryType`, which leaves a decided type alone: without this, the
    // None set above would hide an EEPROM in use.
    if (gbaEepromAccessed)
        gbaBatteryType = SaveType::Eeprom;
    settleBatteryType();

    // A state from before the game's first save must not blank the battery file.
    gbaImportedSave = {};
    batteryDirtyCountdown = 0;
}

// The result is a view, not a copy, so for a chip's memory it changes as the game goes on writing.
ByteView gbaBatteryContents() {
    settleBatteryType();
    switch (gbaBatteryType) {
    case SaveType::Sram: return ByteView(gbaFlashMemory).first(kSramBytes);
    case SaveType::Flash: return ByteView(gbaFlashMemory).first(gbaFlashSize);
    case SaveType::Eeprom: return ByteView(gbaEepromContents).first(gbaEepromBytes);
    case SaveType::Undecided: return gbaImportedSave;
    default: return {};
    }
}
