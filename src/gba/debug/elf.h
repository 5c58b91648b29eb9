// A program straight from the linker, as a cartridge: its bytes go into ROM or work RAM, and its functions and symbols
// give names to addresses.
#pragma once

#include "common/types.h"

#include <string>

// Copies the program into the loaded machine's memory and sets `gbaRomSize`. False, reported under `name`, only for a
// file that is no ARM program at all; faults in its debugging information go to the standard error stream.
bool gbaElfLoad(ByteView file, std::string_view name);

// "main" or "main+4", at most 255 characters; empty when nothing covers the address.
std::string gbaElfDescribeAddress(u32 address);

void gbaElfRelease();
