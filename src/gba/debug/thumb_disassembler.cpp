// The 16-bit instruction set as text. Calls and literals are named after the symbols of an ELF image.

#include "gba/debug/disassembler.h"
#include "gba/debug/elf.h"
#include "gba/debug/operand_text.h"
#include "processor/instruction.h"
#include "processor/page_table.h"

namespace {

using namespace operand_text;

// Each row is a mask, the value the masked opcode must have, and the text. Rows overlap, so their
// order matters: the narrower one stands first. 0xB500 fits both "push {lr}" and "push {%l,lr}",
// and 0xDF00 would also pass as a conditional branch if "swi" stood below it. The last row has an
// empty mask and accepts whatever is left.
constexpr DisasmPattern thumbDisasmTable[] = {
    {0xF800, 0x0000, "lsl %r0, %r3, %o"},
    {0xF800, 0x0800, "lsr %r0, %r3, %o"},
    {0xF800, 0x1000, "asr %r0, %r3, %o"},
    {0xFE00, 0x1800, "add %r0, %r3, %r6"},
    {0xFE00, 0x1A00, "sub %r0, %r3, %r6"},
    {0xFE00, 0x1C00, "add %r0, %r3, %i"},
    {0xFE00, 0x1E00, "sub %r0, %r3, %i"},
    {0xF800, 0x2000, "mov %r8, %O"},
    {0xF800, 0x2800, "cmp %r8, %O"},
    {0xF800, 0x3000, "add %r8, %O"},
    {0xF800, 0x3800, "sub %r8, %O"},
    {0xFFC0, 0x4000, "and %r0, %r3"},
    {0xFFC0, 0x4040, "eor %r0, %r3"},
    {0xFFC0, 0x4080, "lsl %r0, %r3"},
    {0xFFC0, 0x40C0, "lsr %r0, %r3"},
    {0xFFC0, 0x4100, "asr %r0, %r3"},
    {0xFFC0, 0x4140, "adc %r0, %r3"},
    {0xFFC0, 0x4180, "sbc %r0, %r3"},
    {0xFFC0, 0x41C0, "ror %r0, %r3"},
    {0xFFC0, 0x4200, "tst %r0, %r3"},
    {0xFFC0, 0x4240, "neg %r0, %r3"},
    {0xFFC0, 0x4280, "cmp %r0, %r3"},
    {0xFFC0, 0x42C0, "cmn %r0, %r3"},
    {0xFFC0, 0x4300, "orr %r0, %r3"},
    {0xFFC0, 0x4340, "mul %r0, %r3"},
    {0xFFC0, 0x4380, "bic %r0, %r3"},
    {0xFFC0, 0x43C0, "mvn %r0, %r3"},
    {0xFF80, 0x4700, "bx %h36"},
    {0xFCC0, 0x4400, kUnknown},
    {0xFF00, 0x4400, "add %h07, %h36"},
    {0xFF00, 0x4500, "cmp %h07, %h36"},
    {0xFF00, 0x4600, "mov %h07, %h36"},
    {0xF800, 0x4800, "ldr %r8, [%I] (=%J)"},
    {0xFA00, 0x5000, "str%b %r0, [%r3, %r6]"},
    {0xFA00, 0x5800, "ldr%b %r0, [%r3, %r6]"},
    {0xFE00, 0x5200, "strh %r0, [%r3, %r6]"},
    {0xFE00, 0x5600, "ldsb %r0, [%r3, %r6]"},
    {0xFE00, 0x5A00, "ldrh %r0, [%r3, %r6]"},
    {0xFE00, 0x5E00, "ldsh %r0, [%r3, %r6]"},
    {0xE800, 0x6000, "str%B %r0, [%r3, %p]"},
    {0xE800, 0x6800, "ldr%B %r0, [%r3, %p]"},
    {0xF800, 0x8000, "strh %r0, [%r3, %e]"},
    {0xF800, 0x8800, "ldrh %r0, [%r3, %e]"},
    {0xF800, 0x9000, "str %r8, [sp, %w]"},
    {0xF800, 0x9800, "ldr %r8, [sp, %w]"},
    {0xF800, 0xA000, "add %r8, pc, %w (=%K)"},
    {0xF800, 0xA800, "add %r8, sp, %w"},
    {0xFF00, 0xB000, "add sp, %s"},
    {0xFFFF, 0xB500, "push {lr}"},
    {0xFF00, 0xB400, "push {%l}"},
    {0xFF00, 0xB500, "push {%l,lr}"},
    {0xFFFF, 0xBD00, "pop {pc}"},
    {0xFF00, 0xBD00, "pop {%l,pc}"},
    {0xFF00, 0xBC00, "pop {%l}"},
    {0xF800, 0xC000, "stmia %r8!, {%l}"},
    {0xF800, 0xC800, "ldmia %r8!, {%l}"},
    {0xFF00, 0xDF00, "swi %m"},
    {0xF000, 0xD000, "b%c %W"},
    {0xF800, 0xE000, "b %a"},
    {0xF800, 0xF000, "bl %A"},
    {0xF800, 0xF800, "blh %Z"},
    {0xFF00, 0xBE00, "bkpt %O"},
    {0x0000, 0x0000, kUnknown},
};

// The address, and its name in `form` if it has one.
std::string named(u32 address, const char* form) {
    const std::string name = gbaElfDescribeAddress(address);
    return wordText(address) + textIf(!name.empty(), formatText(form, name));
}

class ThumbInstruction {
public:
    explicit ThumbInstruction(u32 address) : address_(address), opcode_(gbaPeek<u16>(address)) {}

