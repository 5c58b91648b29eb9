// The BIOS's arithmetic. Arguments and results are in R0 to R3, and everything wraps at 32 bits as it does on the ARM.
#pragma once

#include "common/types.h"

#include <array>

// Tangents, sines and cosines have 14 bits behind the point.
constexpr int kFixedPointBits = 14;

// arctan(x) / x as a polynomial in -x², the highest power first.
inline constexpr std::array<s32, 8> kArcTanSeries{169, 912, 2332, 4022, 5802, 8321, 13905, 41721};

void gbaBiosSqrt();
void gbaBiosArcTan();
void gbaBiosArcTan2();  // of the point (R0, R1); a whole turn is 0x10000

// Turn R2 records of scale and angle at R0 into the display's matrices at R1.
void gbaBiosBgAffineSet();
void gbaBiosObjAffineSet();  // R3 bytes from one matrix element to the next

// The playback rate of the sample at R0 for the key R1, raised by R2 / 256 of a semitone.
void gbaBiosMidiKey2Freq();
