// What the disassemblers of both handhelds share. A table of patterns gives each opcode a format, in which '%' and a
// letter stand for a field of the instruction.
#pragma once

#include "common/types.h"

#include <algorithm>
#include <string>
#include <string_view>

struct DisassembledLine {
    std::string text;
    u32 length;  // of the instruction, in bytes
};

struct DisasmPattern {
    u32 mask;
    u32 value;
    std::string_view format;
};

// The first row that matches. Every table ends with one that matches anything.
inline std::string_view formatFor(std::span<const DisasmPattern> table, u32 opcode) {
    return std::ranges::find_if(table, [=](const DisasmPattern& row) { return (opcode & row.mask) == row.value; })
        ->format;
}

// A letter of a format, and the digits behind it that say where in the opcode the field lies.
struct FormatEscape {
    char letter;
    std::string_view digits;

    int digit(size_t index = 0) const { return digits[index] - '0'; }
};

// Replaces each escape by what `field` makes of it.
template <class Field> std::string expandFormat(std::string_view format, Field field) {
    std::string text;
    for (size_t mark; (mark = format.find('%')) != format.npos;) {
        const size_t firstDigit = mark + 2;
        const size_t end = std::min(format.find_first_not_of("0123456789", firstDigit), format.size());
        text += format.substr(0, mark);
        text += field(FormatEscape{format[mark + 1], format.substr(firstDigit, end - firstDigit)});
        format.remove_prefix(end);
    }
    return text += format;
}
