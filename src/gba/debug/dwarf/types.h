// The types of functions and variables. They refer to each other, often in circles.
#pragma once

#include "gba/debug/dwarf/debug_info.h"
#include "gba/debug/dwarf/entries.h"

namespace dwarf {

// Adds the type and all that it is made of, as far as they are new. False when one of them is missing or is no type.
bool readTypes(TypeId first, const EntryForest& forest, std::map<TypeId, Type>& types);

}  // namespace dwarf
