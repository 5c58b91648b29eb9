// The commands that paint the attribute map. Each takes its packets, command byte and all.
#pragma once

#include "common/types.h"

void dmgSgbAttributeBlocks(ByteView packets);
void dmgSgbAttributeLines(ByteView packets);
void dmgSgbAttributeDivide(ByteView packets);
void dmgSgbAttributeCharacters(ByteView packets);

// Cells are sent four to a byte, the first in the top bits.
inline u8 dmgSgbPackedCell(ByteView packed, size_t cell) {
    return packed[cell / 4] >> (6 - 2 * (cell % 4)) & 3;
}
