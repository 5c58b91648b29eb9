// The real-time clock of some cartridges: a serial chip on three general-purpose pins, whose registers lie over three
// halfwords of the ROM. It always tells the host's local time.
#pragma once

#include "common/state_fields.h"
#include "common/types.h"

#include <array>

constexpr u32 kClockDataAddress = 0x080000C4;
constexpr u32 kClockDirectionAddress = 0x080000C6;
constexpr u32 kClockControlAddress = 0x080000C8;

constexpr bool isClockPort(u32 address) {
    return address == kClockDataAddress || address == kClockDirectionAddress || address == kClockControlAddress;
}

enum class ClockPhase : s32 { Idle, Command, Sending, Receiving };

// States hold this record as it is.
struct ClockState {
    u8 pins;
    u8 direction;
    u8 control;
    u8 command;
    s32 dataLength;
    s32 bitCount;
    ClockPhase phase;
    std::array<u8, 32> data;
};
static_assert(sizeof(ClockState) == 48);

inline bool gbaClockEnabled = false;
inline ClockState gbaClockState{};

void gbaResetClock();

u16 gbaClockPortRead(u32 address);               // the ROM shows through while the clock is off
bool gbaClockPortWrite(u16 value, u32 address);  // false while the clock is off

// The last two decimal digits of a byte.
constexpr u8 gbaToBcd(int value) {
    const int digits = (value & 0xFF) % 100;
    return static_cast<u8>(digits / 10 << 4 | digits % 10);
}

void gbaClockSaveState(ByteWriter& stream);
void gbaClockLoadState(ByteReader& stream, StagedState& staged);  // fails the reader on a wild record
