/*
 * Decodes the debugging entries of each compile unit into trees held in memory, with an index from
 * section offset to entry. The `EntryForest` constructor cuts the section into units, checks each
 * header, fetches the abbreviation table that the unit names and lets `TreeReader` recurse through
 * the entries. An abbreviation gives the order and encoding of an entry's values, so no entry can
 * be decoded without it. Errors travel in the unit's reader: whatever fails it costs that unit and
 * leaves the others. The index is built last, once the trees have their final place in memory.
 */
#include "gba/debug/dwarf/entries.h"

#include "gba/debug/diagnostic.h"
#include "gba/debug/dwarf/reader.h"
#include "gba/debug/elf_file.h"

#include <map>

namespace dwarf {
namespace {

constexpr u16 kVersion = 2;
constexpr u8 kAddressBytes = 4;
// `record()` hands out a unit without its length field, so positions inside it fall this much
// short of offsets counted from the unit's start.
constexpr u32 kLengthBytes = sizeof(u32);

// Far beyond what a compiler writes.
constexpr int kDeepestNesting = 200;
constexpr size_t kMostAttributes = 100;

// Entries of one shape store only its code and their values.
struct Abbreviation {
    Tag tag{};
    bool hasChildren = false;
    std::vector<std::pair<At, Form>> attributes;
};

using AbbreviationTable = std::unordered_map<u32, Abbreviation>;

// The caller has already consumed the code. What follows is the tag, a byte for children, then
// pairs of name and form up to a pair whose name is 0.
Abbreviation readAbbreviation(Reader& reader) {
    Abbreviation abbreviation;
    abbreviation.tag = Tag(reader.unsignedNumber());
    abbreviation.hasChildren = reader.read<u8>() != 0;
    while (const u32 name = reader.unsignedNumber())
        abbreviation.attributes.emplace_back(At(name), Form(reader.unsignedNumber()));
    // Left unread, this 0 would be taken for the code that closes the whole table.
    reader.unsignedNumber();  // the closing pair's form
    return abbreviation;
}

// Some compilers write no closing 0: a code that comes again is the start of the next unit's table.
AbbreviationTable readAbbreviationTable(Reader& reader) {
    AbbreviationTable table;
    for (u32 code; (code = reader.unsignedNumber()) != 0 && !table.contains(code);)
        table[code] = readAbbreviation(reader);
    return table;
}

// Reads the entries of one unit. Whatever is wrong with them fails the reader.
struct TreeReader {
    Reader& reader;
    u32 unitOffset;
    const AbbreviationTable& abbreviations;
    ByteView texts;

    // Nothing at the 0 that closes a list of children.
    std::optional<Entry> entry(int depth) {
        // Taken before the code is read, because references point at the start of an entry. In a
        // unit at 0x100 the header takes 7 bytes after the length, so the root gets 0x100 + 4 + 7
        // = 0x10B.
        const u32 offset = unitOffset + kLengthBytes + reader.position();
        // The end of the unit counts as a closing 0, so lists that were left open end there too.
        const u32 code = reader.atEnd() ? 0 : reader.unsignedNumber();
        if (code == 0)
            return std::nullopt;
        // A code without a shape gives no clue to how many bytes the entry takes, so reading
        // cannot go on behind it. The nesting limit bounds the recursion here and in
        // `EntryForest::index`.
        const auto found = abbreviations.find(code);
        if (found == abbreviations.end() || found->second.attributes.size() > kMostAttributes ||
            depth > kDeepestNesting) {
            reader.fail();
            return std::nullopt;
        }

        const Abbreviation& shape = found->second;
        Entry result{offset, shape.tag, {}, {}};
        // Values lie in the order of the shape's attributes, with nothing between them. Once one
        // has failed, the place of the next is unknown.
        for (const auto& [name, form] : shape.attributes)
            if (reader.ok())
                result.attributes.push_back(attribute(name, form));
        // Each call takes one child with all its descendants. The 0 that ends the loop is consumed
        // as well, which leaves the reader at this entry's next sibling.
        if (shape.hasChildren)
            while (auto child = entry(depth + 1))
                result.children.push_back(std::move(*child));
        return result;
    }

