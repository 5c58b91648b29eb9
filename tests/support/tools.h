// What a test needs from outside its own process: the things the build made, and the tools that judge our output.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <string>

Path builtFile(const Path& name);      // builtFile("tmb-headless")
Path sourceFile(const Path& name);     // sourceFile("examples/skin/skin.ini")
Path cartridgePath(const Path& name);  // cartridgePath("demo.gba")

struct CommandResult {
    int status;
    std::string output;  // standard output only
};

CommandResult runCommand(const std::string& shellCommand);
std::string shellQuoted(const Path& path);

// The same seed gives the same bytes.
Bytes randomBytes(size_t count, u32 seed);
