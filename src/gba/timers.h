// The four 16-bit timers. A running timer is a countdown in cycles, so it costs nothing between events.
#pragma once

#include "common/types.h"

#include <array>

constexpr int kTimerCount = 4;

// The bits of TMnCNT.
constexpr u16 kTimerPrescaler = 3;
constexpr u16 kTimerCascade = 1 << 2;  // counts the previous timer's overflows
constexpr u16 kTimerIrq = 1 << 6;
constexpr u16 kTimerEnable = 1 << 7;

// A count takes 1, 64, 256 or 1024 cycles.
inline constexpr std::array<s32, 4> kTimerShifts{0, 6, 8, 10};

inline std::array<bool, kTimerCount> gbaTimerOn{};
inline std::array<s32, kTimerCount> gbaTimerTicks{};  // cycles until the overflow
inline std::array<s32, kTimerCount> gbaTimerReload{};
inline std::array<s32, kTimerCount> gbaTimerShift{};

// One bit for each timer whose control write is waiting.
inline u32 gbaTimerWritePending = 0;

// A control write ends the slice and waits: the time that the slice took belongs to the timer as it was before.
void gbaWriteTimerControl(int timer, u16 value);
void gbaApplyTimers();

void gbaAdvanceTimers(s32 elapsed);

// The cycles until the next overflow, or `limit` when that comes first.
s32 gbaCyclesToTimerEvent(s32 limit);

// TMnD at this very cycle, in the middle of a slice.
u16 gbaReadTimerCounter(int timer);

void gbaResetTimers();
