/*
 * Narrows down memory addresses by repeated comparison. Each block pairs live memory with a saved
 * copy and a bit map of candidates, one bit per byte. A search starts by setting every bit and
 * copying the memory; each comparison then only clears bits, so successive tests combine. The
 * saved copy changes only on a start or an explicit update, not after a comparison.
 */
#include "common/memory_search.h"

#include <algorithm>

namespace {

template <class T> bool compare(int compare, T live, T other) {
    switch (SearchCompare(compare)) {
    case SearchCompare::Equal: return live == other;
    case SearchCompare::NotEqual: return live != other;
    case SearchCompare::Less: return live < other;
    case SearchCompare::LessOrEqual: return live <= other;
    case SearchCompare::Greater: return live > other;
    case SearchCompare::GreaterOrEqual: return live >= other;
    }
    return false;
}

// Drops every unit that fails the test against `other`, the saved copy's unit or a fixed value.
template <class Other> void narrow(int compareNumber, int sizeCode, bool isSigned, Other other) {
    if (compareNumber < 0 || compareNumber >= kSearchCompares)
        return;
    // Units are visited at multiples of their own size from the start of the block; a tail shorter
    // than a unit is skipped.
    const u32 unit = searchUnitBytes(sizeCode);
    for (MemorySearchBlock& block : memorySearch.blocks) {
        for (u32 offset = 0; offset + unit <= block.live.size(); offset += unit) {
            if (!block.isCandidate(offset))
                continue;
            const u32 live = memorySearchUnit(block.live, offset, sizeCode, isSigned);
            const u32 against = other(block, offset);
            // Both sides are widened to 32 bits, so one signed and one unsigned comparison serve
            // every size.
            const bool kept =
                isSigned ? compare(compareNumber, s32(live), s32(against)) : compare(compareNumber, live, against);
            // Clears the bit of every byte in the unit: a failed 16-bit unit at offset 6 clears
            // bits 6 and 7 of the first map byte.
            if (!kept)
                for (u32 byte = offset; byte < offset + unit; ++byte)
                    block.candidates[byte >> 3] &= ~(1 << (byte & 7));
        }
    }
}

}  // namespace

u32 memorySearchUnit(std::span<const u8> memory, u32 offset, int sizeCode, bool isSigned) {
    const u32 unit = searchUnitBytes(sizeCode);
    u32 value = 0;
    for (u32 byte = 0; byte < unit; ++byte)
        value |= u32{memory[offset + byte]} << 8 * byte;
    // Sign extension makes a byte 0xFF into 0xFFFFFFFF, which compares as -1; four-byte units need
    // none.
    if (isSigned && unit == 1)
        return u32(s32(s8(value)));
    if (isSigned && unit == 2)
        return u32(s32(s16(value)));
    return value;
}

// The block refers to `live` without copying it, so that memory must outlive the search. The map
// starts empty, and its size rounds down, so the length must be a multiple of 8.
void memorySearchAddBlock(u32 baseAddress, std::span<u8> live) {
    memorySearch.blocks.push_back({baseAddress, live, std::vector<u8>(live.size() / 8), std::vector<u8>(live.size())});
}

void memorySearchStart(MemorySearchState& search) {
    for (MemorySearchBlock& block : search.blocks) {
        std::ranges::fill(block.candidates, 0xFF);
        std::ranges::copy(block.live, block.saved.begin());
    }
}

void memorySearchCompareSaved(int compare, int sizeCode, bool isSigned) {
    narrow(compare, sizeCode, isSigned, [&](const MemorySearchBlock& block, u32 offset) {
        return memorySearchUnit(block.saved, offset, sizeCode, isSigned);
    });
}

// `value` is used as given: a signed byte search for -1 needs 0xFFFFFFFF, since 0xFF would compare
// as 255.
void memorySearchCompareValue(int compare, int sizeCode, bool isSigned, u32 value) {
    narrow(compare, sizeCode, isSigned, [value](const MemorySearchBlock&, u32) { return value; });
}

s32 memorySearchCountCandidates(int sizeCode, const MemorySearchState& search) {
    const u32 unit = searchUnitBytes(sizeCode);
    s32 count = 0;
    for (const MemorySearchBlock& block : search.blocks)
        for (u32 offset = 0; offset + unit <= block.live.size(); offset += unit)
            count += block.isCandidate(offset);
    return count;
}

void memorySearchUpdateSaved() {
    for (MemorySearchBlock& block : memorySearch.blocks)
        std::ranges::copy(block.live, block.saved.begin());
}

void memorySearchRelease() {
    memorySearch.blocks.clear();
}
