// The I/O registers at 0x04000000. Many are write-only, so the devices work from shadows of what was written, while
// I/O memory holds what a read sees.
#pragma once

#include "gba/memory.h"

namespace io {

// Offsets in the I/O region.
enum : u32 {
    DISPCNT = 0x000,
    DISPSTAT = 0x004,
    VCOUNT = 0x006,
    BG0CNT = 0x008,
    BG1CNT = 0x00A,
    BG2CNT = 0x00C,
    BG3CNT = 0x00E,
    BG0HOFS = 0x010,
    BG0VOFS = 0x012,
    BG1HOFS = 0x014,
    BG1VOFS = 0x016,
    BG2HOFS = 0x018,
    BG2VOFS = 0x01A,
    BG3HOFS = 0x01C,
    BG3VOFS = 0x01E,
    BG2PA = 0x020,
    BG2PB = 0x022,
    BG2PC = 0x024,
    BG2PD = 0x026,
    BG2X_L = 0x028,
    BG2X_H = 0x02A,
    BG2Y_L = 0x02C,
    BG2Y_H = 0x02E,
    BG3PA = 0x030,
    BG3PB = 0x032,
    BG3PC = 0x034,
    BG3PD = 0x036,
    BG3X_L = 0x038,
    BG3X_H = 0x03A,
    BG3Y_L = 0x03C,
    BG3Y_H = 0x03E,
    WIN0H = 0x040,
    WIN1H = 0x042,
    WIN0V = 0x044,
    WIN1V = 0x046,
    WININ = 0x048,
    WINOUT = 0x04A,
    MOSAIC = 0x04C,
    BLDMOD = 0x050,
    COLEV = 0x052,
    COLEY = 0x054,

    SG10_L = 0x060,
    SG10_H = 0x062,
    SG11 = 0x064,
    SG20 = 0x068,
    SG21 = 0x06C,
    SG30_L = 0x070,
    SG30_H = 0x072,
    SG31 = 0x074,
    SG40 = 0x078,
    SG41 = 0x07C,
    SGCNT0_L = 0x080,
    SGCNT0_H = 0x082,
    SGCNT1 = 0x084,
    SGBIAS = 0x088,
    WAVE_RAM = 0x090,  // 16 bytes
    SIGFIFOA_L = 0x0A0,
    SIGFIFOA_H = 0x0A2,
    SIGFIFOB_L = 0x0A4,
    SIGFIFOB_H = 0x0A6,

    // Channel 0; see `dma` below for the others.
    DM0SAD_L = 0x0B0,
    DM0SAD_H = 0x0B2,
    DM0DAD_L = 0x0B4,
    DM0DAD_H = 0x0B6,
    DM0CNT_L = 0x0B8,
    DM0CNT_H = 0x0BA,

    // Timer 0; see `timer`.
    TM0D = 0x100,
    TM0CNT = 0x102,

    SIOCNT = 0x128,
    SIODATA = 0x12A,
    P1 = 0x130,
    P1CNT = 0x132,
    RCNT = 0x134,
    JOYCNT = 0x140,

    IE = 0x200,
    IF = 0x202,
    WAITCNT = 0x204,
    IME = 0x208,
    HALTCNT = 0x300,
};

// The same register of another channel or timer: dma(3, DM0CNT_H), timer(1, TM0D).
constexpr u32 dma(int channel, u32 ofChannel0) {
    return ofChannel0 + 12 * channel;
}

constexpr u32 timer(int number, u32 ofTimer0) {
    return ofTimer0 + 4 * number;
}

}  // namespace io

inline std::array<u16, gbaIoRegion.size() / 2> gbaIoShadows{};

// gbaShadow(io::WININ). The sound and serial registers, P1CNT and WAITCNT have none: they live in I/O memory alone.
constexpr u16& gbaShadow(u32 offset) {
    return gbaIoShadows[offset / 2];
}

// A pair of registers, the low half first.
inline u32 gbaShadowPair(u32 offset) {
    return gbaShadow(offset) | u32{gbaShadow(offset + 2)} << 16;
}

inline constexpr u16& gbaDispcnt = gbaShadow(io::DISPCNT);
inline constexpr std::span<u16, 4> gbaBgControl{&gbaShadow(io::BG0CNT), 4};

// Sets the shadow and I/O memory, with no mask and no effect on any device.
inline void gbaStoreIo(u32 offset, u16 value) {
    gbaShadow(offset) = value;
    gbaIoRegion.write<u16>(offset, value);
}

// The registers that have a shadow, in the order of a save state.
inline constexpr auto kShadowedRegisters = [] {
    std::array<u32, 77> offsets{};
    auto next = offsets.begin();
    const auto add = [&](u32 first, u32 last) {
        for (u32 offset = first; offset <= last; offset += 2)
            *next++ = offset;
    };
    add(io::DISPCNT, io::DISPCNT);
    add(io::DISPSTAT, io::MOSAIC);
    add(io::BLDMOD, io::COLEY);
    add(io::DM0SAD_L, io::dma(3, io::DM0CNT_H));
    add(io::TM0D, io::timer(3, io::TM0CNT));
    add(io::P1, io::P1);
    add(io::IE, io::IF);
    add(io::IME, io::IME);
    return offsets;
}();

// A halfword write as a game makes it, with all its effects. The offset is even and below 0x400.
void gbaWriteIoRegister(u32 offset, u16 value);
void gbaWriteIoByte(u32 offset, u8 value);
