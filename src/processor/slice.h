// The processor runs in slices, each as long as the time to the next hardware event, so that no device costs anything
// in between.
#pragma once

#include "common/types.h"

inline s32 gbaCyclesDone = 0;   // since the devices were last brought up to date
inline s32 gbaNextEventAt = 0;  // where the slice ends

inline bool gbaHalted = false;

// What is left of the time that an emulated BIOS call takes. The processor stands still meanwhile.
inline s32 gbaBiosCallCycles = 0;

// Lets the devices act as soon as the executing instruction is done.
inline void gbaEndSlice() {
    gbaNextEventAt = gbaCyclesDone;
}

// Each executes at least one instruction, and goes on until the slice is over, the state changes or the processor
// stops. False when it met a breakpoint instruction; the processor then stands before that instruction.
bool armRunSlice();
bool thumbRunSlice();

constexpr int kTrapSignal = 5;

inline void ignoreDebuggerSignal(int, int) {}

// Hears of each breakpoint instruction, with the signal number that a debugger expects and the instruction's comment.
inline void (*armDebuggerSignalHook)(int signal, int comment) = ignoreDebuggerSignal;

// While set, this is called before every instruction; it may write memory and add to `gbaCyclesDone`. It is looked at
// once per slice, so a game without a master code pays nothing for it.
inline void (*armInstructionHook)() = nullptr;
