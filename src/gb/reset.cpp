// Power-on. Without a boot ROM the machine starts where each model's own would have handed over, down to the phase of
// its counters: games and test cartridges tell the models apart by these values.
#include "common/host.h"
#include "gb/cartridge.h"
#include "gb/cheats/cheat_list.h"
#include "gb/core.h"
#include "gb/cpu/processor.h"
#include "gb/dma.h"
#include "gb/frame.h"
#include "gb/joypad.h"
#include "gb/mappers/mappers.h"
#include "gb/model.h"
#include "gb/serial.h"
#include "gb/sgb/border.h"
#include "gb/sgb/sgb.h"
#include "gb/sound.h"
#include "gb/timer.h"
#include "gb/video/lcd.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"
#include "gb/video/window.h"

#include <algorithm>

using namespace dmg;

namespace {

// What the sprite palettes come up with: no boot ROM sets them.
constexpr std::array<u16, 32> kColourSpriteNoise{0x0600, 0xFDF3, 0x041C, 0xF5DB, 0x4419, 0x57EA, 0x2808, 0x9B75,
                                                 0x129B, 0xFCE0, 0x22DA, 0x4AC5, 0x2D71, 0xF0C2, 0x5137, 0x2D41,
                                                 0x6B2D, 0x2215, 0xBE0A, 0xC053, 0xFE5F, 0xE000, 0xBE10, 0x914D,
                                                 0x7F91, 0x02B5, 0x77AC, 0x14E5, 0xCF89, 0xA03D, 0xFD50, 0x91FF};
constexpr std::array<u16, 32> kGbaSpriteNoise{0x9C00, 0x6340, 0x10C6, 0xDB97, 0x7622, 0x3E57, 0x2E12, 0x95C3,
                                              0x1095, 0x488C, 0x8241, 0xDE8C, 0xFABC, 0x0E81, 0x7675, 0xFDEC,
                                              0xDDFD, 0x5995, 0x066A, 0xED1E, 0x1E84, 0x1D14, 0x11C3, 0x2749,
                                              0xA727, 0x6266, 0xE27B, 0xE3FC, 0x1F76, 0xF158, 0x468E, 0xA540};

// Where the divider and the LCD stand.
struct Phase {
    u8 div;
    s32 divCountdown;
    u8 systemCounter;
    LcdMode mode;
    s32 modeCountdown;
    u8 ly;
    s32 lyCountdown;
};

constexpr Phase kBootRomStart{0x00, 63, 0x3E, LcdMode::Hblank, 0, 0x00, 114};
// LY is 0 although the mode is still Vblank, as it is for most of the last line of that period.
constexpr Phase kMonoHandOver{0xAB, 13, 14, LcdMode::Vblank, 15, 0x00, 129};

// These are the Advance's; the colour model hands over a cycle sooner.
constexpr Phase kColourHandOver{0x1E, 25, 88, LcdMode::Vblank, 1098, 0x90, 72};
constexpr Phase kCompatibleHandOver{0x26, 34, 97, LcdMode::Vblank, 595, 0x94, 25};

void resetMemory() {
    // The mapper's cells are copied out before the fill and put back after it, so what they hold
    // outlives a reset.
    const std::span<u8> cells = dmgMapperCells();
    const Bytes saved(cells.begin(), cells.end());
    dmgMemory.fill(0xFF);
    std::ranges::copy(saved, cells.begin());

    // The chips come up holding noise, which a boot ROM clears; without one the game starts on clear video RAM, as it
    // does in colour mode.
    if (!dmgColourMode && !dmgBootRomMapped)
        std::fill_n(&dmgMemory[kVram], kVramBankSize, 0);

    // Work RAM comes up in stripes.
    for (int address = kWram; address < kEcho; ++address)
        if ((address >> 8 ^ address) & 8)
            dmgMemory[address] = dmgHardware == DmgHardware::Colour ? 0x00 : 0x0F;
    // The stripes made above in `dmgMemory` are the pattern for these banks, so they have to come
    // first. Bank 2 is passed over and keeps what it held before the reset.
    if (dmgColourMode) {
        dmgVram = {};
        for (const int bank : {0, 1, 3, 4, 5, 6, 7})
            std::copy_n(&dmgMemory[kWram], kPageSize, &dmgWram[bank * kPageSize]);
    }
    dmgVramBank = 0;
    dmgWramBank = 1;
}

void resetProcessor() {
    dmgRegPC = dmgBootRomMapped ? 0 : 0x0100;
    dmgRegSP = 0xFFFE;
    if (dmgHasMonoChip()) {
        // Games know the model by A: 0x01 for the first one and the Super Game Boy, 0xFF for the
        // Super Game Boy 2, 0x11 for the colour chips, among which bit 0 of B marks the Advance.
        dmgRegAF = dmgEmulatorType == kDmgTypeSgb2 ? 0xFFB0 : 0x01B0;
        dmgRegBC = 0x0013;
        dmgRegDE = 0x00D8;
        dmgRegHL = 0x014D;
    } else {
        dmgRegAF = dmgHardware == DmgHardware::Gba ? 0x1100 : 0x1180;
        dmgRegBC = dmgHardware == DmgHardware::Gba ? 0x0100 : 0x0000;
        dmgRegDE = 0xFF56;
        dmgRegHL = 0x000D;
    }
    dmgCpuFlags = dmgPendingCycles = dmgIrqRaisedNow = 0;
    dmgIrqHoldOff = false;
}

// Those that are not 0xFF.
void resetRegisters() {
    for (const u16 address : {io::TIMA, io::TMA, io::TAC, io::SCY, io::SCX, io::LYC, io::WY, io::WX, io::VBK, io::IE})
        dmgMemory[address] = 0;
    dmgRegIf = irq::Vblank;
    // This is 0x91 without a boot ROM. With one it is 0x11, and the screen stays off until the
    // program turns it on.
    dmgRegLcdc = (dmgBootRomMapped ? 0 : lcdc::On) | lcdc::UnsignedTiles | lcdc::Background;
    dmgMemory[io::BGP] = 0xFC;
    dmgMemory[io::SC] = dmgColourMode ? 0x7C : 0x7E;
    if (!dmgHasMonoChip())
        dmgMemory[io::BCPS] = dmgMemory[io::OCPS] = 0xC0;
    if (dmgColourMode) {
        dmgMemory[io::KEY1] = 0x7E;
        dmgMemory[io::RP] = 0x3E;
        // Bank 0 counts as 1, so this agrees with the 1 in `dmgWramBank`.
        dmgRegSvbk = 0;
    }
}

void resetPhase() {
    // The boot ROM is tested first because it runs on a mono chip, whose hand-over values would
    // otherwise be taken.
    const Phase& phase = dmgBootRomMapped   ? kBootRomStart
                         : dmgHasMonoChip() ? kMonoHandOver
                         : dmgColourMode    ? kColourHandOver
                                            : kCompatibleHandOver;
    // The colour model has one cycle more to go in each countdown: in colour mode 1098 becomes
    // 1099 for the mode and 72 becomes 73 for LY.
    const int sooner = dmgHardware == DmgHardware::Colour;
    dmgRegDiv = phase.div;
    dmgDivCountdown = phase.divCountdown + sooner;
    dmgSystemCounter = phase.systemCounter + sooner;

    dmgModeState = dmgDisplayState = phase.mode;
    dmgModeCountdown = phase.modeCountdown + sooner;
    // The displayed mode, and below it the LYC countdown, run one cycle behind: a mono hand-over
    // has 15 left for the mode and 16 here.
    dmgDisplayCountdown = dmgModeCountdown + 1;
    dmgLyCountdown = phase.lyCountdown + sooner;
    dmgLycCountdown = dmgLyCountdown + 1;
    dmgModeToggle = dmgLineToggle = false;
    dmgRegLy = phase.ly;
    // LYC is 0 by now, so the coincidence bit is set at the mono hand-over, where LY is 0, but not
    // at the other two, where it is 0x90 or 0x94. Bit 7 is not connected and reads as 1.
    dmgRegStat = 0x80 | (phase.ly == dmgRegLyc ? stat::Coincidence : 0) | u8(phase.mode);
}

void resetDevices() {
    dmgDoubleSpeed = false;
    dmgSetPeriods();

    dmgTimerOn = dmgTacFreqChanged = dmgTacEnableToggled = false;
    dmgTimerIndex = 0;
    dmgTimerCountdown = dmgTimerPeriod = dmgTimerPeriods[0];
    dmgSerialActive = false;
    dmgSerialCountdown = dmgSerialBits = 0;
    dmgHdmaActive = false;
    dmgHdmaSource = dmgHdmaDest = 0x99D0;
    dmgHdmaLength = 0;
    dmgPadState = {};
}

void resetLcd() {
    dmgStatLines = dmgLcdOffGuard = dmgLcdOffCountdown = 0;
    dmgLcdOffPhase = LcdOffPhase::Fading;
    dmgLcdFrameValid = true;
    dmgLineBlank = false;
    dmgWindowLine = kWindowNotStarted;
    dmgWindowYLatch = kWindowMissed;
    dmgWindowStartY = 0;

    dmgLineScy = dmgLineScx = {};
    dmgResetTransferDelays();
    // Needs the BGP that `resetRegisters` has set, so the whole line starts with 0xFC.
    dmgLineBgp.fill(dmgMemory[io::BGP]);
    dmgLineObp0.fill(dmgHasMonoChip() ? 0xFF : 0x00);
    dmgLineObp1 = dmgLineObp0;
    dmgBgShades = dmgObj0Shades = dmgObj1Shades = {0, 1, 2, 3};
}

void resetColours() {
    dmgSgbMask = SgbMask::None;
    if (dmgColourMode) {
        dmgPalette = {};
        std::fill_n(dmgPalette.begin(), kSpriteColours, kWhite);
        std::ranges::copy(dmgHardware == DmgHardware::Gba ? kGbaSpriteNoise : kColourSpriteNoise,
                          &dmgPalette[kSpriteColours]);
    } else if (dmgSgbMode) {
        dmgSgbReset();
        dmgSgbBorderResetFlag = true;
        dmgSgbDrawBorder();
        dmgSgbBorderResetFlag = false;
    } else {
        // A colour console with a cartridge that has no colour comes here too.
        dmgApplyMonoPalette();
    }
}

}  // namespace

void dmgResetMachine() {
    // Many of the steps below test the model or the colour mode, so these are settled first.
    dmgSelectHardware();
    // Only the mono chips run a boot ROM; the colour ones start at 0x0100 with the values of a
    // hand-over.
    dmgBootRomMapped = biosFileInUse && !biosIntroSkipped && dmgHasMonoChip();

    // The order counts: the fill with 0xFF would wipe registers set before it, `resetPhase` reads
    // LYC, and `resetLcd` reads BGP.
    resetMemory();
    resetProcessor();
    resetRegisters();
    resetPhase();
    resetDevices();
    resetLcd();
    resetColours();
    dmgResetMappers();
    // Comes after the memory is reset, since it lays the boot ROM into `dmgMemory`, which the fill
    // would wipe, and uses the colour bank numbers set there.
    dmgMapMemory();
    dmgSoundRestart();

    dmgFrameCounter.frames = 0;
    dmgFrameCounter.speedTickMs = hostTickMs();

    // A GameShark writes one of its codes into the cartridge's RAM as the console starts.
    dmgCheatApplyGameShark(true);
}
