/*
 * Runs one stored line program and collects its rows of address, file name and line.
 * `runLineProgram` cuts the program out by its length, which moves the section on to the next one.
 * `LineMachine` reads the header first, because its numbers decide how the opcodes are decoded,
 * then executes to the end. Opcodes change the registers in `at_`, and `addRow` copies them into a
 * row. A failure anywhere in the program's reader discards all rows.
 */
#include "gba/debug/dwarf/line_program.h"

#include "gba/debug/diagnostic.h"

namespace dwarf {
namespace {

enum Opcode : u8 {
    Extended = 0,
    Copy = 1,
    AdvancePc = 2,
    AdvanceLine = 3,
    SetFile = 4,
    ConstAddPc = 8,
    FixedAdvancePc = 9,
    LastSpecial = 255,
};

enum ExtendedOpcode : u8 { EndSequence = 1, SetAddress = 2 };

class LineMachine {
public:
    explicit LineMachine(Reader program) : program_(program) {}

    std::vector<LineRow> run() {
        program_.skip(sizeof(u16));  // the version
        // The header has its own length, so `program_` stands at the first opcode afterwards, even
        // if the header holds more than is read here.
        if (!readHeader(program_.record()))
            return {};
        while (!program_.atEnd())
            execute(program_.read<u8>());
        return program_.ok() ? std::move(rows_) : std::vector<LineRow>{};
    }

private:
    bool readHeader(Reader header) {
        instructionBytes_ = header.read<u8>();
        header.skip(1);  // whether rows begin as statements
        // Signed, so that special opcodes can also step backwards.
        lineBase_ = header.read<s8>();
        lineRange_ = header.read<u8>();
        firstSpecial_ = header.read<u8>();
        // One count for each opcode from 1 up, so opcode n has its count at n - 1.
        operandCounts_ = header.bytes(firstSpecial_ - 1);
        while (!header.terminatedText().empty()) {
            // the include directories
        }
        for (std::string_view name; !(name = header.terminatedText()).empty();) {
            files_.push_back(name);
            skipNumbers(header, 3);  // directory, time and size
        }
        // `lineRange_` is a divisor in `execute` and `addressStep`.
        return header.ok() && lineRange_ != 0;
    }

    void execute(u8 opcode) {
        // With line base -3, range 12, first special opcode 10 and 2-byte instructions, opcode 40
        // is 30 above the first. The address moves by 2 * (30 / 12) = 4 and the line by -3 + 30 %
        // 12 = 3.
        if (opcode >= firstSpecial_) {
            at_.address += addressStep(opcode);
            at_.line += lineBase_ + (opcode - firstSpecial_) % lineRange_;
            addRow();
            return;
        }
        switch (opcode) {
        case Extended: executeExtended(Reader(program_.bytes(program_.unsignedNumber()))); break;
        case Copy: addRow(); break;
        case AdvancePc: at_.address += instructionBytes_ * program_.unsignedNumber(); break;
        case AdvanceLine: at_.line += program_.signedNumber(); break;
        case SetFile: at_.file = program_.unsignedNumber(); break;
        // The address step of opcode 255, without its line step or row: 2 * (245 / 12) = 40 in the
        // example above.
        case ConstAddPc: at_.address += addressStep(LastSpecial); break;
        // Counted in bytes, so it is not multiplied by `instructionBytes_`.
        case FixedAdvancePc: at_.address += program_.read<u16>(); break;
        default: skipNumbers(program_, operandCounts_[opcode - 1]);  // columns, statements and blocks are not kept
        }
    }

    // Gets a reader of its own, cut to the instruction's length, so operands left unread here do
    // not disturb the opcodes behind it.
    void executeExtended(Reader instruction) {
        switch (const u8 opcode = instruction.read<u8>()) {
        case EndSequence: at_ = {}; break;
        case SetAddress: at_.address = instruction.read<u32>(); break;
        default: printDiagnostic("Unknown extended LINE opcode %02x\n", opcode); program_.fail();
        }
    }

    // One special opcode holds a step of the address and a step of the line.
    u32 addressStep(u8 special) const { return instructionBytes_ * ((special - firstSpecial_) / lineRange_); }

    void addRow() {
        // Files count from 1. File 0 wraps to the highest index and, like a number past the list,
        // gets an empty name.
        const u32 index = at_.file - 1;
        rows_.push_back({at_.address, index < files_.size() ? files_[index] : std::string_view{}, at_.line});
    }

    static void skipNumbers(Reader& reader, int count) {
        while (count-- > 0)
            reader.unsignedNumber();
    }

    Reader program_;
    u8 instructionBytes_ = 0;
    s8 lineBase_ = 0;
    u8 lineRange_ = 0;
    u8 firstSpecial_ = 0;
    ByteView operandCounts_;
    std::vector<std::string_view> files_;

    struct {
        u32 address = 0;
        u32 file = 1;
        u32 line = 1;
    } at_;
    std::vector<LineRow> rows_;
};

}  // namespace

std::vector<LineRow> runLineProgram(Reader& section) {
    return LineMachine(section.record()).run();
}

}  // namespace dwarf
