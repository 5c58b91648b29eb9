// Loads and stores of one register or of a list, as both states make them.
#pragma once

#include "processor/bus.h"
#include "processor/instruction.h"
#include "processor/status.h"

#include <bit>
#include <type_traits>

template <class Work> [[gnu::noinline]] Cost outOfLine(Work work) {
    return work();
}

// Does `work` either way, but in two copies: the one for plain memory calls nothing, and so needs no stack frame.
template <class Work> Cost fasterWhen(bool isPlain, Work work) {
    if (isPlain) [[likely]]
        return work();
    return outOfLine(work);
}

// `T` is what lies in memory: u8, s8, u16, s16 or u32.
template <class T> u32 loadExtended(u32 address) {
    const u32 value = gbaRead<std::make_unsigned_t<T>>(address);
    if constexpr (std::is_unsigned_v<T>)
        return value;
    // A signed halfword from an odd address is the signed byte there.
    return sizeof(T) == 1 || bit(address, 0) ? signExtended(value, 8) : signExtended(value, 16);
}

// The waits of a single transfer: the fetch that follows it, then the access itself.
template <class State, class T> s32 transferWaits(u32 address) {
    const WaitTable& waits = sizeof(T) == 4 ? gbaWaitNonSeq32 : gbaWaitNonSeq16;
    if (gbaPrefetchCounter == 0)
        return State::kNonSeqWaits[waitRegionOf(armNextInsnAddr)] + dataWait(waits, address);
    const s32 fetch = State::nonSeqWait(armNextInsnAddr);
    return fetch + dataWait(waits, address);
}

constexpr s32 kLoadCycles = 3;
constexpr s32 kStoreCycles = 2;

// The host may have no instruction for this.
inline constexpr auto armBitCountTable = [] {
    std::array<u8, 256> counts{};
    for (u32 value = 0; value < counts.size(); ++value)
        counts[value] = std::popcount(value);
    return counts;
}();

// How a block transfer treats its base register. Whichever way that moves, the lowest register of the list goes to the
// lowest address.
struct BlockMode {
    bool before;  // the base is stepped before each word, not after it
    bool up;
    bool writeBack;
    bool userBank;  // User mode's registers take the place of the current ones
};

// A block's words are reached by pointer where they lie together in RAM, and by address anywhere else.
inline u32 readWord(const u8* word) {
    return loadLe<u32>(word);
}

inline u32 readWord(u32 address) {
    return gbaReadWord(address);
}

inline void writeWord(u8* word, u32 value) {
    storeLe<u32>(word, value);
}

inline void writeWord(u32 address, u32 value) {
    gbaWriteWord(address, value);
}

template <BlockMode Mode> class Block {
public:
    Block(u32 base, u32 list) : list_(list), count_(armBitCountTable[list & 0xFF] + armBitCountTable[list >> 8]) {
        newBase_ = Mode.up ? base + 4 * count_ : base - 4 * count_;
        first_ = alignedFor<u32>((Mode.up ? base : newBase_) + (Mode.before == Mode.up ? 4 : 0));
    }

    u32 newBase() const { return newBase_; }

    static u32& listed(u32 number) {
        if (Mode.userBank && number >= 8 && number < arm::SP && armCurrentMode == arm::FiqMode)
            return reg(arm::OtherHighRegisters + number - 8);
        if (Mode.userBank && (number == arm::SP || number == arm::LR) && armModeHasSpsr())
            return reg(arm::UserBank + number - arm::SP);
        return reg(number);
    }

    // Calls `move(number, word)` for each register of the list, and returns the cycles of all the accesses.
    template <class Move> s32 transfer(Move move) const {
        beginDataAccess();
        const PageEntry& page = gbaPageTable[pageOf(first_)];
        const bool togetherInRam = gbaIsPlainWrite<u32>(first_) && (first_ & page.mask) + 4 * count_ <= page.mask;
        if (!togetherInRam || count_ == 0) [[unlikely]]
            return transferWordByWord(*this, move);

        u8* word = page.at(first_);
        for (u32 left = list_; left != 0; left &= left - 1, word += 4)
            move(std::countr_zero(left), word);
        return count_ + gbaRamBurstWait(first_, count_);
    }

private:
    template <class Move> [[gnu::noinline]] static s32 transferWordByWord(Block block, Move move) {
        s32 cycles = 0;
        for (u32 left = block.list_, address = block.first_; left != 0; left &= left - 1, address += 4) {
            move(std::countr_zero(left), address);
            cycles += 1 + (left == block.list_ ? gbaDataWaitNonSeq32(address) : gbaDataWaitSeq32(address));
        }
        return cycles;
    }

    u32 list_;
    u32 count_;
    u32 first_;
    u32 newBase_;
};

// The base is written back after the first store, so only as the lowest register is it stored unchanged.
template <class State, BlockMode Mode> Cost storeMultiple(u32 base, u32 list) {
    const Block<Mode> block(reg(base), list);
    const s32 cycles = block.transfer([base, newBase = block.newBase()](u32 number, auto word) {
        writeWord(word, Block<Mode>::listed(number) + (State::kIsArm && number == arm::PC ? 4 : 0));
        if (Mode.writeBack)
            reg(base) = newBase;
    });
    return cycles + 1 + State::nonSeqWait(armNextInsnAddr);
}

// Returns the cycles of the accesses alone. A base that is loaded keeps the loaded value.
template <BlockMode Mode> s32 loadRegisters(u32 base, u32 list) {
    const Block<Mode> block(reg(base), list);
    const s32 cycles = block.transfer([](u32 number, auto word) { Block<Mode>::listed(number) = readWord(word); });
    if (Mode.writeBack && !bit(list, base))
        reg(base) = block.newBase();
    return cycles;
}

// For a list without R15.
template <class State, BlockMode Mode> Cost loadMultiple(u32 base, u32 list) {
    const s32 cycles = loadRegisters<Mode>(base, list);
    return cycles + 2 + State::nonSeqWait(armNextInsnAddr);
}
