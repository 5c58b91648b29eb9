// The LCD controller's timing. It is two pairs of machines, the second of each a cycle behind the first. The mode
// machine raises the mode interrupts, and the display machine is what STAT shows and what draws. The line counter steps
// LY, and the compare then checks it against LYC.
#pragma once

#include "gb/registers.h"

namespace dmg {

enum class LcdMode : s32 { Hblank, Vblank, Oam, Transfer };

constexpr int kLinesPerFrame = 154;
constexpr int kLastLine = kLinesPerFrame - 1;
constexpr int kFrameCycles = kLinesPerFrame * 114;  // at single speed

// What can hold the STAT interrupt line high. Only its rising edge is a request.
namespace source {

constexpr u8 Hblank = 1 << 0;
constexpr u8 Vblank = 1 << 1;
constexpr u8 Oam = 1 << 2;
constexpr u8 Lyc = 1 << 3;
constexpr u8 Modes = Hblank | Vblank | Oam;

}  // namespace source

namespace stat {

constexpr u8 Mode = 3;
constexpr u8 Coincidence = 1 << 2;
constexpr int kEnableShift = 3;  // from there on, a bit for each source

}  // namespace stat

// After it is switched off the LCD keeps its picture for about a frame.
enum class LcdOffPhase : s32 { Fading, Blanked, BlankShown };

}  // namespace dmg

inline dmg::LcdMode dmgModeState = dmg::LcdMode::Hblank;
inline s32 dmgModeCountdown = 19;
inline dmg::LcdMode dmgDisplayState = dmg::LcdMode::Hblank;
inline s32 dmgDisplayCountdown = 20;
inline bool dmgModeToggle = false;  // it is the display machine's turn

inline s32 dmgLyCountdown = 0;
inline s32 dmgLycCountdown = 0;
inline bool dmgLineToggle = false;  // it is the compare's turn

inline s32 dmgStatLines = 0;  // the sources that are active

inline bool dmgLcdFrameValid = false;  // the first frame after the LCD is switched on is not drawn
inline bool dmgLineBlank = false;      // lines that end during the present stall come out dark

inline s32 dmgLcdOffGuard = 0;  // cycles for which the LCD cannot be started again
inline s32 dmgLcdOffCountdown = 0;
inline dmg::LcdOffPhase dmgLcdOffPhase = dmg::LcdOffPhase::Fading;

inline bool dmgLcdOn() {
    return dmgRegLcdc & dmg::lcdc::On;
}

inline u8 dmgEnabledStatSources() {
    return dmgRegStat >> dmg::stat::kEnableShift & (dmg::source::Modes | dmg::source::Lyc);
}

// Makes a source active if STAT enables it, with a request unless one of `blockers` was. True when there was one.
bool dmgRaiseStatSource(u8 source, u8 blockers = 0xFF);

void dmgCompareLyc();

int dmgCyclesToLcdEvent();
void dmgStepLcd(int cycles);
