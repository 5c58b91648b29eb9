// The 8-bit disassembler: whole lines, and agreement with the binary tools on every opcode.

#include "gb/debug/disassembler.h"
#include "gb/game_boy.h"
#include "gb/memory.h"
#include "support/disassembly_judge.h"

namespace {

using Disassembler = GameBoy;

TEST_F(Disassembler, PrintsWholeLines) {
    start({.program = {0x3E, 0x12, 0xCB, 0x7C, 0xD3, 0x45, 0x18, 0xFE, 0xE8, 0xF0, 0xF8, 0x05, 0xFF}});
    // The addresses follow from the lengths: 0xD3 is no opcode and takes one byte as data, so its
    // neighbour at 0x155 is passed over. Signed operands show their sign, F0 as -16, and a jump
    // shows its target: 0x156 + 2 - 2 is 0x156.
    const struct {
        u16 address;
        const char* line;
        u32 length;
    } cases[] = {
        {0x150, "0150 3E12   LD A,12h", 2}, {0x152, "0152 CB7C   BIT 7,H", 2},    {0x154, "0154 D3     DB D3h", 1},
        {0x156, "0156 18FE   JR 0156h", 2}, {0x158, "0158 E8F0   ADD SP,-16", 2}, {0x15A, "015a F805   LD HL,SP+5", 2},
        {0x15C, "015c FF     RST 38", 1},
    };
    for (const auto& [address, line, length] : cases) {
        const DisassembledLine text = dmgDisassembleOne(address);
        EXPECT_EQ(text.text, line);
        EXPECT_EQ(text.length, length);
    }
    // The two operand bytes come from addresses 0 and 1, and the length must still be 3.
    dmgMappedByte(0xFFFF) = 0xC3;  // a jump whose address wraps round to the bottom of memory
    EXPECT_EQ(dmgDisassembleOne(0xFFFF).length, 3u);
}

// The two disassemblers spell some instructions differently. Each rewrite turns one spelling into
// the other, such as ldh (0x12),a into ld (0xff12),a, so that the lines can be compared as text.
const DisassemblyRules kRules{
    .mnemonics = {{"defb", "db"}},
    .registers = {},
    .rewrites =
        {
            {"ld a,(hl+)", "ldi a,(hl)"},
            {"ld (hl+),a", "ldi (hl),a"},
            {"ld a,(hl-)", "ldd a,(hl)"},
            {"ld (hl-),a", "ldd (hl),a"},
            {"ldh (0x", "ld (0xff"},
            {"ldh a,(0x", "ld a,(0xff"},
            {"ldh ", "ld "},
            {"(ff00h+c)", "(c)"},
            {"ldhl sp,", "ld hl,sp,"},
            {"jp (hl)", "ld pc,hl"},
        },
};

// "sub a,b" and "sub b" are one instruction: the accumulator is implied.
std::string judged(const std::string& line) {
    // Only a line with two spaces names both operands: "sub a b" loses " a" and becomes "sub b".
    // "sub a" alone has one space and stays, since there the accumulator is the real operand.
    std::string text = canonicalDisassembly(line, kRules);
    for (const char* implied : {"sub a ", "and a ", "xor a ", "or a ", "cp a ", "adc a ", "sbc a "})
        if (text.starts_with(implied) && std::ranges::count(text, ' ') == 2)
            text.erase(text.find(' '), 2);
    return text;
}

TEST_F(Disassembler, AgreesWithTheToolsOnEveryOpcode) {
    Bytes program;
    for (int prefixed = 0; prefixed < 2; ++prefixed)
        for (int opcode = 0; opcode < 0x100; ++opcode) {
            // Each opcode gets four bytes, prefixed or not, so its address is known without its
            // length. The zeros at the end are one-byte nops, which bring a tool that reads
            // straight through back in step for the next slot.
            const Bytes slot = prefixed ? Bytes{0xCB, u8(opcode), 0, 0} : Bytes{u8(opcode), 0x12, 0x34, 0};
            program.insert(program.end(), slot.begin(), slot.end());
        }
    start({.program = program});
    const Path file = folder.write("code.bin", program);
    // The start address of 0x150 matches where the cartridge holds the program, so addresses and
    // jump targets agree.
    const CommandResult objdump =
        runCommand("z80-unknown-coff-objdump -b binary -m gbz80 -D --adjust-vma=0x150 " + shellQuoted(file));
    ASSERT_EQ(objdump.status, 0);
    const auto tools = toolDisassembly(objdump.output);

    std::vector<std::string> differences;
    for (u32 slot = 0; slot < program.size() / 4; ++slot) {
        const u16 address = kProgram + 4 * slot;
        const DisassembledLine mine = dmgDisassembleOne(address);
        // The first 12 columns hold the address and the raw bytes; the instruction starts after
        // them.
        std::string text = mine.text.substr(12);
        // The number after RST is hexadecimal but has no suffix. Without one it would be read as
        // decimal and never match.
        if (text.starts_with("RST "))
            text += 'h';
        const auto tool = tools.find(address);
        ASSERT_NE(tool, tools.end()) << address;
        // The tool prints no length, so the distance to its next line serves. It is capped at 3,
        // the longest instruction.
        const u32 toolLength = std::next(tool) == tools.end() ? 2 : std::next(tool)->first - address;
        // Mismatches are collected, so a single run shows every opcode that differs.
        if (judged(text) != judged(tool->second) || mine.length != std::min(toolLength, 3u))
            differences.push_back(
                formatText("%s: '%s' against '%s' (%u)", mine.text, judged(text), judged(tool->second), toolLength));
    }
    EXPECT_THAT(differences, testing::IsEmpty());
}

}  // namespace
