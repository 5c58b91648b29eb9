// The display's clockwork: 228 lines of 1232 cycles, with their blanks, their interrupts and their DMA.
#pragma once

#include "common/types.h"

constexpr s32 kLineDrawCycles = 1008;
constexpr s32 kHBlankCycles = 224;
constexpr int kVisibleLines = 160;
constexpr int kLinesPerFrame = 228;
constexpr s32 kGbaFrameCycles = (kLineDrawCycles + kHBlankCycles) * kLinesPerFrame;

// The bits of DISPSTAT; its high byte is the line to match.
namespace dispstat {

constexpr u16 InVBlank = 1 << 0;
constexpr u16 InHBlank = 1 << 1;
constexpr u16 LineMatches = 1 << 2;
constexpr u16 VBlankIrq = 1 << 3;
constexpr u16 HBlankIrq = 1 << 4;
constexpr u16 LineMatchIrq = 1 << 5;

}  // namespace dispstat

// Where the BIOS leaves the display when it starts the cartridge.
constexpr u16 kLineAfterBoot = 0x7E;
constexpr s32 kLcdCountdownAfterBoot = 208;

inline s32 gbaLcdCountdown = kLcdCountdownAfterBoot;  // cycles until a horizontal blank begins or ends
inline int gbaFrameSkipCount = 0;                     // frames left undrawn since the last drawn one

// Line starts until the backgrounds that DISPCNT has just enabled appear, plus one.
inline int gbaLayerEnableDelay = 0;

// What the end of a frame asks of the frame loop.
struct FrameEnd {
    s32 cheatCycles = 0;  // time to be spent on top
    bool pause = false;
};

// Takes the step that is due once `gbaLcdCountdown` has run out.
FrameEnd gbaLcdEvent();

// What happens as a line starts: the match with DISPSTAT, and the countdown of newly enabled layers.
void gbaCheckVcount();

void gbaWriteDispcnt(u16 value);
