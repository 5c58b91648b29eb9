// Which save chip a cartridge has. Nothing in an image says so: either the user tells us, or all chips answer until the
// game's first access gives the right one away.
#pragma once

#include "common/types.h"
#include "gba/save/eeprom.h"
#include "gba/save/flash.h"

// The values of the "saveType" setting. Any other counts as automatic.
enum SaveTypeOption {
    kSaveAutomatic,
    kSaveEeprom,
    kSaveSram,
    kSaveFlash,
    kSaveEepromWithTilt,
    kSaveNone,
};

// The numbers are stored in states.
enum class SaveType : s32 { Undecided = 0, Sram = 1, Flash = 2, Eeprom = 3, None = 5 };

inline int gbaSaveTypeOption = kSaveAutomatic;  // takes effect at the next reset

inline bool gbaSramPresent = true;
inline bool gbaFlashPresent = true;
inline bool gbaEepromPresent = true;
inline bool gbaTiltSensorEnabled = false;

inline SaveType gbaDetectedSaveType = SaveType::Undecided;  // the chip in use since the last reset
inline SaveType gbaBatteryType = SaveType::Undecided;       // the kind of battery file to write

// What the battery file gets while its kind is undecided: the part of a save memory that was filled from a file.
inline ByteView gbaImportedSave;

// Each stands in until the first write, which it passes on to the chip that it chooses.
void gbaSaveFirstWrite(u32 address, u8 value);
void gbaSramFirstWrite(u32 address, u8 value);
void gbaFlashFirstWrite(u32 address, u8 value);

inline void (*gbaSaveWriteFn)(u32 address, u8 value) = gbaSaveFirstWrite;

// A write of any width to region 0x0E, which reaches `gbaSaveWriteFn` unless the cartridge has nothing there.
void gbaSaveMemoryWrite(u32 address, u8 value);

// For `gbaLoadRom`: blank memories, a small EEPROM and nothing waiting to be saved.
void gbaEraseSaveChips();

// For `gbaInitCore`: nothing is known about this cartridge's chip.
void gbaForgetSaveType();

// For `gbaResetCore`: fits the chips that the option names. The memories, the kind of battery file that was found and a
// pending automatic save all survive.
void gbaResetSaveChips();

// For a loaded state, which brings its own memories and `gbaDetectedSaveType`.
void gbaResumeSaveChips();

// The bytes that belong in the battery file, none while there is nothing to save. Settles `gbaBatteryType` if it can.
ByteView gbaBatteryContents();
