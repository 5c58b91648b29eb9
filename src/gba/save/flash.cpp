/*
 * Plays the flash chip as a state machine that takes one step for each byte written.
 * `gbaFlashState` says what the next write means: two unlock writes lead to a command, and some
 * commands wait for more. `gbaFlashReadState` separately says what a read returns: memory, the
 * chip's identity or the end of an erase. SRAM shares the same array, but its writes go straight
 * in without commands.
 */
#include "gba/save/flash.h"

#include "common/run_settings.h"
#include "gba/state/state_versions.h"

#include <algorithm>

namespace {

// Works as a mask because a bank's size is a power of two; it also strips the region from a full
// address.
constexpr u32 kOffsetMask = kFlashBankBytes - 1;
constexpr u32 kSectorBytes = 0x1000;

// Every command opens with the same two writes, which no stray store is likely to make.
struct BusWrite {
    u32 offset;
    u8 value;

    bool operator==(const BusWrite&) const = default;
};
constexpr BusWrite kFirstUnlock{kFlashCommandOffset, 0xAA};
constexpr BusWrite kSecondUnlock{0x2AAA, 0x55};

enum Command : u8 {
    kEraseChip = 0x10,
    kEraseSector = 0x30,
    kArmErase = 0x80,
    kIdentify = 0x90,
    kProgram = 0xA0,
    kSelectBank = 0xB0,
};

std::span<u8> currentBank() {
    return std::span(gbaFlashMemory).subspan(gbaFlashBank * kFlashBankBytes, kFlashBankBytes);
}

void endCommand() {
    gbaFlashState = FlashState::Ready;
    gbaFlashReadState = FlashReadState::Memory;
}

// A wrong write in the middle of a sequence drops the whole sequence and turns reads back to
// memory, so the game has to begin again with the first unlock.
void advanceOrEnd(bool expected, FlashState next) {
    if (expected)
        gbaFlashState = next;
    else
        endCommand();
}

void startCommand(BusWrite write) {
    if (write.offset != kFlashCommandOffset)
        return endCommand();
    switch (write.value) {
    case kIdentify:
        gbaFlashState = FlashState::Identifying;
        gbaFlashReadState = FlashReadState::Identity;
        break;
    case kArmErase: gbaFlashState = FlashState::EraseArmed; break;
    case kProgram: gbaFlashState = FlashState::Programming; break;
    // The small chip has a single bank, so for it this command ends at once.
    case kSelectBank: advanceOrEnd(gbaFlashSize == kLargeFlashBytes, FlashState::SelectingBank); break;
    default: endCommand();
    }
}

// Erased bytes are zero. The game polls for 0xFF to see the erase end, and gets that from the next read.
void erase(std::span<u8> bytes) {
    std::ranges::fill(bytes, 0);
    gbaFlashReadState = FlashReadState::EraseFinished;
    noteBatteryWrite();
}

void startErase(BusWrite write) {
    switch (write.value) {
    // The offset is rounded down to its sector: 0x5123 erases 0x5000 to 0x5FFF of the current
    // bank. A chip erase ignores the bank and covers the full size.
    case kEraseSector: return erase(currentBank().subspan(write.offset & ~(kSectorBytes - 1), kSectorBytes));
    case kEraseChip: return erase(std::span(gbaFlashMemory).first(gbaFlashSize));
    default: endCommand();
    }
}

// Saving and loading share this list, so its order is the layout of the state. Older versions lack
// the size or the bank, and those from before the size hold only the small chip's memory.
StateFields stateFields(int version) {
    StateFields fields{gbaFlashState, gbaFlashReadState};
    if (version >= state_version::FlashSize)
        fields.push_back(gbaFlashSize);
    if (version >= state_version::FlashBank)
        fields.push_back(gbaFlashBank);
    fields.emplace_back(gbaFlashMemory.data(),
                        version >= state_version::FlashSize ? kLargeFlashBytes : kSmallFlashBytes);
    return fields;
}

}  // namespace

void gbaFlashSelectSize(int size) {
    // When the chip grows, the second bank starts as a copy of the first. This must look at the
    // old size, so it comes before the adoption. A battery file goes to `gbaFlashAdoptSize`
    // directly, since the copy would overwrite the second bank it has just filled.
    if (size != kSmallFlashBytes && gbaFlashSize == kSmallFlashBytes)
        std::copy_n(gbaFlashMemory.begin(), kFlashBankBytes, gbaFlashMemory.begin() + kFlashBankBytes);
    gbaFlashAdoptSize(size);
}

void gbaFlashAdoptSize(int size) {
    const bool small = size == kSmallFlashBytes;
    gbaFlashSize = small ? kSmallFlashBytes : kLargeFlashBytes;
    gbaFlashMakerId = small ? kSmallFlashId.maker : kLargeFlashId.maker;
    gbaFlashChipId = small ? kSmallFlashId.chip : kLargeFlashId.chip;
}

void gbaFlashReset() {
    endCommand();
    gbaFlashBank = 0;
}

u8 gbaFlashByteRead(u32 address) {
    const u32 offset = address & kOffsetMask;
    switch (gbaFlashReadState) {
    case FlashReadState::Memory: return currentBank()[offset];
    case FlashReadState::Identity: return offset == 0 ? gbaFlashMakerId : offset == 1 ? gbaFlashChipId : 0;
    // This read changes state: it returns 0xFF once and ends the command, so the next read sees
    // memory again.
    case FlashReadState::EraseFinished: endCommand(); return 0xFF;
    }
    return 0;
}

void gbaFlashCommandWrite(u32 address, u8 value) {
    using enum FlashState;
    const BusWrite write{address & kOffsetMask, value};
    switch (gbaFlashState) {
    case Ready: gbaFlashState = write == kFirstUnlock ? Unlocking : Ready; break;
    case Unlocking: gbaFlashState = write == kSecondUnlock ? Unlocked : Ready; break;
    case Unlocked: startCommand(write); break;
    // The identity stays readable while the next sequence is being unlocked; a write other than
    // the first unlock ends it at once.
    case Identifying: advanceOrEnd(write == kFirstUnlock, Unlocking); break;
    case EraseArmed: advanceOrEnd(write == kFirstUnlock, EraseUnlocking); break;
    case EraseUnlocking: advanceOrEnd(write == kSecondUnlock, EraseUnlocked); break;
    case EraseUnlocked: startErase(write); break;
    // One unlocked command programs one byte, so every byte takes four writes: two unlocks, the
    // command and the data.
    case Programming:
        currentBank()[write.offset] = value;
        noteBatteryWrite();
        endCommand();
        break;
    case SelectingBank:
        if (write.offset == 0)
            gbaFlashBank = value & 1;
        endCommand();
        break;
    }
}

void gbaSramByteWrite(u32 address, u8 value) {
    gbaFlashMemory[address & kOffsetMask] = value;
    noteBatteryWrite();
}

void gbaFlashSaveState(ByteWriter& stream) {
    writeStateFields(stateFields(state_version::Current), stream);
}

void gbaFlashLoadState(ByteReader& stream, int version, StagedState& staged) {
    // A state without a bank means bank 0. This is staged before the fields are read, so that a
    // bank in the state replaces it.
    staged.set(gbaFlashBank, 0);
    readStateFields(stateFields(version), stream, staged);

    const int size = staged.get(gbaFlashSize);
    const s32 bank = staged.get(gbaFlashBank);
    if ((size != kSmallFlashBytes && size != kLargeFlashBytes) || (bank != 0 && bank != 1))
        stream.fail();
}
