// The 8-bit processor. Its time is counted in machine cycles of four clock periods.
#pragma once

#include "common/types.h"

inline u16 dmgRegPC = 0;
inline u16 dmgRegSP = 0;
inline u16 dmgRegAF = 0;
inline u16 dmgRegBC = 0;
inline u16 dmgRegDE = 0;
inline u16 dmgRegHL = 0;

// The bits of F. Its low four are always 0.
namespace dmg::flag {

constexpr u8 Z = 0x80;
constexpr u8 N = 0x40;
constexpr u8 H = 0x20;
constexpr u8 C = 0x10;
constexpr u8 All = Z | N | H | C;

}  // namespace dmg::flag

// The bits of `dmgCpuFlags`.
namespace dmg::cpu {

constexpr u16 Ime = 0x01;
constexpr u16 RepeatFetch = 0x02;  // the next opcode fetch does not advance PC
constexpr u16 Disabling = 0x08;    // DI ran in this instruction
constexpr u16 EnableDelay = 0x30;  // cycles until EI takes effect
constexpr u16 EnableDelayUnit = 0x10;
constexpr u16 Enabling = 0x40;  // EI ran, and the instruction after it has not finished
constexpr u16 Halted = 0x80;

}  // namespace dmg::cpu

inline u16 dmgCpuFlags = 0;

// Cycles for which the processor is kept off the bus: by an interrupt entry, a DMA or a speed switch.
inline s32 dmgPendingCycles = 0;

// The LCD's requests that are early enough in their cycle to displace the instruction being fetched, as bits of IF.
inline u8 dmgIrqRaisedNow = 0;

// The colour models deliver some STAT requests one step late.
inline bool dmgIrqHoldOff = false;

inline bool dmgHalted() {
    return dmgCpuFlags & dmg::cpu::Halted;
}

// Runs whole instructions until the budget is used up, and so at least one. Does nothing without `emulationActive`.
void dmgRunCycles(int budget);
