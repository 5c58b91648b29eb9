// The spellings that both instruction sets share.
#pragma once

#include "common/text.h"

#include <bit>

namespace operand_text {

constexpr std::string_view kUnknown = "[ ??? ]";

constexpr const char* kRegisters[] = {"r0", "r1", "r2",  "r3",  "r4",  "r5", "r6", "r7",
                                      "r8", "r9", "r10", "r11", "r12", "sp", "lr", "pc"};

// Indexed by the condition number. Entry 14 is empty because an instruction that is always
// executed carries no suffix.
constexpr const char* kConditions[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc",
                                       "hi", "ls", "ge", "lt", "gt", "le", "",   "nv"};

// The caller builds the text before the condition is tested, so it must be valid to build either
// way.
inline std::string textIf(bool condition, std::string text) {
    return condition ? std::move(text) : std::string();
}

inline std::string immediate(u32 value) {
    return formatText("#0x%x", value);
}

inline std::string wordText(u32 value) {
    return formatText("$%08x", value);
}

// "r0,r1,r4-r7,lr": three registers in a row or more make a range.
inline std::string registerList(u32 registers) {
    std::string text;
    while (registers != 0) {
        // Each round takes the lowest run of set bits. 0x40F3 gives runs of 2 at r0, 4 at r4 and 1
        // at lr. Bits above 15 must be clear, as there are no names for them.
        const int first = std::countr_zero(registers);
        const int count = std::countr_one(registers >> first);
        text += textIf(!text.empty(), ",") + kRegisters[first];
        if (count > 1)
            text += formatText(count == 2 ? ",%s" : "-%s", kRegisters[first + count - 1]);
        registers &= ~0u << (first + count);
    }
    return text;
}

}  // namespace operand_text
