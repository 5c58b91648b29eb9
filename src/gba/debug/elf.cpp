#include "gba/debug/elf.h"

#include "common/host.h"
#include "common/image_file.h"
#include "gba/debug/diagnostic.h"
#include "gba/debug/dwarf/debug_info.h"
#include "gba/debug/elf_file.h"
#include "gba/memory.h"

#include <algorithm>

namespace {

constexpr size_t kLongestDescription = 255;

// A sound file describes each byte twice, in a segment and in a section. A damaged one can do so 131070 times.
constexpr u64 kMostBytesCopied = 4 * u64{kRomCapacity};

struct Names {
    Bytes file;  // the rest points into it
    dwarf::DebugInfo debugInfo;
    std::vector<ElfSymbol> symbols;
};

Names loaded;

// A program that starts in work RAM was made to be sent over the link cable.
bool isMultiboot(const ElfFile& elf) {
    return elf.entry == region::start(region::Wram);
}

struct Piece {
    u32 offset;
    ByteView content;
};

// What the file has for the memory that the program starts in, cut to fit.
std::vector<Piece> piecesOf(const ElfFile& elf) {
    const u32 start = region::start(isMultiboot(elf) ? region::Wram : region::Rom);
    const u32 capacity = isMultiboot(elf) ? gbaWramRegion.size() : kRomCapacity;

    std::vector<Piece> pieces;
    const auto add = [&](u32 address, ByteView content) {
        if (const u32 offset = address - start; offset < capacity && !content.empty())
            pieces.push_back({offset, content.first(std::min<size_t>(content.size(), capacity - offset))});
    };
    for (const ElfSegment& segment : elf.segments)
        add(segment.physicalAddress, segment.content);
    for (const ElfSection& section : elf.sections)
        if (section.allocated)
            add(section.address, section.content);
    return pieces;
}

// The size must reach past every piece, since the ROM beyond it is overwritten with the open bus's pattern.
u32 copyPieces(const std::vector<Piece>& pieces, u8* memory) {
    u64 copied = 0;
    u64 highestEnd = 0;
    for (const Piece& piece : pieces) {
        if (copied > kMostBytesCopied)
            break;
        std::ranges::copy(piece.content, memory + piece.offset);
        copied += piece.content.size();
        highestEnd = std::max<u64>(highestEnd, piece.offset + piece.content.size());
    }
    return std::min<u64>(std::max(copied, highestEnd), kRomCapacity);
}

void readNames(const ElfFile& elf) {
    printDiagnostic("Parsing debug info\n");
    if (auto debugInfo = dwarf::readDebugInfo(elf)) {
        loaded.debugInfo = std::move(*debugInfo);
        loaded.symbols = elf.symbols();
    }
}

std::string describe(std::string_view name, u32 distance) {
    std::string text(name);
    if (distance != 0)
        text += formatText("+%u", distance);
    return text.substr(0, kLongestDescription);
}

}  // namespace

bool gbaElfCheck(ByteView file, const std::string& name) {
    const auto elf = ElfFile::read(file);
    if (!elf) {
        hostErrorBox("Not a valid ELF file %s", name);
        return false;
    }
    return !piecesOf(*elf).empty() || refuse(Message::ErrorOpeningImage, name);
}

bool gbaElfLoad(ByteView file, const std::string& name) {
    gbaElfRelease();
    if (!gbaElfCheck(file, name))
        return false;

    loaded.file.assign(file.begin(), file.end());
    const ElfFile elf = *ElfFile::read(loaded.file);
    gbaMultiboot = isMultiboot(elf);
    gbaRomSize = copyPieces(piecesOf(elf), gbaMultiboot ? gbaWramRegion.data() : gbaRomRegion);
    readNames(elf);
    return true;
}

std::string gbaElfDescribeAddress(u32 address) {
    if (const dwarf::Function* function = loaded.debugInfo.functionAt(address))
        return describe(function->name, address - function->code.low);
    for (const ElfSymbol& symbol : loaded.symbols)
        if (address >= symbol.value && address - symbol.value < std::max(symbol.size, 1u))
            return describe(symbol.name, address - symbol.value);
    return {};
}

void gbaElfRelease() {
    loaded = {};
}
