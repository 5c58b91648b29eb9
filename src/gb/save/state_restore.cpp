/*
 * Makes the values of a loaded state fit to run with. They are first forced into range, since
 * later steps use them as indexes, shifts and countdowns; then whatever the state lacks is worked
 * out from what it has; and last the memory is mapped and the sound registers are replayed. For
 * saving, pointers into ROM and RAM become offsets, which a load turns back into pages. The steps
 * share the machine's global variables, so their order counts.
 */
#include "gb/save/state_restore.h"

#include "gb/cartridge.h"
#include "gb/cpu/processor.h"
#include "gb/dma.h"
#include "gb/joypad.h"
#include "gb/mappers/banks.h"
#include "gb/mappers/mappers.h"
#include "gb/model.h"
#include "gb/serial.h"
#include "gb/sgb/receiver.h"
#include "gb/sgb/sgb.h"
#include "gb/sound.h"
#include "gb/video/lcd.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"
#include "gb/video/window.h"

#include <algorithm>
#include <functional>

namespace dmg::state {

namespace {

constexpr s32 kLongestCountdown = 2 * kFrameCycles;
constexpr s32 kLongestExtension = 53;

// The limits take no part in deducing `T`, so plain numbers work for a `u8` as well as for an
// enum's own constants.
template <class T> void confine(T& value, std::type_identity_t<T> least, std::type_identity_t<T> most) {
    value = std::clamp(value, least, most);
}

s32 offsetIn(const Bytes& memory, const u8* page) {
    // `std::less` orders pointers into different arrays too, which a plain `<` does not promise. A
    // page at the very end counts as outside, and an empty memory contains none.
    const std::less<const u8*> before;
    return before(page, memory.data()) || !before(page, memory.data() + memory.size()) ? -1 : page - memory.data();
}

void confineModel() {
    dmgSgbMode &= !dmgColourMode;
    dmgDoubleSpeed &= dmgColourMode;
    dmgHdmaActive &= dmgColourMode;
    dmgRegAF &= 0xFF00 | flag::All;
    dmgCpuFlags &= 0xFF;
    // Last, once the mode flags agree with each other, and before `confineCounters` measures
    // against the periods.
    dmgSetPeriods();
}

void confineCounters() {
    for (s32* countdown : {&dmgModeCountdown, &dmgDisplayCountdown, &dmgLyCountdown, &dmgLycCountdown,
                           &dmgLcdOffCountdown, &dmgLcdOffGuard, &dmgTimerCountdown, &dmgHdmaLength})
        confine(*countdown, -kLongestCountdown, kLongestCountdown);
    for (LcdMode* mode : {&dmgModeState, &dmgDisplayState})
        confine(*mode, LcdMode::Hblank, LcdMode::Transfer);
    confine(dmgLcdOffPhase, LcdOffPhase::Fading, LcdOffPhase::BlankShown);
    dmgStatLines &= source::Modes | source::Lyc;
    confine(dmgWindowLine, kWindowJustEnabled, kWindowMissed);

    confine(dmgDivCountdown, 0, 2 * dmgDivPeriod);
    // The index is cut to 0 to 3 before it is used on the table of four, and the stored period
    // gives way to the table's: an index of 6 becomes 2.
    dmgTimerIndex &= 3;
    dmgTimerPeriod = dmgTimerPeriods[dmgTimerIndex];
    confine(dmgSerialCountdown, 0, dmgSerialPeriod);
    // `dmgStepSerial` ends a byte when its count is exactly 8, so a count that started at 8 or
    // above would run past the end.
    dmgSerialBits &= 7;
    dmgHdmaSource &= 0xFFFF;
    dmgHdmaDest &= 0xFFFF;
}

void confineSgb() {
    dmgSgbMask = dmgSgbMode ? SgbMask(s32(dmgSgbMask) & 3) : SgbMask::None;
    confine(dmgSgbPacketIndex, 0, kSgbMaxPackets - 1);
    confine(dmgSgbBitCount, 0, kSgbPacketBits);
    // Worked out anew so that the two cannot disagree: 19 bits mean byte 2.
    dmgSgbByteIndex = dmgSgbBitCount / 8;
    dmgSgbBitValue &= 0x80;
    confine(dmgSgbTimeout, 0, kSgbPulseTimeout);
    dmgSgbTransferFlags &= 7;

    const auto confinePalettes = [](DmgSgbAttributes& cells) {
        for (u8& palette : cells)
            palette &= 3;
    };
    confinePalettes(dmgSgbAttributeMap);
    std::ranges::for_each(dmgSgbAttributeFiles, confinePalettes);
}

// Adds the modes still to come in this line to what is left of the present one. In the vertical
// blank the countdown spans several lines, so the remainder is what counts: with lines of 456
// cycles, 1000 left means 88 to the end of this line.
int cyclesToLineEnd() {
    switch (dmgModeState) {
    case LcdMode::Hblank: return dmgModeCountdown;
    case LcdMode::Oam: return dmgModeCountdown + dmgTransferPeriod + dmgHblankPeriod;
    case LcdMode::Transfer: return dmgModeCountdown + dmgHblankPeriod;
    default:
        if (dmgRegLy == kLastLine)
            return dmgLine153Length;
        return dmgModeCountdown % dmgLinePeriod + (dmgRegLy == 0 ? dmgLinePeriod : 0);
    }
}

// Older versions knew a single LCD machine, which is the display machine of now.
void deriveFineTiming() {
    dmgWriteP1(0);
    // Halves the countdown in double speed and leaves it alone otherwise, as the flag is the
    // number of places to shift.
    dmgDivCountdown >>= dmgDoubleSpeed;
    const u8 sources = (1 << int(dmgModeState) & source::Modes) | (dmgRegLy == dmgRegLyc ? source::Lyc : 0);
    dmgStatLines |= sources & dmgEnabledStatSources();
    dmgIrqHoldOff = false;

    dmgDisplayState = dmgModeState;
    // Needs `dmgModeCountdown` as it was stored, so it comes before the decrement below. From a
    // countdown of 80 the display gets 80 and the mode 79.
    dmgLycCountdown = cyclesToLineEnd();
    dmgLyCountdown = dmgLycCountdown - 1;
    dmgDisplayCountdown = dmgModeCountdown--;
}

// Comes after `deriveFineTiming`, whose countdowns it compares. The past of the current line is
// not known, so the present registers stand for all of it.
void deriveExtension(const Extras& extras) {
    dmgModeToggle = dmgDisplayState != dmgModeState;
    dmgLineToggle = dmgLycCountdown < dmgLyCountdown;
    dmgLineScy.fill(dmgRegScy);
    dmgLineScx.fill(dmgRegScx);
    dmgLineBgp.fill(dmgPackShades(dmgBgShades));
    dmgLineObp0.fill(dmgPackShades(dmgObj0Shades));
    dmgLineObp1.fill(dmgPackShades(dmgObj1Shades));
    // Clamped while it is still an `s32`; in a `u8` cell 256 would have turned into 0.
    dmgLineSpriteTicks.back() = std::clamp(extras.transferExtension, 0, kLongestExtension);
}

void confineLineState() {
    dmgHistoriesVary = true;
    for (u8& ticks : dmgLineSpriteTicks)
        confine(ticks, 0, kLongestExtension);
    for (DmgShades* shades : {&dmgBgShades, &dmgObj0Shades, &dmgObj1Shades})
        for (u8& shade : *shades)
            shade &= 3;
}

void mapStoredBanks(const Extras& extras) {
    for (size_t page = 0; page < extras.romOffsets.size(); ++page)
        if (const s32 offset = extras.romOffsets[page]; offset >= 0)
            dmgPageTable[page] = &dmgRom[offset & dmgRomSizeMask & -kPageSize];
    dmgRefreshDirectPages();
    if (extras.ramOffset >= 0)
        dmgMapRamBank(extras.ramOffset / kRamBankSize);
}

}  // namespace

Extras gatherExtras() {
    Extras extras;
    dmgSettleTransferDelays();
    extras.transferExtension = dmgTransferExtension();
    for (size_t page = 0; page < extras.romOffsets.size(); ++page)
        extras.romOffsets[page] = offsetIn(dmgRom, dmgPageTable[page]);
    extras.ramOffset = offsetIn(dmgCartRam, &dmgMappedByte(kCartRam));
    return extras;
}

void restoreMachine(int version, const Extras& extras, bool extended) {
    confineModel();
    confineCounters();
    confineSgb();
    if (version < kWithMonoColours)
        dmgApplyMonoPalette();
    if (version < kWithFineTiming)
        deriveFineTiming();
    // Separate from the version, as a version 11 state may lack the block too.
    if (!extended)
        deriveExtension(extras);
    confineLineState();

    // The registers decide the banks, whatever bank numbers the state held.
    dmgVramBank = dmgRegVbk & 1;
    dmgWramBank = dmgRegSvbk & 7;
    dmgMapMemory();
    dmgRemapCartridge();
    // After `dmgRemapCartridge`, so that the stored pages replace those that follow from the
    // mapper's registers.
    if (extended)
        mapStoredBanks(extras);
    dmgSoundReplayRegisters();
}

}  // namespace dmg::state
