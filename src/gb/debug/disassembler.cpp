#include "gb/debug/disassembler.h"

#include "common/text.h"
#include "gb/memory.h"

namespace {

constexpr u8 kBitOperationPrefix = 0xCB;

constexpr DisasmPattern dmgOpcodePatterns[] = {
    {0xFF, 0x00, "NOP"},
    {0xCF, 0x01, "LD %R4,%W"},
    {0xFF, 0x02, "LD (BC),A"},
    {0xCF, 0x03, "INC %R4"},
    {0xC7, 0x04, "INC %r3"},
    {0xC7, 0x05, "DEC %r3"},
    {0xC7, 0x06, "LD %r3,%B"},
    {0xFF, 0x07, "RLCA"},
    {0xFF, 0x08, "LD (%W),SP"},
    {0xCF, 0x09, "ADD HL,%R4"},
    {0xFF, 0x0A, "LD A,(BC)"},
    {0xCF, 0x0B, "DEC %R4"},
    {0xFF, 0x0F, "RRCA"},
    {0xFF, 0x10, "STOP"},
    {0xFF, 0x12, "LD (DE),A"},
    {0xFF, 0x17, "RLA"},
    {0xFF, 0x18, "JR %d"},
    {0xFF, 0x1A, "LD A,(DE)"},
    {0xFF, 0x1F, "RRA"},
    {0xE7, 0x20, "JR %c3,%d"},
    {0xFF, 0x22, "LDI (HL),A"},
    {0xFF, 0x27, "DAA"},
    {0xFF, 0x2A, "LDI A,(HL)"},
    {0xFF, 0x2F, "CPL"},
    {0xFF, 0x32, "LDD (HL),A"},
    {0xFF, 0x37, "SCF"},
    {0xFF, 0x3A, "LDD A,(HL)"},
    {0xFF, 0x3F, "CCF"},
    {0xFF, 0x76, "HALT"},
    {0xC0, 0x40, "LD %r3,%r0"},
    {0xF8, 0x80, "ADD A,%r0"},
    {0xF8, 0x88, "ADC A,%r0"},
    {0xF8, 0x90, "SUB %r0"},
    {0xF8, 0x98, "SBC A,%r0"},
    {0xF8, 0xA0, "AND %r0"},
    {0xF8, 0xA8, "XOR %r0"},
    {0xF8, 0xB0, "OR %r0"},
    {0xF8, 0xB8, "CP %r0"},
    {0xE7, 0xC0, "RET %c3"},
    {0xCF, 0xC1, "POP %t4"},
    {0xE7, 0xC2, "JP %c3,%W"},
    {0xFF, 0xC3, "JP %W"},
    {0xE7, 0xC4, "CALL %c3,%W"},
    {0xCF, 0xC5, "PUSH %t4"},
    {0xFF, 0xC6, "ADD A,%B"},
    {0xC7, 0xC7, "RST %P"},
    {0xFF, 0xC9, "RET"},
    {0xFF, 0xCD, "CALL %W"},
    {0xFF, 0xCE, "ADC %B"},
    {0xFF, 0xD6, "SUB %B"},
    {0xFF, 0xD9, "RETI"},
    {0xFF, 0xDE, "SBC %B"},
    {0xFF, 0xE0, "LD (FF%B),A"},
    {0xFF, 0xE2, "LD (FF00h+C),A"},
    {0xFF, 0xE6, "AND %B"},
    {0xFF, 0xE8, "ADD SP,%D"},
    {0xFF, 0xE9, "LD PC,HL"},
    {0xFF, 0xEA, "LD (%W),A"},
    {0xFF, 0xEE, "XOR %B"},
    {0xFF, 0xF0, "LD A,(FF%B)"},
    {0xFF, 0xF2, "LD A,(FF00h+C)"},
    {0xFF, 0xF3, "DI"},
    {0xFF, 0xF6, "OR %B"},
    {0xFF, 0xF8, "LD HL,SP%D"},
    {0xFF, 0xF9, "LD SP,HL"},
    {0xFF, 0xFA, "LD A,(%W)"},
    {0xFF, 0xFB, "EI"},
    {0xFF, 0xFE, "CP %B"},
    {0x00, 0x00, "DB %O"},
};

// After the prefix, every byte is an instruction.
constexpr DisasmPattern dmgCbOpcodePatterns[] = {
    {0xF8, 0x00, "RLC %r0"},    {0xF8, 0x08, "RRC %r0"},    {0xF8, 0x10, "RL %r0"},     {0xF8, 0x18, "RR %r0"},
    {0xF8, 0x20, "SLA %r0"},    {0xF8, 0x28, "SRA %r0"},    {0xF8, 0x30, "SWAP %r0"},   {0xF8, 0x38, "SRL %r0"},
    {0xC0, 0x40, "BIT %b,%r0"}, {0xC0, 0x80, "RES %b,%r0"}, {0xC0, 0xC0, "SET %b,%r0"},
};

constexpr const char* kRegisters[] = {"B", "C", "D", "E", "H", "L", "(HL)", "A"};
constexpr const char* kPairs[] = {"BC", "DE", "HL", "SP"};
constexpr const char* kStackPairs[] = {"BC", "DE", "HL", "AF"};
constexpr const char* kConditions[] = {"NZ", "Z", "NC", "C"};

// One instruction, which grows as its format asks for operands.
class Instruction {
public:
    explicit Instruction(u16 address) : address_(address) {}

    DisassembledLine line() {
        opcode_ = nextByte();
        const bool prefixed = opcode_ == kBitOperationPrefix;
        if (prefixed)
            opcode_ = nextByte();
        const auto format = prefixed ? formatFor(dmgCbOpcodePatterns, opcode_) : formatFor(dmgOpcodePatterns, opcode_);
        const std::string mnemonic = expandFormat(format, [this](FormatEscape escape) { return field(escape); });
        return {formatText("%04x %-6s %s", address_, bytesShown_, mnemonic), length_};
    }

private:
    std::string field(FormatEscape escape) {
        switch (escape.letter) {
        case 'B': return formatText("%02Xh", nextByte());
        case 'W': return formatText("%04Xh", nextWord());
        case 'D': return formatText("%+d", s8(nextByte()));
        case 'd': return formatText("%04Xh", relativeTarget());
        case 'O': return formatText("%02Xh", opcode_);
        case 'P': return formatText("%02X", opcode_ & 0x38);
        case 'b': return std::to_string(opcode_ >> 3 & 7);
        case 'r': return pick(kRegisters, escape);
        case 'R': return pick(kPairs, escape);
        case 't': return pick(kStackPairs, escape);
        case 'c': return pick(kConditions, escape);
        default: return {};
        }
    }

    template <size_t Count> const char* pick(const char* const (&names)[Count], FormatEscape escape) const {
        return names[(opcode_ >> escape.digit()) % Count];
    }

    u8 nextByte() {
        const u8 byte = dmgMappedByte(address_ + length_++);
        bytesShown_ += formatText("%02X", byte);
        return byte;
    }

    u16 nextWord() {
        const u8 low = nextByte();
        return nextByte() << 8 | low;
    }

    u16 relativeTarget() {
        const s8 distance = nextByte();
        return address_ + length_ + distance;
    }

    u16 address_;
    u8 opcode_ = 0;
    u32 length_ = 0;
    std::string bytesShown_;
};

}  // namespace

DisassembledLine dmgDisassembleOne(u16 address) {
    return Instruction(address).line();
}
