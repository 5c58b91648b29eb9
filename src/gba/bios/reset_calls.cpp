/*
 * Brings the machine back to a starting state, in part or as a whole. gbaBiosRegisterRamReset
 * zeroes the chosen memories directly, but resets registers through the bus's write functions.
 * gbaBiosSoftReset rebuilds the processor's mode, flags and stacks and restarts it in the
 * cartridge or in work RAM. Both depend on the system area at the top of internal RAM: the first
 * spares it, the second clears it.
 */
#include "gba/bios/reset_calls.h"

#include "gba/io_registers.h"
#include "processor/bus.h"
#include "processor/registers.h"

#include <algorithm>

namespace {

constexpr u32 kSystemAreaBytes = 0x200;  // the top of internal RAM: the stacks, and what the BIOS keeps there
constexpr u32 kRestartInRamFlag = 0x7FFA;
constexpr u32 kRealVramBytes = 0x18000;

constexpr u16 kForcedBlank = 0x80;
constexpr u16 kUnitScale = 0x100;

// `last` is included, so callers pass the offset of the final halfword, not the end of the range.
void clearRegisters(u32 first, u32 last) {
    for (u32 offset = first; offset <= last; offset += 2)
        gbaWriteIoRegister(offset, 0);
}

void clearMemories(u32 flags) {
    const auto clearFor = [flags](u32 flag, std::span<u8> memory) {
        if (flags & flag)
            std::ranges::fill(memory, 0);
    };
    clearFor(kResetWram, gbaWramRegion.bytes());
    clearFor(kResetIram, gbaIramRegion.bytes().first(gbaIramRegion.size() - kSystemAreaBytes));
    clearFor(kResetPalette, gbaPramRegion.bytes());
    clearFor(kResetVram, gbaVramRegion.bytes().first(kRealVramBytes));
    clearFor(kResetOam, gbaOamRegion.bytes());
}

// The firmware clears in blocks of sixteen bytes, so its ranges take in some offsets that have no register.
void resetOtherRegisters() {
    clearRegisters(io::IE, io::IE + 0x1E);
    clearRegisters(io::DISPSTAT, io::SG10_L - 2);
    clearRegisters(io::DM0SAD_L, io::dma(3, io::DM0CNT_H));
    gbaWriteIoRegister(io::P1, 0);
    // The range from DISPSTAT has just zeroed these scales, so they are set after it; 0x100 is 1.0
    // with eight bits behind the point.
    for (const u32 scale : {io::BG2PA, io::BG3PA, io::BG2PD, io::BG3PD})
        gbaWriteIoRegister(scale, kUnitScale);
}

void resetSerial() {
    constexpr u16 kGeneralPurposeMode = 0x8000;
    clearRegisters(0x110, 0x11E);
    gbaWriteIoRegister(io::RCNT, kGeneralPurposeMode);
    clearRegisters(io::JOYCNT, io::JOYCNT + 0xC);
}

// Switching the chip off clears its registers; the rest can be reached only while it is on.
void resetSound() {
    constexpr u32 kIo = region::start(region::Io);
    constexpr u8 kPowerOn = 0x80;
    constexpr u32 kEmptyFifosAtFullVolume = 0x880E0000;
    constexpr u16 kBiasLevel = 0x3FF;
    constexpr u8 kOtherWaveBank = 0x70;

    gbaWriteByte(kIo + io::SGCNT1, 0);
    gbaWriteByte(kIo + io::SGCNT1, kPowerOn);
    gbaWriteWord(kIo + io::SGCNT0_L, kEmptyFifosAtFullVolume);
    gbaWriteIoRegister(io::SGBIAS, gbaIoRegion.read<u16>(io::SGBIAS) & kBiasLevel);  // as kept, not as read
    // One bank of wave RAM can be reached at a time, so the same range is cleared under each
    // selection.
    for (const u8 bank : {kOtherWaveBank, u8{0}}) {
        gbaWriteByte(kIo + io::SG30_L, bank);
        clearRegisters(io::WAVE_RAM, io::SIGFIFOA_L - 2);
    }
    gbaWriteByte(kIo + io::SGCNT1, 0);
}

// R13, R14 and the status word behind them.
void resetBank(u32 bank, u32 stack) {
    // The three words are adjacent in the register file, so `bank` has to be the index of that
    // mode's R13.
    std::ranges::copy(std::array{stack, 0u, 0u}, &armRegisterFile[bank]);
}

}  // namespace

void gbaBiosRegisterRamReset(u32 flags) {
    gbaWriteIoRegister(io::DISPCNT, kForcedBlank);
    clearMemories(flags);
    if (flags & kResetOtherRegisters)
        resetOtherRegisters();
    if (flags & kResetSerial)
        resetSerial();
    if (flags & kResetSound)
        resetSound();
}

void gbaBiosSoftReset() {
    // Read before the fill below, which wipes it: the last 0x200 of 0x8000 bytes start at 0x7E00,
    // and the flag is at 0x7FFA.
    const bool restartInRam = gbaIramRegion[kRestartInRamFlag] != 0;
    std::ranges::fill(gbaIramRegion.bytes().last(kSystemAreaBytes), 0);

    armIsArmState = true;
    armCurrentMode = arm::SystemMode;
    armIrqAllowed = armFlagN = armFlagZ = armFlagC = armFlagV = false;

    armRegisterFile[arm::SP] = kUserStackTop;
    armRegisterFile[arm::LR] = armRegisterFile[arm::CPSR] = 0;
    resetBank(arm::IrqBank, kIrqStackTop);
    resetBank(arm::SupervisorBank, kSupervisorStackTop);

    armRegisterFile[arm::PC] = region::start(restartInRam ? region::Wram : region::Rom);
    // Comes last, because the refill depends on the new PC and on the instruction set chosen
    // above.
    armRefillPipeline();
}
