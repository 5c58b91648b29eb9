// The interrupt controller, and the two sleeps that an interrupt ends.
#pragma once

#include "gba/io_registers.h"
#include "processor/slice.h"

// The bits of IE and IF.
namespace irq {

constexpr u16 VBlank = 1 << 0;
constexpr u16 HBlank = 1 << 1;
constexpr u16 VCount = 1 << 2;
constexpr u16 Timer0 = 1 << 3;  // and the three above it
constexpr u16 Serial = 1 << 7;
constexpr u16 Dma0 = 1 << 8;  // likewise
constexpr u16 Keypad = 1 << 12;
constexpr u16 Cartridge = 1 << 13;

}  // namespace irq

// Stop is the deeper sleep, on top of `gbaHalted`: the timers stand still, and only the outside world can end it.
inline bool gbaStopped = false;
inline s32 gbaHaltState = 0;  // -1 while asleep; save states carry it

// A running processor notices an interrupt a few cycles late.
inline bool gbaIrqPending = false;
inline s32 gbaIrqDelayCycles = 0;

inline void gbaRequestInterrupt(u16 sources) {
    gbaStoreIo(io::IF, gbaShadow(io::IF) | sources);
}

// Both end the slice.
void gbaHalt();
void gbaStop();

// Enters the handler, or starts the delay before it, when an enabled interrupt is waiting.
void gbaCheckInterrupts();

void gbaResetInterrupts();
