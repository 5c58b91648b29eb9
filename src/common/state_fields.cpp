/*
 * Moves lists of variables to and from a stream. Reading only stages the values, and nothing
 * reaches the variables until commit.
 */
#include "common/state_fields.h"

#include <algorithm>

void writeStateFields(const StateFields& fields, ByteWriter& stream) {
    for (const StateField& field : fields) {
        // A flag stored in four bytes is written as its one byte and three zeros.
        const size_t held = !field.address ? 0 : field.isFlag ? sizeof(bool) : field.size;
        stream.bytes({field.address, held});
        stream.zeros(field.size - held);
    }
}

void readStateFields(const StateFields& fields, ByteReader& stream, StagedState& staged) {
    for (const StateField& field : fields) {
        // Reserved bytes are consumed too, so that the next field starts at its place.
        const ByteView stored = stream.bytes(field.size);
        if (field.isFlag)
            staged.set(*reinterpret_cast<bool*>(field.address), std::ranges::any_of(stored, std::identity{}));
        else if (field.address)
            staged.stage(field.address, stored);
    }
}

void StagedState::commit() const {
    // Changes are applied in the order they were staged, so the last one wins.
    for (const Change& change : changes_)
        std::ranges::copy(change.bytes, change.address);
}

void StagedState::overlay(const u8* address, std::span<u8> value) const {
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    for (const Change& change : changes_) {
        const auto changeStart = reinterpret_cast<std::uintptr_t>(change.address);
        const auto first = std::max(start, changeStart);
        // Only the overlap is copied: for a value at 100 to 103 and a change at 102 to 109, the
        // change's first two bytes go to value[2] and value[3].
        const auto end = std::min(start + value.size(), changeStart + change.bytes.size());
        if (first < end)
            std::copy_n(&change.bytes[first - changeStart], end - first, &value[first - start]);
    }
}
