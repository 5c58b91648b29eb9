// The machine's time. Most cycles change nothing but counters, so the devices are left behind until the next event is
// due or the processor looks at them, and then take all the cycles they missed in one step.
#pragma once

#include "common/types.h"

// Colour mode can run the processor twice as fast. The LCD and the serial port then take twice as many of its cycles.
inline bool dmgDoubleSpeed = false;

inline s32 dmgOamPeriod = 20;
inline s32 dmgTransferPeriod = 43;  // at least: sprites and the window lengthen it at the horizontal blank's cost
inline s32 dmgHblankPeriod = 51;
inline s32 dmgLinePeriod = 114;
inline s32 dmgVblankPeriod = 1140;
inline s32 dmgLine153Length = 1;  // LY reads 0 for the rest of the last line
inline s32 dmgSerialPeriod = 128;

// Sets the periods for `dmgDoubleSpeed` and the model.
void dmgSetPeriods();

void dmgSwitchSpeed();

// What was left of the run call's cycles when the devices last caught up. Its running out is an event too.
inline s32 dmgRunBudget = 0;

// The cycles until the next event. The processor counts them down itself.
inline s32 dmgQuietCycles = 0;

void dmgBeginRun(int budget);

// Brings every device's counters up to the present.
void dmgCatchUp();

// The same, before something that may move the next event or raise an interrupt.
void dmgEndQuiet();

void dmgReachEvent(int lastCycles);

inline void dmgPassTime(int cycles) {
    dmgQuietCycles -= cycles;
    if (dmgQuietCycles <= 0)
        dmgReachEvent(cycles);
}

// The longest step, up to `limit`, that a halted or stalled processor may take: at least 1.
int dmgCyclesToNextEvent(int limit);
