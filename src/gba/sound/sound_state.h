// The sound block of a save state.
#pragma once

#include "common/state_fields.h"

void gbaSoundSaveState(ByteWriter& stream);

// Reads the block of a state of any version, 1 to 10, and changes nothing.
void gbaSoundReadState(ByteReader& stream, int version, StagedState& staged);

// After the commit: sets the chip and the FIFOs going from what was read, and from the I/O area.
void gbaSoundStateLoaded();
