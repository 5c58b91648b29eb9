// The decoders. Each form of each instruction has a handler of its own, so that a handler tests no bit of its opcode.
#pragma once

#include "processor/instruction.h"

#include <utility>

// A handler is written as calls of small steps, and must run as one piece of straight code.
template <Handler Execute> [[gnu::flatten]] Cost flattened(u32 opcode) {
    return Execute(opcode);
}

// A table of `Decoder::handler<index>`, worked out by the compiler.
template <u32 Size, class Decoder> constexpr std::array<Handler, Size> makeTable() {
    return []<u32... Index>(std::integer_sequence<u32, Index...>) {
        return std::array<Handler, Size>{flattened<Decoder::template handler<Index>>...};
    }
    (std::make_integer_sequence<u32, Size>());
}

extern const std::array<Handler, 4096> armOpcodeTable;
extern const std::array<Handler, 1024> thumbOpcodeTable;

// Bits 27 to 20, then bits 7 to 4. The multiplication copies the low field up beside the high one.
constexpr u32 armTableIndex(u32 opcode) {
    return (opcode & 0x0FF000F0) * 0x1001 >> 16;
}

constexpr u32 thumbTableIndex(u32 opcode) {
    return opcode >> 6;
}
