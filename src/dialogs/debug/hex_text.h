// Addresses and sizes as the debugging windows read them: blanks, an optional "0x", then hexadecimal digits up to the
// first other character. Text without a digit is no number at all.
#pragma once

#include "common/types.h"

#include <optional>
#include <string_view>

std::optional<u32> parseHexNumber(std::string_view text);
