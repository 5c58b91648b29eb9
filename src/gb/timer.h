// The divider and the timer. The timer has no counter of its own: it ticks when one bit of a free-running counter
// falls, so anything that clears that counter or selects another bit can make it tick out of turn.
#pragma once

#include "common/types.h"

#include <array>

constexpr s32 dmgDivPeriod = 64;
constexpr std::array<s32, 4> dmgTimerPeriods{256, 4, 16, 64};

inline s32 dmgDivCountdown = dmgDivPeriod;
inline u8 dmgSystemCounter = 0;  // counts machine cycles down

inline bool dmgTimerOn = false;
inline s32 dmgTimerIndex = 0;  // into `dmgTimerPeriods`
inline s32 dmgTimerPeriod = dmgTimerPeriods[0];
inline s32 dmgTimerCountdown = dmgTimerPeriods[0];  // to the next tick, as of the last step that the timer ran

// What the last write to TAC did.
inline bool dmgTacFreqChanged = false;
inline bool dmgTacEnableToggled = false;

int dmgCyclesToTimerTick();
int dmgCyclesToTimerOverflow();

void dmgStepTimer(int cycles);

void dmgWriteDiv();
void dmgWriteTac(u8 value);
