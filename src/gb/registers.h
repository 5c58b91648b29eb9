// The I/O registers: their addresses, their bits, and names for the bytes of `dmgMemory` that hold them.
#pragma once

#include "gb/memory.h"

namespace dmg::io {

enum Address : u16 {
    P1 = 0xFF00,
    SB = 0xFF01,
    SC = 0xFF02,
    DIV = 0xFF04,
    TIMA = 0xFF05,
    TMA = 0xFF06,
    TAC = 0xFF07,
    IF = 0xFF0F,
    NR10 = 0xFF10,
    NR52 = 0xFF26,
    WAVE = 0xFF30,
    WAVE_END = 0xFF3F,
    LCDC = 0xFF40,
    STAT = 0xFF41,
    SCY = 0xFF42,
    SCX = 0xFF43,
    LY = 0xFF44,
    LYC = 0xFF45,
    DMA = 0xFF46,
    BGP = 0xFF47,
    OBP0 = 0xFF48,
    OBP1 = 0xFF49,
    WY = 0xFF4A,
    WX = 0xFF4B,
    KEY0 = 0xFF4C,
    KEY1 = 0xFF4D,
    VBK = 0xFF4F,
    BOOT = 0xFF50,
    HDMA1 = 0xFF51,
    HDMA2 = 0xFF52,
    HDMA3 = 0xFF53,
    HDMA4 = 0xFF54,
    HDMA5 = 0xFF55,
    RP = 0xFF56,
    BCPS = 0xFF68,
    BCPD = 0xFF69,
    OCPS = 0xFF6A,
    OCPD = 0xFF6B,
    OPRI = 0xFF6C,
    SVBK = 0xFF70,
    SPARE72 = 0xFF72,  // the colour consoles' spare bytes, which hold what is written
    SPARE73 = 0xFF73,
    SPARE74 = 0xFF74,  // only in colour mode
    SPARE = 0xFF75,    // three bits that hold what is written and do nothing else
    PCM12 = 0xFF76,    // the colour consoles' sound levels
    PCM34 = 0xFF77,
    IE = 0xFFFF,
};

}  // namespace dmg::io

namespace dmg::lcdc {

constexpr u8 Background = 1 << 0;  // in colour mode: the background may cover sprites
constexpr u8 Sprites = 1 << 1;
constexpr u8 TallSprites = 1 << 2;
constexpr u8 BackgroundMap = 1 << 3;  // at 0x9C00, else 0x9800
constexpr u8 UnsignedTiles = 1 << 4;  // numbered from 0x8000, else around 0x9000
constexpr u8 Window = 1 << 5;
constexpr u8 WindowMap = 1 << 6;
constexpr u8 On = 1 << 7;

}  // namespace dmg::lcdc

// The bits of IF and IE, most urgent first.
namespace dmg::irq {

constexpr u8 Vblank = 1 << 0;
constexpr u8 Stat = 1 << 1;
constexpr u8 Timer = 1 << 2;
constexpr u8 Serial = 1 << 3;
constexpr u8 Joypad = 1 << 4;
constexpr u8 All = 0x1F;

}  // namespace dmg::irq

inline constexpr u8& dmgRegDiv = dmgMemory[dmg::io::DIV];
inline constexpr u8& dmgRegTima = dmgMemory[dmg::io::TIMA];
inline constexpr u8& dmgRegTma = dmgMemory[dmg::io::TMA];
inline constexpr u8& dmgRegTac = dmgMemory[dmg::io::TAC];
inline constexpr u8& dmgRegIf = dmgMemory[dmg::io::IF];
inline constexpr u8& dmgRegLcdc = dmgMemory[dmg::io::LCDC];
inline constexpr u8& dmgRegStat = dmgMemory[dmg::io::STAT];
inline constexpr u8& dmgRegScy = dmgMemory[dmg::io::SCY];
inline constexpr u8& dmgRegScx = dmgMemory[dmg::io::SCX];
inline constexpr u8& dmgRegLy = dmgMemory[dmg::io::LY];
inline constexpr u8& dmgRegLyc = dmgMemory[dmg::io::LYC];
inline constexpr u8& dmgRegDma = dmgMemory[dmg::io::DMA];
inline constexpr u8& dmgRegWy = dmgMemory[dmg::io::WY];
inline constexpr u8& dmgRegWx = dmgMemory[dmg::io::WX];
inline constexpr u8& dmgRegVbk = dmgMemory[dmg::io::VBK];
inline constexpr u8& dmgRegHdma1 = dmgMemory[dmg::io::HDMA1];
inline constexpr u8& dmgRegHdma2 = dmgMemory[dmg::io::HDMA2];
inline constexpr u8& dmgRegHdma3 = dmgMemory[dmg::io::HDMA3];
inline constexpr u8& dmgRegHdma4 = dmgMemory[dmg::io::HDMA4];
inline constexpr u8& dmgRegHdma5 = dmgMemory[dmg::io::HDMA5];
inline constexpr u8& dmgRegSvbk = dmgMemory[dmg::io::SVBK];
inline constexpr u8& dmgRegIe = dmgMemory[dmg::io::IE];

inline u8 dmgEnabledRequests() {
    return dmgRegIe & dmgRegIf & dmg::irq::All;
}

// What the processor's reads and writes of 0xFF00 to 0xFF7F and of IE do.
u8 dmgReadRegister(u16 address);
u8 dmgFetchRegister(u16 address);
void dmgWriteRegister(u16 address, u8 value);
