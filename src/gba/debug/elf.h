// A program straight from the linker, as a cartridge: its bytes go into ROM or work RAM, and its functions and symbols
// give names to addresses.
#pragma once

#include "common/types.h"

#include <string>

// Whether the file is an ARM program that puts anything into the Advance's memory. If not, that has been reported under
// `name`. Nothing changes.
bool gbaElfCheck(ByteView file, const std::string& name);

// Copies the program into the machine and sets `gbaRomSize`. It fails only where the check does: debugging information
// that cannot be used costs a line on the standard error stream, and some names.
bool gbaElfLoad(ByteView file, const std::string& name);

// "main" or "main+4", at most 255 characters; empty when nothing covers the address.
std::string gbaElfDescribeAddress(u32 address);

void gbaElfRelease();
