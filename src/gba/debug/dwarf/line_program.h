// The table of which source line each address came from. It is stored as a program for a small machine that steps an
// address and a line number, and writes a row now and then.
#pragma once

#include "gba/debug/dwarf/debug_info.h"
#include "gba/debug/dwarf/reader.h"

namespace dwarf {

// Runs the program that `section` stands at. No rows when it is damaged.
std::vector<LineRow> runLineProgram(Reader& section);

}  // namespace dwarf
