// Runs single instructions, written as assembler text and encoded by the GNU assembler, on a whole Advance.
#pragma once

#include "gba/machine.h"
#include "processor/slice.h"
#include "processor/status.h"
#include "processor/wait_states.h"

#include <map>

constexpr u32 kCode = kIram + 0x100;  // where an instruction runs with no waits
constexpr u32 kData = kIram + 0x1000;

enum class Code { Arm, Thumb };

// A place is a register's number, a word's address, or one of these.
constexpr u32 kFlags = 100;  // NZCV, as four bits
constexpr u32 kNext = 101;
constexpr u32 kThumb = 102;
constexpr u32 kMode = 103;
constexpr u32 kPrefetch = 104;
using Values = std::map<u32, u32>;

struct InstructionCase {
    const char* source;  // instructions, separated by semicolons
    Values before;
    Values after;  // R0 to R14 and the flags must stay as they were, unless they are listed here
    int cycles;
};

class ProcessorTest : public AdvanceTest {
protected:
    static void place(Code code, u32 address, const std::string& source);
    static void goTo(Code code, u32 address);

    // Executes one instruction and returns its cycles.
    static int step();

    static u32 get(u32 place);
    static void set(const Values& values);
    static void expect(const Values& values);

    // Each case starts from a reset, with WAITCNT set as given.
    static void check(Code code, u32 address, const std::vector<InstructionCase>& cases, u16 waitControl = 0);
};
