// The history of the state format: the first version that has each of these.
#pragma once

namespace state_version {

constexpr int First = 1;
constexpr int Cheats = 2;
constexpr int StopFlag = 3;
constexpr int LargeEeprom = 3;
constexpr int IrqDelay = 4;
constexpr int FlashSize = 5;
constexpr int FrameMargins = 6;
constexpr int FlashBank = 7;
constexpr int Clock = 7;
constexpr int DmaWorkingAddresses = 8;  // before, they had changed places with the registers
constexpr int TimerCountdowns = 9;      // before, timers counted their cycles upwards
constexpr int WholeCheatArray = 9;
constexpr int Current = 10;

}  // namespace state_version
