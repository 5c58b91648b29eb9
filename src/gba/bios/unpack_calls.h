// The BIOS's decompressors: from R0 to R1. Video RAM takes no single bytes, so most come in two forms, one that writes
// bytes and one that writes halfwords.
#pragma once

#include "common/types.h"

// Packed data starts with a word whose upper 24 bits are the unpacked size. Only this much of that size counts in the
// test that guards the BIOS.
constexpr u32 kTestedSizeMask = 0x1FFFFF;

// Widens fields of a few bits, as the record at R2 describes. This data has no header.
void gbaBiosBitUnPack();

void gbaBiosLZ77UnCompWram();
void gbaBiosLZ77UnCompVram();
void gbaBiosHuffUnComp();
void gbaBiosRLUnCompWram();
void gbaBiosRLUnCompVram();
void gbaBiosDiff8bitUnFilterWram();
void gbaBiosDiff8bitUnFilterVram();
void gbaBiosDiff16bitUnFilter();
