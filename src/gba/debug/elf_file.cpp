/*
 * Reads a 32-bit ARM ELF file into its segments, sections and symbols. `ElfFile::read` checks the
 * identification and finds the two header tables, from which `readSegments` and `readSections`
 * take one record after another. `symbols` works later from the sections alone. Contents and names
 * are views into the caller's bytes, which must outlive them. Offsets and sizes from the file go
 * through `portion`, so a wrong one gives a shorter or empty view, and a table that runs past the
 * end keeps the records before that point.
 */
#include "gba/debug/elf_file.h"

#include "common/byte_reader.h"

namespace {

// An octal escape ends after three digits, so the E stays a letter. After a hexadecimal one it
// would count as a further digit.
constexpr std::string_view kMagic = "\177ELF";
constexpr u8 kClass32 = 1;
constexpr u16 kMachineArm = 40;

// A section of this type takes up memory but has no bytes in the file, as for variables that start
// at zero.
constexpr u32 kSectionWithoutContent = 8;
constexpr u32 kSectionAllocated = 1 << 1;

// `readSymbol` uses the first 13 of these bytes; the step must still be the full 16.
constexpr size_t kSymbolBytes = 16;
constexpr u8 kFunctionSymbol = 2;
constexpr u8 kSourceFileSymbol = 4;
constexpr u8 kThumbFunctionSymbol = 13;  // from older tool chains

// No name is shown longer than this, so there is no need to search a damaged table for its end.
constexpr size_t kLongestName = 1024;

// Cuts the range to what exists: 20 bytes from offset 90 of 100 give 10, and an offset past the
// end gives none. The parameters are 64 bits wide so that callers can pass sums that do not fit in
// 32.
ByteView portion(ByteView data, u64 offset, u64 size) {
    const ByteView rest = data.subspan(std::min<u64>(offset, data.size()));
    return rest.first(std::min<u64>(size, rest.size()));
}

// Seeks from the start of the record, so fields can be fetched in any order. A failure is left in
// `record` for the caller to check with `ok()`.
template <class T> T fieldAt(ByteReader& record, size_t offset) {
    record.seek(offset);
    return record.read<T>();
}

// Where the file header says that a table of headers lies.
struct HeaderTable {
    u32 offset;
    u16 step;
    u16 count;

    ByteReader record(ByteView file, u32 index) const {
        // The product is widened because offset plus index times step can pass 32 bits and would
        // wrap to a place inside the file.
        return ByteReader(portion(file, offset + u64{index} * step, file.size()));
    }
};

std::vector<ElfSegment> readSegments(ByteView file, HeaderTable table) {
    std::vector<ElfSegment> segments;
    for (u32 index = 0; index < table.count; ++index) {
        ByteReader header = table.record(file, index);
        const u32 offset = fieldAt<u32>(header, 0x04);
        // The physical address is where the bytes are stored at the start. For variables with
        // initial values that is in ROM, while their virtual address is in RAM.
        const u32 address = fieldAt<u32>(header, 0x0C);
        const u32 size = fieldAt<u32>(header, 0x10);
        if (!header.ok())
            break;
        segments.push_back({address, portion(file, offset, size)});
    }
    return segments;
}

std::vector<ElfSection> readSections(ByteView file, HeaderTable table, u16 namesIndex) {
    std::vector<ElfSection> sections;
    std::vector<u32> nameOffsets;
    for (u32 index = 0; index < table.count; ++index) {
        ByteReader header = table.record(file, index);
        // The reads follow the layout of a section header, so their order must not change. The
        // name's offset is noted before the check below, so this list can end up one longer than
        // `sections`.
        nameOffsets.push_back(header.read<u32>());
        const bool stored = header.read<u32>() != kSectionWithoutContent;
        const bool allocated = header.read<u32>() & kSectionAllocated;
        const u32 address = header.read<u32>();
        const u32 offset = header.read<u32>();
        const u32 size = header.read<u32>();
        const u32 link = header.read<u32>();
        if (!header.ok())
            break;
        // A section without content still states a size; used as it is, that would show bytes
        // belonging to something else.
        sections.push_back({{}, address, allocated, link, portion(file, offset, stored ? size : 0)});
    }

    // Names need a second pass, as the section that holds them may come anywhere in the table.
    // Index 0 means that there is none, and the names stay empty.
    if (namesIndex != 0 && namesIndex < sections.size())
        for (size_t index = 0; index < sections.size(); ++index)
            sections[index].name = textInTable(sections[namesIndex].content, nameOffsets[index]);
    return sections;
}

ElfSymbol readSymbol(ByteReader record, ByteView names) {
    ElfSymbol symbol{};
    symbol.name = textInTable(names, record.read<u32>());
    symbol.value = record.read<u32>();
    symbol.size = record.read<u32>();
    // Two fields share the byte: 0x12 is type 2, a function, with binding 1, global.
    const u8 info = record.read<u8>();
    symbol.type = info & 0xF;
    symbol.binding = info >> 4;

    // Bit 0 of a function's value tells a caller to switch to THUMB; the code itself starts at the even address.
    if (symbol.type == kFunctionSymbol || symbol.type == kThumbFunctionSymbol)
        symbol.value &= ~1u;
    return symbol;
}

// The assembler also marks each section, each source file, and each change between ARM code, THUMB code and data.
bool namesSomething(const ElfSymbol& symbol) {
    // Such marks may carry a suffix: "$t.12" has the stem "$t". A name without a dot is its own
    // stem.
    const std::string_view stem = symbol.name.substr(0, symbol.name.find('.'));
    return !symbol.name.empty() && symbol.type != kSourceFileSymbol && stem != "$a" && stem != "$t" && stem != "$d";
}

}  // namespace

