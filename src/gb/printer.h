// The pocket printer on the serial port. It gathers a picture from the game's packets and shows it through
// `hostShowPrinterOutput`.
#pragma once

#include "common/types.h"

#include <array>

// 18 rows of 20 tiles, in the console's own format.
inline std::array<u8, 18 * 20 * 16> dmgPrinterImage{};

// For `dmgSerialHandler`.
u8 dmgPrinterSerialByte(u8 byte);

void dmgPrinterReset();
