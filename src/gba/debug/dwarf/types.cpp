/*
 * Gathers a type and everything it refers to into a map keyed by the offsets of the entries.
 * `readTypes` keeps a list of ids still to be read, `kindOf` picks the row of `kTypeKinds` for an
 * entry's tag, and `readType` fills in the type with that row's rules. Types refer to each other
 * by id, not by pointer, which is what allows circles. Unknown attributes and children cost a
 * message, while a reference to a missing entry or to something that is no type fails the call.
 */
#include "gba/debug/dwarf/types.h"

#include "gba/debug/diagnostic.h"

namespace dwarf {
namespace {

// Being listed here keeps an attribute from being reported. `readType` uses the name, the size and
// the type it builds on; the rest are accepted and dropped.
constexpr At kTypeAttributes[] = {At::Sibling,         At::Name,        At::Type,           At::ByteSize,
                                  At::BitSize,         At::Encoding,    At::Prototyped,     At::DeclarationFile,
                                  At::DeclarationLine, At::Declaration, At::ContainingType, At::Completes};
// One list serves members, enumerators, parameters and array ranges alike, so an attribute that is
// odd for one kind of part but normal for another is not reported.
constexpr At kPartAttributes[] = {At::Name,       At::Type,          At::MemberLocation,  At::ByteSize,
                                  At::BitOffset,  At::BitSize,       At::ConstValue,      At::UpperBound,
                                  At::Artificial, At::Accessibility, At::DeclarationFile, At::DeclarationLine};

// Methods, base classes, static members and a "..." add nothing that is kept; nor do the types declared inside another.
constexpr Tag kUnkeptChildren[] = {Tag::Subprogram, Tag::Inheritance, Tag::Variable, Tag::UnspecifiedParameters};

// What a kind of type is made of, and what to say about anything else in it.
struct TypeKind {
    Tag tag;
    const char* unknownAttribute;
    const char* unknownChild;
    // Empty for kinds that should have no children. Where it is set, `unknownPartAttribute` must
    // be set too, since `readPart` prints with it.
    std::optional<Tag> part = {};
    const char* unknownPartAttribute = nullptr;
};

constexpr TypeKind aggregate(Tag tag) {
    return {tag, "Unknown attribute for struct %02x\n", "Unknown struct tag %02x %s\n", Tag::Member,
            "Unknown member attribute %02x\n"};
}

// The kinds without a part have an `unknownChild` text without placeholders, because `readType`
// prints it with no arguments. The others are given the child's tag and the type's name.
constexpr TypeKind kTypeKinds[] = {
    {Tag::Typedef, "Unknown attribute for typedef %02x\n", "Unexpected children for typedef\n"},
    {Tag::BaseType, "Unknown attribute for base type %02x\n", "Unexpected children for base type\n"},
    {Tag::PointerType, "Unknown pointer type attribute %02x\n", "Unexpected children for pointer type\n"},
    {Tag::ReferenceType, "Unknown ref type attribute %02x\n", "Unexpected children for ref type\n"},
    {Tag::VolatileType, "Unknown volatile attribute for type %02x\n", "Unexpected children for volatile type\n"},
    {Tag::ConstType, "Unknown const attribute for type %02x\n", "Unexpected children for const type\n"},
    aggregate(Tag::StructureType),
    aggregate(Tag::UnionType),
    {Tag::EnumerationType, "Unknown enum attribute %02x\n", "Unknown enum tag %02x\n", Tag::Enumerator,
     "Unknown enum attribute %02x\n"},
    {Tag::SubroutineType, "Unknown subroutine attribute %02x\n", "Unknown subroutine tag %02x\n", Tag::FormalParameter,
     "Unknown sub param attribute %02x\n"},
    {Tag::ArrayType, "Unknown array attribute %02x\n", "Unknown array tag %02x\n", Tag::SubrangeType,
     "Unknown subrange attribute %02x\n"},
};

TypePart readPart(const Entry& entry, const TypeKind& kind) {
    entry.reportUnknown(kPartAttributes, kind.unknownPartAttribute);
    TypePart part;
    entry.get(At::Name, part.name);
    entry.get(At::Type, part.type);
    // An enumerator's value and an array's upper bound share one field. If an entry had both, the
    // bound would win, being read second.
    entry.get(At::ConstValue, part.value);
    entry.get(At::UpperBound, part.value);
    entry.get(At::MemberLocation, part.location);
    return part;
}

Type readType(const Entry& entry, const TypeKind& kind) {
    entry.reportUnknown(kTypeAttributes, kind.unknownAttribute);
    Type type;
    type.kind = entry.tag;
    entry.get(At::Name, type.name);
    entry.get(At::ByteSize, type.size);
    entry.get(At::Type, type.base);

    // One message covers all the children, however many there are.
    if (!kind.part) {
        if (!entry.children.empty())
            printDiagnostic(kind.unknownChild);
        return type;
    }
    for (const Entry& child : entry.children) {
        if (child.tag == kind.part)
            type.parts.push_back(readPart(child, kind));
        else if (!isOneOf(child.tag, kUnkeptChildren) && !isOneOf(child.tag, kTypeTags))
            printDiagnostic(kind.unknownChild, u32(child.tag), std::string(type.name));
    }
    return type;
}

const TypeKind* kindOf(const Entry& entry) {
    const TypeKind* kind = std::ranges::find(kTypeKinds, entry.tag, &TypeKind::tag);
    if (kind != std::end(kTypeKinds))
        return kind;
    printDiagnostic("Unknown type TAG %02x\n", u32(entry.tag));
    return nullptr;
}

}  // namespace

// Works from a list instead of recursing, so a long chain of types does not deepen the stack.
bool readTypes(TypeId first, const EntryForest& forest, std::map<TypeId, Type>& types) {
    for (std::vector<TypeId> wanted{first}; !wanted.empty();) {
        const TypeId id = wanted.back();
        wanted.pop_back();
        // No entry has offset 0, as the first root stands behind 11 bytes of length and header.
        // The second test ends circles: a struct that holds a pointer to itself is already in the
        // map when the pointer asks for it.
        if (id == 0 || types.contains(id))
            continue;

        const Entry* entry = forest.follow(id);
        const TypeKind* kind = entry ? kindOf(*entry) : nullptr;
        // The types read up to here stay in the map.
        if (!kind)
            return false;
        // Stored before its references are followed, or a circle would not end. A base or part
        // without a type adds an id of 0 at most, which the test above drops.
        const Type& type = types[id] = readType(*entry, *kind);
        wanted.push_back(type.base);
        for (const TypePart& part : type.parts)
            wanted.push_back(part.type);
    }
    return true;
}

}  // namespace dwarf
