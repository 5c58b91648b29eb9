// The ARM7TDMI as a program sees it: its registers with their banks, its status, and its two-word fetch pipeline.
#pragma once

#include "common/types.h"

#include <array>

namespace arm {

// Places in `armRegisterFile`. Save states store the file whole, so the order is fixed.
constexpr u32 SP = 13;
constexpr u32 LR = 14;
constexpr u32 PC = 15;    // two instructions ahead of the executing one; between instructions, one ahead of the next
constexpr u32 CPSR = 16;  // valid only after `gbaPackCpsr`
constexpr u32 SPSR = 17;

// Each bank is the R13, R14 and SPSR of a mode that is not the current one. The user bank has no SPSR.
constexpr u32 IrqBank = 18;
constexpr u32 UserBank = 26;
constexpr u32 SupervisorBank = 28;
constexpr u32 AbortBank = 31;
constexpr u32 UndefinedBank = 34;
constexpr u32 OtherHighRegisters = 37;  // R8 to R12: FIQ's own, or everybody else's while in FIQ mode
constexpr u32 FiqBank = 42;

constexpr u32 UserMode = 0x10;
constexpr u32 FiqMode = 0x11;
constexpr u32 IrqMode = 0x12;
constexpr u32 SupervisorMode = 0x13;
constexpr u32 AbortMode = 0x17;
constexpr u32 UndefinedMode = 0x1B;
constexpr u32 SystemMode = 0x1F;

// The bits of a status register.
constexpr u32 ModeBits = 0x1F;
constexpr u32 ThumbBit = 1 << 5;
constexpr u32 FiqDisabledBit = 1 << 6;
constexpr u32 IrqDisabledBit = 1 << 7;
constexpr u32 OverflowBit = 1 << 28;
constexpr u32 CarryBit = 1 << 29;
constexpr u32 ZeroBit = 1 << 30;
constexpr u32 NegativeBit = 1u << 31;

}  // namespace arm

inline std::array<u32, 45> armRegisterFile{};

// While code runs, the status lives here, unpacked, where an instruction sets a flag with one store.
inline bool armFlagN = false;
inline bool armFlagZ = false;
inline bool armFlagC = false;
inline bool armFlagV = false;
inline bool armIsArmState = true;
inline bool armIrqAllowed = true;
inline u32 armCurrentMode = arm::SystemMode;

// The instruction after the executing one; between instructions, the one about to execute.
inline u32 armNextInsnAddr = 0;

// Between instructions: the opcodes at `armNextInsnAddr` and at R15. A store to either address comes too late.
inline std::array<u32, 2> armPrefetchWords{};

// Continues at R15, aligned for the current state, and returns that address. Whoever writes R15 calls this.
u32 armRefillPipeline();

// Fetches both words afresh from `armNextInsnAddr`, and leaves the registers alone.
void armReloadPipeline();
