// The status register in its packed and unpacked forms, the switch between modes, and the three exceptions.
#pragma once

#include "common/types.h"

// Builds the CPSR word from the flags, the state and the mode.
void gbaPackCpsr();

// Spreads the CPSR word into the flags and the state. With `checkInterrupts`, an interrupt that has just become
// possible ends the slice.
void gbaUnpackCpsr(bool checkInterrupts);

// Exchanges the banked registers. With `saveStatus` this is the entry to an exception: the status goes into the new
// mode's SPSR. Without, it is the return from one: the status comes from the SPSR of the mode left, if that has one.
void gbaChangeMode(u32 mode, bool saveStatus, bool checkInterrupts);

// Most values of the mode bits name none.
bool armIsMode(u32 mode);

// User and System mode have none.
bool armModeHasSpsr();

// The return from an exception: the SPSR becomes the status. In a mode without one, nothing happens.
void armRestoreStatus();

void gbaRaiseUndefined();  // from inside an instruction
void gbaRaiseSwi();        // likewise
void gbaRaiseIrq();        // between instructions

// Clears every register and flag, and leaves the processor in ARM state and System mode.
void armResetProcessor();
