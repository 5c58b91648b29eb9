/*
 * Paths are joined onto folders fixed at compile time, and commands go through the shell, so a
 * path placed in a command needs shellQuoted first.
 */
#include "support/tools.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sys/wait.h>

Path builtFile(const Path& name) {
    return Path(TMB_BUILD_DIR) / name;
}

Path sourceFile(const Path& name) {
    return Path(TMB_SOURCE_DIR) / name;
}

Path cartridgePath(const Path& name) {
    return builtFile("cartridges") / name;
}

CommandResult runCommand(const std::string& shellCommand) {
    FILE* const pipe = popen(shellCommand.c_str(), "r");
    if (!pipe)
        return {-1, {}};
    std::string output;
    char block[4096];
    while (const size_t count = fread(block, 1, sizeof block, pipe))
        output.append(block, count);
    const int status = pclose(pipe);
    // A shell that did not exit normally gives -1, the same as a pipe that could not be opened.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string shellQuoted(const Path& path) {
    std::string quoted = "'";
    // Nothing can be escaped between single quotes, so a quote ends them, adds an escaped one and
    // starts them again: it's becomes 'it'\''s'.
    for (const char character : path.native())
        quoted += character == '\'' ? "'\\''" : std::string(1, character);
    return quoted + "'";
}

Bytes randomBytes(size_t count, u32 seed) {
    Bytes bytes(count);
    std::ranges::generate(bytes, [random = std::mt19937(seed)]() mutable { return static_cast<u8>(random()); });
    return bytes;
}