    DisassembledLine line() const {
        const std::string_view format = formatFor(thumbDisasmTable, opcode_);
        const std::string text = expandFormat(format, [this](FormatEscape escape) { return operand(escape); });
        // Only "bl" ends in %A. It takes in the halfword behind it, so the next line starts after
        // both; the other formats cover one halfword.
        const u32 halfwords = format.ends_with("%A") ? 2 : 1;
        return {formatText("%08x %04x %s", address_, opcode_, text), halfwords * Thumb::kWidth};
    }

private:
    std::string operand(FormatEscape escape) const {
        switch (escape.letter) {
        case 'r': return kRegisters[field(escape.digit(), 3)];
        // The first digit places the low three bits of the register number, the second its top
        // bit. In 0x4687, %h07 gives 7 + 8 = 15 and %h36 gives 0.
        case 'h': return kRegisters[field(escape.digit(), 3) + 8 * flag(escape.digit(1))];
        case 'o': return formatText("#0x%02x", field(6, 5));
        case 'i': return immediate(field(6, 3));
        case 'O': return immediate(field(0, 8));
        // Bit 12 selects a byte access, whose offset is not scaled: 0x6848 has the offset 4,
        // 0x7848 the offset 1.
        case 'p': return immediate((flag(12) ? 1 : 4) * field(6, 5));
        case 'e': return immediate(2 * field(6, 5));
        case 'w': return immediate(4 * field(0, 8));
        // Sign and magnitude, not two's complement: 0xB082 has bit 7 set and a field of 2, which
        // gives minus 8.
        case 's': return textIf(flag(7), "-") + immediate(4 * field(0, 7));
        case 'b': return textIf(flag(10), "b");
        case 'B': return textIf(flag(12), "b");
        case 'c': return kConditions[field(8, 4)];
        case 'm': return formatText("$%02x", field(0, 8));
        case 'l': return registerList(field(0, 8));
        case 'I': return wordText(literalAddress());
        // The value stored at the literal's address is what gets named here; %K names the address
        // itself, because that "add" loads no memory.
        case 'J': return named(gbaPeek<u32>(literalAddress()), " %s");
        case 'K': return named(literalAddress(), " %s");
        // The distance counts halfwords from pc(). 0xD0FE at 0x08000100 holds -2, so the target is
        // 0x08000104 - 4, the branch itself.
        case 'W': return wordText((pc() & ~1u) + 2 * signExtended(opcode_, 8));
        case 'a': return wordText(pc() + 2 * signExtended(opcode_, 11));
        case 'A': return named(callTarget(), " (%s)");
        // A second half met on its own. Without the first half there is no target to compute, so
        // only its share of the distance is shown.
        case 'Z': return formatText("$%04x", 2 * field(0, 11));
        default: return {};
        }
    }

    u32 field(int lowest, int count) const { return bits(opcode_, lowest, count); }
    bool flag(int number) const { return bit(opcode_, number); }

    // The processor reads R15 as two instructions ahead, and the encoded distances count from
    // there.
    u32 pc() const { return address_ + 2 * Thumb::kWidth; }
    // Literals lie on word boundaries, so the base is rounded down. At 0x08000102 with a field of
    // 1: 0x08000106 becomes 0x08000104, and the literal is at 0x08000108.
    u32 literalAddress() const { return (pc() & ~3u) + 4 * field(0, 8); }

    // A call is two instructions: the first holds the upper half of the distance, the second the lower.
    u32 callTarget() const {
        // Only the first half carries a sign. For 0xF7FF 0xFFFE at 0x08000000 it gives -0x1000 and
        // the second adds 0xFFC, together -4 from 0x08000004: a call to itself.
        return pc() + (signExtended(opcode_, 11) << 12) + 2 * bits(gbaPeek<u16>(address_ + Thumb::kWidth), 0, 11);
    }

    u32 address_;
    u32 opcode_;
};

}  // namespace

DisassembledLine gbaDisassembleThumb(u32 address) {
    return ThumbInstruction(address).line();
}
