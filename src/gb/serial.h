// The serial port. Only the console's own clock ever shifts a byte: nothing at the other end supplies one.
#pragma once

#include "common/types.h"

// Takes the byte that the game sent and gives the answer. With nothing plugged in the answer is 0xFF.
inline u8 (*dmgSerialHandler)(u8 sent) = nullptr;

inline bool dmgSerialActive = false;
inline s32 dmgSerialCountdown = 0;  // to the next bit
inline s32 dmgSerialBits = 0;

bool dmgSerialShifting();
void dmgStepSerial(int cycles);
void dmgWriteSerialControl(u8 value);
