// The byte-wide save memory at 0x0E000000: battery-backed SRAM, or a Flash chip of one or two 64 KB banks that takes
// its orders as sequences of writes. A cartridge has one or the other, so both share one memory.
#pragma once

#include "common/state_fields.h"
#include "common/types.h"

#include <array>

constexpr int kFlashBankBytes = 0x10000;
constexpr int kSramBytes = kFlashBankBytes;
constexpr int kSmallFlashBytes = kFlashBankBytes;
constexpr int kLargeFlashBytes = 2 * kFlashBankBytes;

constexpr u32 kFlashCommandOffset = 0x5555;

// Games know their chip, and so its size, by these.
struct FlashId {
    u8 maker;
    u8 chip;
};
constexpr FlashId kSmallFlashId{0x32, 0x1B};
constexpr FlashId kLargeFlashId{0x62, 0x13};

// How far a command sequence has come. The numbers are stored in states.
enum class FlashState : s32 {
    Ready = 0,
    Unlocking = 1,
    Unlocked = 2,
    Identifying = 3,
    EraseArmed = 4,
    EraseUnlocking = 5,
    EraseUnlocked = 6,
    Programming = 8,
    SelectingBank = 9,
};

// What a read answers.
enum class FlashReadState : s32 { Memory = 0, Identity = 3, EraseFinished = 7 };

inline std::array<u8, kLargeFlashBytes> gbaFlashMemory{};
inline int gbaFlashSize = kSmallFlashBytes;  // change it through `gbaFlashSelectSize`, which keeps the ids in step
inline u8 gbaFlashMakerId = kSmallFlashId.maker;
inline u8 gbaFlashChipId = kSmallFlashId.chip;
inline FlashState gbaFlashState = FlashState::Ready;
inline FlashReadState gbaFlashReadState = FlashReadState::Memory;
inline s32 gbaFlashBank = 0;

// Any size but 64 KB means 128 KB. A chip that grows starts with its first bank in both.
void gbaFlashSelectSize(int size);

// The same for a memory that was loaded whole, and must stay as it is.
void gbaFlashAdoptSize(int size);

void gbaFlashReset();

u8 gbaFlashByteRead(u32 address);  // serves SRAM too
void gbaFlashCommandWrite(u32 address, u8 value);
void gbaSramByteWrite(u32 address, u8 value);

void gbaFlashSaveState(ByteWriter& stream);
void gbaFlashLoadState(ByteReader& stream, int version, StagedState& staged);  // fails the reader on a wild record
