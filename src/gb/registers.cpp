// Hands each register access to its device. A register that is not named here is a plain byte of memory.
#include "gb/registers.h"

#include "gb/dma.h"
#include "gb/joypad.h"
#include "gb/model.h"
#include "gb/serial.h"
#include "gb/sound.h"
#include "gb/timer.h"
#include "gb/timing.h"
#include "gb/video/lcd_registers.h"
#include "gb/video/palette.h"

namespace {

using namespace dmg;

constexpr u16 kUnusedTop = 0xFF78, kLastRegister = 0xFF7F;  // IE lies beyond high RAM

bool isSoundRegister(u16 address) {
    return address >= io::NR10 && address <= io::WAVE_END;
}

bool isHdmaRegister(u16 address) {
    return address >= io::HDMA1 && address <= io::HDMA5;
}

// Bytes that no device answers: they read 0xFF, whatever was written. The boot switch and the addresses of a
// transfer can only be written. The colour consoles keep three spare registers, even for a cartridge without colour,
// and one more in colour mode.
bool isUnconnected(u16 address) {
    switch (address) {
    case io::SC + 1:
    case io::KEY0:
    case io::KEY1 + 1:
    case io::BOOT:
    case io::HDMA1:
    case io::HDMA2:
    case io::HDMA3:
    case io::HDMA4:
    case io::SVBK + 1: return true;
    case io::KEY1:
    case io::RP:
    case io::SPARE74: return !dmgColourMode;
    case io::SPARE72:
    case io::SPARE73:
    case io::SPARE:
    case io::PCM12:
    case io::PCM34: return dmgHasMonoChip();
    default:
        return (address > io::TAC && address < io::IF) || (address > io::RP && address < io::BCPS) ||
               (address > io::OPRI && address < io::SVBK) || (address >= kUnusedTop && address <= kLastRegister);
    }
}

// False when the address is none of colour mode's own registers.
bool writeColourRegister(u16 address, u8 value) {
    switch (address) {
    case io::KEY1: dmgMemory[address] = (dmgMemory[address] & 0x80) | 0x7E | (value & 1); break;
    case io::VBK: dmgSelectVramBank(dmgRegVbk = value & 1); break;
    case io::SVBK: dmgSelectWramBank(dmgRegSvbk = value & 7); break;
    case io::BCPS:
    case io::OCPS: dmgWritePaletteIndex(address, value); break;
    case io::BCPD:
    case io::OCPD: dmgWritePaletteData(address - 1, value); break;
    default:
        if (!isHdmaRegister(address))
            return false;
        dmgWriteHdma(address, value);
    }
    return true;
}

void writeBootSwitch(u8 value) {
    if (value & 1 && dmgBootRomMapped)
        dmgLeaveBootRom();
    dmgMemory[io::BOOT] = value;
}

// Bits that are not connected read as 1.
u8 readQuietRegister(u16 address) {
    const u8 stored = dmgMemory[address];
    switch (address) {
    case io::SC: return stored | (dmgColourMode ? 0x7C : 0x7E);  // colour mode's bit 1 chooses the fast clock
    case io::DIV:
    case io::TIMA: dmgCatchUp(); return dmgMemory[address];
    case io::TAC: return stored | 0xF8;
    case io::IF: return stored | 0xE0;
    case io::STAT: return dmgReadStat();
    case io::LY: return dmgReadLy();
    case io::VBK: return stored | 0xFE;
    case io::BCPS:
    case io::OCPS: return dmgColourMode ? stored | 0x40 : 0xC0;
    case io::BCPD:
    case io::OCPD: return dmgColourMode ? dmgReadPaletteData(address - 1) : 0xFF;
    case io::SVBK: return dmgColourMode ? stored | 0xF8 : 0xFF;
    case io::HDMA5: return dmgColourMode ? stored : 0xFF;
    default: return isUnconnected(address) ? 0xFF : stored;
    }
}

}  // namespace

u8 dmgReadRegister(u16 address) {
    if (address == io::P1)
        return dmgReadP1();
    return isSoundRegister(address) ? dmgSoundReadRegister(address) : readQuietRegister(address);
}

u8 dmgFetchRegister(u16 address) {
    return readQuietRegister(address);
}

void dmgWriteRegister(u16 address, u8 value) {
    if (isSoundRegister(address))
        return dmgSoundWriteRegister(address, value);

    dmgEndQuiet();
    if (dmgColourMode && writeColourRegister(address, value))
        return;

    switch (address) {
    case io::P1: return dmgWriteP1(value);
    case io::SC: return dmgWriteSerialControl(value);
    case io::DIV: return dmgWriteDiv();
    case io::TAC: return dmgWriteTac(value);
    case io::LCDC: return dmgWriteLcdc(value);
    case io::STAT: return dmgWriteStat(value);
    case io::SCY: return dmgWriteScy(value);
    case io::SCX: return dmgWriteScx(value);
    case io::LYC: return dmgWriteLyc(value);
    case io::DMA: return dmgWriteOamDma(value);
    case io::BGP:
    case io::OBP0:
    case io::OBP1: return dmgWriteShades(address, value);
    case io::WY: return dmgWriteWy(value);
    case io::BOOT: return writeBootSwitch(value);
    case io::LY:
    case io::VBK: return;
    case io::OPRI: value |= 0xFE; break;
    case io::SPARE: value |= 0x8F; break;
    }
    dmgMemory[address] = value;
}
