// The tables of a 32-bit little-endian ELF file. Whatever reaches past the file's end is cut to what is there, and
// every name and every piece of content points into the file.
#pragma once

#include "common/types.h"

#include <optional>
#include <string_view>

struct ElfSegment {
    u32 physicalAddress;
    ByteView content;
};

struct ElfSection {
    std::string_view name;
    u32 address;
    bool allocated;    // takes room in the running program
    u32 link;          // for a symbol table, the section that holds the names
    ByteView content;  // empty where the file stores nothing, as for .bss
};

struct ElfSymbol {
    std::string_view name;
    u8 type;
    u8 binding;  // 0 is local
    u32 value;
    u32 size;
};

struct ElfFile {
    u32 entry = 0;
    std::vector<ElfSegment> segments;
    std::vector<ElfSection> sections;

    // Nothing unless the file is a program for the ARM processor.
    static std::optional<ElfFile> read(ByteView file);

    // The first of that name, or null.
    const ElfSection* section(std::string_view name) const;

    // Those that name code or data: the global ones first, then the local ones.
    std::vector<ElfSymbol> symbols() const;
};

// A text out of a section that holds nothing but texts. Empty when the offset lies outside.
std::string_view textInTable(ByteView table, u32 offset);