std::optional<ElfFile> ElfFile::read(ByteView file) {
    ByteReader header(file);
    const bool isArmProgram = asText(header.bytes(kMagic.size())) == kMagic && header.read<u8>() == kClass32 &&
                              fieldAt<u16>(header, 0x12) == kMachineArm;
    const u32 entry = fieldAt<u32>(header, 0x18);
    const HeaderTable segments{fieldAt<u32>(header, 0x1C), fieldAt<u16>(header, 0x2A), fieldAt<u16>(header, 0x2C)};
    const HeaderTable sections{fieldAt<u32>(header, 0x20), fieldAt<u16>(header, 0x2E), fieldAt<u16>(header, 0x30)};
    const u16 namesIndex = fieldAt<u16>(header, 0x32);
    // The fields above are read even from a file that is too short or of another kind; nothing
    // uses them before this test.
    if (!isArmProgram || !header.ok())
        return std::nullopt;
    return ElfFile{entry, readSegments(file, segments), readSections(file, sections, namesIndex)};
}

const ElfSection* ElfFile::section(std::string_view name) const {
    const auto found = std::ranges::find(sections, name, &ElfSection::name);
    return found == sections.end() ? nullptr : &*found;
}

std::vector<ElfSymbol> ElfFile::symbols() const {
    const ElfSection* table = section(".symtab");
    // For a symbol table, `link` is the index of the section that holds the names.
    if (!table || table->link >= sections.size())
        return {};

    std::vector<ElfSymbol> symbols;
    // An incomplete record at the end is left out.
    for (ByteReader records(table->content); records.remaining() >= kSymbolBytes;) {
        const ElfSymbol symbol = readSymbol(ByteReader(records.bytes(kSymbolBytes)), sections[table->link].content);
        if (namesSomething(symbol))
            symbols.push_back(symbol);
    }
    // Binding 0 is local. `gbaElfDescribeAddress` takes the first symbol that covers an address,
    // so global names win over local ones, and the order within each group stays that of the file.
    std::stable_partition(symbols.begin(), symbols.end(), [](const ElfSymbol& symbol) { return symbol.binding != 0; });
    return symbols;
}

// An offset past the table gives an empty text. A text without a closing 0 ends at the table's end
// or after 1024 characters.
std::string_view textInTable(ByteView table, u32 offset) {
    const std::string_view text = asText(portion(table, offset, kLongestName));
    return text.substr(0, text.find('\0'));
}
