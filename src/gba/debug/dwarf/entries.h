// The .debug_info section as it is stored: for each compile unit a tree of entries, each with a tag and attributes.
// What they mean is left to others.
#pragma once

#include "gba/debug/dwarf/codes.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace dwarf {

template <class Set, class Code> bool isOneOf(Code code, const Set& set) {
    return std::ranges::find(set, code) != std::end(set);
}

// The entries that describe a type or belong to one. They are read when something refers to them, not where they stand.
constexpr Tag kTypeTags[] = {Tag::ArrayType,     Tag::EnumerationType, Tag::PointerType, Tag::ReferenceType,
                             Tag::StructureType, Tag::SubroutineType,  Tag::Typedef,     Tag::UnionType,
                             Tag::BaseType,      Tag::ConstType,       Tag::Enumerator,  Tag::VolatileType};

struct Attribute {
    At name;
    u32 number = 0;  // a reference counts from the start of the section
    ByteView bytes;  // of a text or a block
};

struct Entry {
    u32 offset = 0;  // in the section
    Tag tag{};
    std::vector<Attribute> attributes;
    std::vector<Entry> children;

    const Attribute* find(At name) const;

    // Each leaves `value` alone when the entry has no such attribute.
    void get(At name, u32& value) const;
    void get(At name, bool& value) const;
    void get(At name, ByteView& value) const;
    void get(At name, std::string_view& value) const;

    // Prints `complaint` with the number of each attribute that is not among the known ones.
    void reportUnknown(std::span<const At> known, const char* complaint) const;
};

class EntryForest {
public:
    struct Unit {
        u32 offset;  // of its header
        Entry root;
    };

    // Units of another version, and damaged ones, are passed over by their length.
    EntryForest(ByteView entries, ByteView abbreviations, ByteView texts);
    EntryForest(const EntryForest&) = delete;

    const std::vector<Unit>& units() const { return units_; }

    // Null, with a message, when the reference leads to no entry.
    const Entry* follow(u32 reference) const;

private:
    void index(const Entry& entry);

    std::vector<Unit> units_;
    std::unordered_map<u32, const Entry*> byOffset_;
};

}  // namespace dwarf
