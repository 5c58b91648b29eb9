// The cheat search: which places of a game's RAM still hold a value that changed as the user said. Each block of
// memory keeps a copy from the last step and one bit per byte that says whether the byte is still a candidate. The
// search knows nothing of either handheld; their dialogs say which memory to search.
#pragma once

#include "common/types.h"

#include <span>
#include <vector>

struct MemorySearchBlock {
    u32 baseAddress;  // of the block's first byte, for showing results
    std::span<u8> live;
    std::vector<u8> candidates;  // bit (offset & 7) of byte (offset >> 3)
    std::vector<u8> saved;

    s32 size() const { return s32(live.size()); }
    bool isCandidate(u32 offset) const { return candidates[offset >> 3] >> (offset & 7) & 1; }
};

struct MemorySearchState {
    std::vector<MemorySearchBlock> blocks;  // none until a search starts

    s32 blockCount() const { return s32(blocks.size()); }
};

inline MemorySearchState memorySearch;

enum class SearchCompare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
constexpr int kSearchCompares = 6;

// Size codes 0, 1 and 2 search bytes, half-words and words; any other code searches bytes.
constexpr u32 searchUnitBytes(int sizeCode) {
    return sizeCode == 1 ? 2 : sizeCode == 2 ? 4 : 1;
}

// A block of `live` memory, whose size is a multiple of 4. It belongs to the search until the search is released.
void memorySearchAddBlock(u32 baseAddress, std::span<u8> live);

// Every byte becomes a candidate again, and the saved copies are taken.
void memorySearchStart(MemorySearchState& search = memorySearch);

// Keeps the units whose value compares true with their saved value, or with `value`. A compare above 5 does nothing.
void memorySearchCompareSaved(int compare, int sizeCode, bool isSigned);
void memorySearchCompareValue(int compare, int sizeCode, bool isSigned, u32 value);

s32 memorySearchCountCandidates(int sizeCode, const MemorySearchState& search = memorySearch);
void memorySearchUpdateSaved();

// Forgets the blocks. Whoever frees or replaces the memory of a block calls this first.
void memorySearchRelease();

// A unit's value, little-endian, zero-extended or, when signed, sign-extended.
u32 memorySearchUnit(std::span<const u8> memory, u32 offset, int sizeCode, bool isSigned);
