/*
 * Lists, for each section of a state, the variables it consists of, in stored order and with their
 * stored sizes. The lists hold addresses and no values, so an `Extras` passed in has to outlive
 * its list. Where a version is asked for, fields that it lacks shrink to nothing or to their older
 * length, which keeps everything behind them in place. Order and sizes are the format itself: a
 * change here without a version test makes existing states unreadable.
 */
#include "gb/save/state_layout.h"

#include "gb/cpu/processor.h"
#include "gb/dma.h"
#include "gb/joypad.h"
#include "gb/mappers/cheat_cartridges.h"
#include "gb/mappers/huc1.h"
#include "gb/mappers/huc3.h"
#include "gb/mappers/mbc1.h"
#include "gb/mappers/mbc2.h"
#include "gb/mappers/mbc3.h"
#include "gb/mappers/mbc5.h"
#include "gb/mappers/mbc7.h"
#include "gb/mappers/mmm01.h"
#include "gb/mappers/tama5.h"
#include "gb/model.h"
#include "gb/serial.h"
#include "gb/sgb/border.h"
#include "gb/sgb/receiver.h"
#include "gb/sgb/sgb.h"
#include "gb/video/lcd.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"
#include "gb/video/window.h"

namespace dmg::state {

namespace {

// The flag takes four bytes in the stream, though the variable is a bool.
StateField wide(bool& flag) {
    return {flag, sizeof(s32)};
}

StateField firstBytes(StateField field, size_t size) {
    return {field.address, size};
}

// A field that older versions lack, or hold only the start of.
StateField since(bool present, StateField field, size_t olderSize = 0) {
    // With an older size of 0 the field takes no bytes, so the next one starts where this one
    // would have.
    return present ? field : firstBytes(field, olderSize);
}

}  // namespace

// clang-format off
StateFields counterFields(Extras& extras) {
    // The periods from `extras` only hold their places: a load reads them but goes on with the
    // machine's own. Of `dmgCpuFlags` there is room for one byte here.
    return {
        dmgRegPC, dmgRegSP, dmgRegAF, dmgRegBC, dmgRegDE, dmgRegHL, firstBytes(dmgCpuFlags, 1),
        dmgHblankPeriod, dmgVblankPeriod, dmgOamPeriod, dmgTransferPeriod, extras.divPeriod, dmgLinePeriod,
        extras.timerPeriods, dmgSerialPeriod, extras.unusedPeriod,
        dmgDivCountdown, dmgModeState, dmgModeCountdown, dmgLyCountdown, dmgTimerCountdown, dmgTimerPeriod,
        dmgSerialCountdown, dmgSerialBits, dmgStatLines, wide(dmgIrqHoldOff), extras.unusedCounter,
        wide(dmgTimerOn), dmgTimerIndex, wide(dmgSerialActive), dmgWindowLine,
        wide(dmgColourMode), dmgVramBank, dmgWramBank,
        dmgHdmaSource, dmgHdmaDest, dmgHdmaLength, wide(dmgHdmaActive), wide(dmgDoubleSpeed), wide(dmgSgbMode),
    };
}

StateFields registerFields() {
    return {
        dmgRegDiv, dmgRegTima, dmgRegTma, dmgRegTac, dmgRegIf,
        dmgRegLcdc, dmgRegStat, dmgRegScy, dmgRegScx, dmgRegLy, dmgRegLyc, dmgRegDma, dmgRegWy, dmgRegWx,
        dmgRegVbk, dmgRegHdma1, dmgRegHdma2, dmgRegHdma3, dmgRegHdma4, dmgRegHdma5, dmgRegSvbk, dmgRegIe,
    };
}

// From version 7 on the CPU flags follow again at full width and replace the byte from
// `counterFields`. In older states that byte stands.
StateFields shadeAndFlagFields(int version) {
    return {dmgBgShades, dmgObj0Shades, dmgObj1Shades, since(version >= kWithWideCpuFlags, dmgCpuFlags)};
}

// The optional fields sit in the middle, so each needs its own test: a version 5 state has the
// four-player flag but no border, and its packets follow at once.
StateFields sgbFields(int version) {
    return {
        dmgSgbMask, dmgSgbReceiveState, dmgSgbBitValue, dmgSgbBitCount, dmgSgbByteIndex, dmgSgbPacketIndex,
        wide(dmgSgbMultiplayer), dmgSgbPadId, dmgSgbPulseFlags,
        StateField(dmgSgbFourPlayers, version >= kWithFourPlayers ? sizeof(s32) : 0),
        since(version >= kWithBorder, dmgSgbBorderMap), since(version >= kWithBorder, dmgSgbBorderTiles),
        dmgSgbPackets, dmgSgbSystemPalettes, dmgSgbAttributeMap, dmgSgbAttributeFiles,
    };
}

// The mappers are stored whichever one the cartridge uses, except for `dmgTama5Ram`. That makes
// the length depend on the open cartridge, which is why the loader compares titles before it reads
// this far.
StateFields mapperFields(int version) {
    const bool newest = version >= kWithFineTiming;
    return {
        since(newest, dmgMbc1, sizeof(ModalRegisters)),
        dmgMbc2,
        dmgMbc3, since(version >= kWithClockStamp, dmgMbc3Clock, 2 * sizeof(DmgMbc3Clock::Registers)),
        dmgMbc5,
        dmgHuc1,
        dmgHuc3,
        since(newest, dmgTama5), since(newest, dmgTama5Clock),
        since(newest && dmgMapper == DmgMapper::Tama5, dmgTama5Ram),
        since(newest, dmgMmm01),
    };
}

// The palette's form changed twice: version 5 has its first half and then all of it, versions 6 to
// 10 have all of it twice, and version 11 has it once. The last field runs to the end of
// `dmgMemory`.
StateFields memoryFields(int version) {
    // 114,688 bytes that belong to no variable and are only passed over.
    constexpr size_t kOldPictureSize = 256 * 224 * 2;
    return {
        StateField::reserved(version < kWithoutPicture ? kOldPictureSize : 0),
        since(version >= kWithBorderColours, dmgPalette, sizeof dmgPalette / 2),
        since(version < kWithFineTiming, dmgPalette),  // once more, and this one counts
        StateField(&dmgMemory[kVram], dmgMemory.size() - kVram),
    };
}

StateFields colourMemoryFields() {
    return {dmgVram, dmgWram};
}

// `dmgWindowLine` is in `counterFields` as well. Both places take up bytes, so neither can go
// without a new version.
StateFields fineTimingFields(Extras& extras) {
    return {
        dmgDisplayState, dmgDisplayCountdown, dmgLycCountdown, extras.transferExtension,
        wide(dmgTacFreqChanged), wide(dmgTacEnableToggled), dmgHardware, wide(dmgLineBlank),
        dmgWindowYLatch, dmgWindowLine, dmgWindowStartY, wide(dmgLcdFrameValid),
    };
}

// A block that ends before the last of these counts as damaged, so a longer list would turn away
// states already written.
StateFields extensionFields(Extras& extras) {
    return {
        dmgMbc7, dmgGameSharkBank, extras.romOffsets, extras.ramOffset,
        dmgModeToggle, dmgLineToggle, dmgSystemCounter, dmgIrqRaisedNow,
        dmgLcdOffGuard, dmgLcdOffCountdown, dmgLcdOffPhase,
        dmgLineScy, dmgLineScx, dmgLineBgp, dmgLineObp0, dmgLineObp1, dmgLineSpriteTicks,
        dmgSgbTimeout, dmgSgbTransferFlags, dmgPadState,
    };
}
// clang-format on

}  // namespace dmg::state
