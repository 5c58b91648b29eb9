// What a save state holds, section by section. Each list serves both saving and loading.
#pragma once

#include "common/state_fields.h"
#include "gb/timer.h"

namespace dmg::state {

constexpr int kVersion = 11;

// The first version that has each of these.
constexpr int kWithFourPlayers = 3;
constexpr int kWithClockStamp = 4;
constexpr int kWithoutPicture = 5;
constexpr int kWithBorderColours = 6;
constexpr int kWithWideCpuFlags = 7;
constexpr int kWithBorder = 8;
constexpr int kWithMonoColours = 10;
constexpr int kWithFineTiming = 11;  // and the boot ROM, more mappers, and the size of the cartridge's RAM

// Values that a state holds but the machine has no variable for.
struct Extras {
    s32 divPeriod = dmgDivPeriod;
    std::array<s32, 4> timerPeriods = dmgTimerPeriods;
    s32 unusedPeriod = 52920;
    s32 unusedCounter = 52920;
    s32 transferExtension = 0;

    // Where each page of ROM, and the RAM area, point; negative for one that is not in the cartridge. Some mappers'
    // banks depend on the order in which their registers were written.
    std::array<s32, 8> romOffsets{};
    s32 ramOffset = 0;
};

StateFields counterFields(Extras& extras);
StateFields registerFields();
StateFields shadeAndFlagFields(int version);
StateFields sgbFields(int version);
StateFields mapperFields(int version);
StateFields memoryFields(int version);
StateFields colourMemoryFields();
StateFields fineTimingFields(Extras& extras);

// A tagged block behind the last of these, with the rest of what it takes to go on exactly. It may be missing.
constexpr std::string_view kExtensionTag = "TMBX";
StateFields extensionFields(Extras& extras);

// Another, with the sound chip as it was, so that notes go on. Without it the chip is told the registers again.
constexpr std::string_view kSoundChipTag = "TMBS";

}  // namespace dmg::state