    Attribute attribute(At name, Form form) {
        // The real form is stored in front of the value, and may itself be indirect.
        while (form == Form::Indirect)
            form = Form(reader.unsignedNumber());

        const auto number = [name](u32 value) { return Attribute{name, value, {}}; };
        const auto bytes = [name](ByteView value) { return Attribute{name, 0, value}; };
        switch (form) {
        case Form::Data1:
        case Form::Flag: return number(reader.read<u8>());
        case Form::Data2: return number(reader.read<u16>());
        case Form::Address:
        case Form::Data4:
        case Form::SectionReference: return number(reader.read<u32>());
        // Negative values are kept in two's complement: -1 becomes 0xFFFFFFFF.
        case Form::SignedData: return number(reader.signedNumber());
        case Form::UnsignedData: return number(reader.unsignedNumber());
        // Stored from the start of the unit, unlike `SectionReference`. Adding the unit's offset
        // makes both match `Entry::offset`: 0x0B in a unit at 0x100 gives 0x10B, the root in the
        // example above.
        case Form::Reference4: return number(unitOffset + reader.read<u32>());
        case Form::UnsignedReference: return number(unitOffset + reader.unsignedNumber());
        case Form::String: return bytes(asBytes(reader.terminatedText()));
        case Form::StringOffset: return bytes(asBytes(textInTable(texts, reader.read<u32>())));
        case Form::Block: return bytes(reader.bytes(reader.unsignedNumber()));
        case Form::Block1: return bytes(reader.bytes(reader.read<u8>()));
        default:
            // Its size is unknown, and so is the place of everything behind it.
            printDiagnostic("Unsupported FORM %02x\n", u32(form));
            reader.fail();
            return number(0);
        }
    }
};

// The offset of the unit's abbreviation table, or nothing for a unit that we cannot read.
std::optional<u32> readUnitHeader(Reader& unit) {
    // These 7 bytes must all be consumed, since the root entry is read from where the header ends.
    const u16 version = unit.read<u16>();
    const u32 abbreviationOffset = unit.read<u32>();
    const u8 addressBytes = unit.read<u8>();
    if (!unit.ok())
        return std::nullopt;

    if (version != kVersion)
        printDiagnostic("Unsupported debugging information version %d\n", version);
    else if (addressBytes != kAddressBytes)
        printDiagnostic("Unsupported address size %d\n", addressBytes);
    else
        return abbreviationOffset;
    return std::nullopt;
}

}  // namespace

// The first of several attributes with the same name counts. The pointer leads into `attributes`
// and lasts until that vector changes.
const Attribute* Entry::find(At name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

// The form is not checked in any of these overloads: a text that is asked for as a number gives 0,
// and a number asked for as bytes gives an empty view.
void Entry::get(At name, u32& value) const {
    if (const Attribute* attribute = find(name))
        value = attribute->number;
}

void Entry::get(At name, bool& value) const {
    if (const Attribute* attribute = find(name))
        value = attribute->number != 0;
}

void Entry::get(At name, ByteView& value) const {
    if (const Attribute* attribute = find(name))
        value = attribute->bytes;
}

void Entry::get(At name, std::string_view& value) const {
    if (const Attribute* attribute = find(name))
        value = asText(attribute->bytes);
}

void Entry::reportUnknown(std::span<const At> known, const char* complaint) const {
    for (const Attribute& attribute : attributes)
        if (!isOneOf(attribute.name, known))
            printDiagnostic(complaint, u32(attribute.name));
}

EntryForest::EntryForest(ByteView entries, ByteView abbreviations, ByteView texts) {
    TableSection abbreviationSection(abbreviations);
    std::map<u32, AbbreviationTable> tables;  // units may share one

    for (Reader section(entries); !section.atEnd();) {
        // Must come before `record()`, which moves `section` on to the next unit. That move is
        // also what lets `continue` pass over a unit.
        const u32 offset = section.position();
        Reader unit = section.record();
        const std::optional<u32> tableOffset = readUnitHeader(unit);
        if (!tableOffset)
            continue;
        // Reading a shared table again for each unit would use up the allowance that
        // `TableSection` grants for all tables together.
        if (!tables.contains(*tableOffset))
            tables[*tableOffset] = abbreviationSection.read(*tableOffset, readAbbreviationTable);

        std::optional<Entry> root = TreeReader{unit, offset, tables[*tableOffset], texts}.entry(0);
        // A unit that failed halfway is dropped whole, including the entries before the damage.
        if (root && unit.ok())
            units_.push_back({offset, std::move(*root)});
    }
    // The index holds pointers to entries, and the roots lie in `units_` itself, where each growth
    // of the vector could move them. So no unit may be added after this.
    for (const Unit& unit : units_)
        index(unit.root);
}

void EntryForest::index(const Entry& entry) {
    byOffset_[entry.offset] = &entry;
    for (const Entry& child : entry.children)
        index(child);
}

const Entry* EntryForest::follow(u32 reference) const {
    // The reference must hit the start of an entry exactly; one into the middle finds nothing.
    if (const auto found = byOffset_.find(reference); found != byOffset_.end())
        return found->second;
    std::printf("Error: cannot find reference to compile unit at offset %08x\n", reference);
    return nullptr;
}

}  // namespace dwarf
