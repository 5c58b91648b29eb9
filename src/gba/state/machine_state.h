// The console's own block of a save state: processor, registers, timers, DMA, memories and picture.
#pragma once

#include "common/state_fields.h"

void gbaMachineSaveState(ByteWriter& stream);

// Converts an old version's values, and fails the reader on any that the machine cannot hold.
void gbaMachineReadState(ByteReader& stream, int version, StagedState& staged);

// After the commit: works out, or sets to rest, all that a state leaves out.
void gbaMachineStateLoaded();
