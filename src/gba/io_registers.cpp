/*
 * Turns a game's writes to the I/O region into their effects. A halfword loses the bits its
 * register lacks, then its offset picks the path: display, sound, DMA, timers, and whatever is
 * left to the system registers. Most byte writes are widened with the other half of the register
 * and then take the same path. The sound chip, wave RAM and the sleep request take their bytes
 * directly. Registers with nothing more to do are just stored, in the shadow and in I/O memory
 * alike.
 */
#include "gba/io_registers.h"

#include "common/joypad.h"
#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/lcd.h"
#include "gba/sound/sound.h"
#include "gba/timers.h"
#include "gba/video/video.h"
#include "processor/bus.h"
#include "processor/registers.h"
#include "processor/wait_states.h"

namespace {

using namespace io;

constexpr u32 kDmaStride = dma(1, 0);
constexpr u32 kTimerStride = timer(1, 0);

// The bits that exist in each register.
constexpr auto kWritableBits = [] {
    std::array<u16, gbaIoShadows.size()> masks{};
    // A register not listed below keeps all sixteen bits.
    masks.fill(0xFFFF);
    const auto limit = [&](std::initializer_list<u32> offsets, u16 mask) {
        for (const u32 offset : offsets)
            masks[offset / 2] = mask;
    };
    limit({DISPCNT}, 0xFFF7);
    limit({DISPSTAT}, 0xFF38);
    limit({BG0CNT, BG1CNT}, 0xDFCF);
    limit({BG2CNT, BG3CNT}, 0xFFCF);
    limit({BG0HOFS, BG0VOFS, BG1HOFS, BG1VOFS, BG2HOFS, BG2VOFS, BG3HOFS, BG3VOFS}, 0x01FF);
    limit({BG2X_H, BG2Y_H, BG3X_H, BG3Y_H}, 0x0FFF);
    limit({WININ, WINOUT}, 0x3F3F);
    limit({BLDMOD}, 0x3FFF);
    limit({COLEV}, 0x1F1F);
    limit({COLEY}, 0x001F);

    // Channel 0 cannot reach the cartridge, and only channel 3 can write to it.
    limit({DM0SAD_H, DM0DAD_H, dma(1, DM0DAD_H), dma(2, DM0DAD_H)}, 0x07FF);
    limit({dma(1, DM0SAD_H), dma(2, DM0SAD_H), dma(3, DM0SAD_H), dma(3, DM0DAD_H)}, 0x0FFF);
    limit({DM0CNT_L, dma(1, DM0CNT_L), dma(2, DM0CNT_L)}, 0x3FFF);
    limit({DM0CNT_H, dma(1, DM0CNT_H), dma(2, DM0CNT_H)}, 0xF7E0);
    limit({dma(3, DM0CNT_H)}, 0xFFE0);
    limit({TM0CNT, timer(1, TM0CNT), timer(2, TM0CNT), timer(3, TM0CNT)}, 0x00C7);

    limit({P1}, joypad::ConsoleButtons);
    limit({P1CNT}, 0xC3FF);
    limit({IE}, 0x3FFF);
    limit({WAITCNT}, 0x7FFF);
    limit({IME}, 0x0001);
    limit({HALTCNT}, 0xFFFE);
    return masks;
}();

// Matches one register in any channel: from DM0CNT_H at 0x0BA come 0x0BA, 0x0C6, 0x0D2 and so on,
// 12 bytes apart. The range check comes first because the subtraction is unsigned and would wrap
// below channel 0.
constexpr bool isDmaRegister(u32 offset, u32 ofChannel0) {
    return offset >= ofChannel0 && offset <= dma(kDmaChannelCount - 1, ofChannel0) &&
           (offset - ofChannel0) % kDmaStride == 0;
}

constexpr bool isTimerRegister(u32 offset, u32 ofTimer0) {
    return offset >= ofTimer0 && offset <= timer(kTimerCount - 1, ofTimer0) && (offset - ofTimer0) % kTimerStride == 0;
}

// The four-channel chip comes from the 8-bit models, and each byte is a register to it.
constexpr bool isSoundChipRegister(u32 offset) {
    for (const u32 chip : {SG10_L, SG10_H, SG11, SG20, SG21, SG30_L, SG30_H, SG31, SG40, SG41, SGCNT0_L, SGCNT1})
        if (offset == chip)
            return true;
    return false;
}

constexpr bool isWaveRam(u32 offset) {
    return offset >= WAVE_RAM && offset < SIGFIFOA_L;
}

void writeDisplayRegister(u32 offset, u16 value) {
    constexpr u16 kStatusFlags = dispstat::InVBlank | dispstat::InHBlank | dispstat::LineMatches;
    constexpr u16 kColourEffect = 0xC0;
    switch (offset) {
    case DISPCNT: return gbaWriteDispcnt(value);
    // The mask has already removed the three low bits from the value, so the flags come from the
    // display's own state and a game cannot change them.
    case DISPSTAT: return gbaStoreIo(DISPSTAT, value | (gbaShadow(DISPSTAT) & kStatusFlags));
    case VCOUNT: return;
    }

    // Stored before the switch, because the window and renderer updates below are passed no value.
    gbaStoreIo(offset, value);
    switch (offset) {
    // Either half asks for the reload, and the requests add up, so a write to Y does not cancel
    // one still waiting for X.
    case BG2X_L:
    case BG2X_H: gbaBg2RefReload |= kReloadX; break;
    case BG2Y_L:
    case BG2Y_H: gbaBg2RefReload |= kReloadY; break;
    case BG3X_L:
    case BG3X_H: gbaBg3RefReload |= kReloadX; break;
    case BG3Y_L:
    case BG3Y_H: gbaBg3RefReload |= kReloadY; break;
    case WIN0H: gbaUpdateWin0Mask(); break;
    case WIN1H: gbaUpdateWin1Mask(); break;
    case BLDMOD:
        gbaEffectsActive = value & kColourEffect;
        gbaSelectLineRenderer();
        break;
    }
}

void writeSoundRegister(u32 offset, u16 value) {
    if (isSoundChipRegister(offset)) {
        // The low byte goes first, as two register writes in the order of their addresses.
        gbaSoundWriteByte(offset, value & 0xFF);
        gbaSoundWriteByte(offset + 1, value >> 8);
    } else if (offset == SGCNT0_H || offset == SGBIAS || offset >= WAVE_RAM) {
        gbaSoundWriteHalf(offset, value);
    } else {
        gbaStoreIo(offset, value);
    }
}

// No other console answers, so a transfer on our own clock is over at once and brings in ones.
void writeSerialControl(u16 value) {
    constexpr u16 kInternalClock = 1 << 0;
    constexpr u16 kStart = 1 << 7;
    constexpr u16 kIrqEnable = 1 << 14;
    constexpr u16 kCompletes = kInternalClock | kStart | kIrqEnable;
    // All three bits are needed for a transfer to complete. Writing 0x4081 puts 0xFF in SIODATA,
    // requests the interrupt and leaves 0x4001 in SIOCNT. The start bit is never stored, so a game
    // that polls it sees no transfer under way.
    if ((value & kCompletes) == kCompletes) {
        gbaStoreIo(SIODATA, 0xFF);
        gbaRequestInterrupt(irq::Serial);
        value &= 0x7FFF;
    }
    gbaStoreIo(SIOCNT, value & ~kStart);
}

void writeSystemRegister(u32 offset, u16 value) {
    switch (offset) {
    case SIOCNT: return writeSerialControl(value);
    case P1: return gbaStoreIo(P1, gbaShadow(P1) | value);   // keys can only be released, until the next frame
    case IF: return gbaStoreIo(IF, gbaShadow(IF) & ~value);  // a one acknowledges
    }

    // Must come before the test below, which reads IE and IME from their shadows. If the write
    // lets a waiting interrupt through, the slice ends, and the frame loop reaches its interrupt
    // check without waiting for the next event.
    gbaStoreIo(offset, value);
    if (offset == WAITCNT)
        gbaSetWaitControl(value);
    else if ((offset == IE || offset == IME) && armIrqAllowed && gbaInterruptLineActive())
        gbaEndSlice();
}

// What a byte write leaves in the other half of its register. That is not always what a read would show.
u16 untouchedValue(u32 offset) {
    // Ones acknowledge, so the other half must be zeros. With IF at 0x0101, a byte of 0x01 to the
    // low half leaves 0x0100; filling in the real high byte would clear the DMA request as well.
    if (offset == IF)
        return 0;
    // A write to TM0D goes to the reload value alone, so that is where its other half has to come
    // from.
    if (isTimerRegister(offset, TM0D))
        return gbaTimerReload[(offset - TM0D) / kTimerStride];
    if (isDmaRegister(offset, DM0CNT_L))
        return gbaShadow(offset);
    return gbaIoRegion.read<u16>(offset);
}

}  // namespace

void gbaWriteIoRegister(u32 offset, u16 value) {
    // Masking comes before the choice of path, so each handler below receives only bits that
    // exist.
    value &= kWritableBits[offset / 2];
    if (offset < SG10_L)
        writeDisplayRegister(offset, value);
    else if (offset <= SIGFIFOB_H)
        writeSoundRegister(offset, value);
    else if (isDmaRegister(offset, DM0CNT_L))
        gbaWriteDmaCount((offset - DM0CNT_L) / kDmaStride, value);
    else if (isDmaRegister(offset, DM0CNT_H))
        gbaWriteDmaControl((offset - DM0CNT_H) / kDmaStride, value);
    else if (isTimerRegister(offset, TM0D))
        gbaTimerReload[(offset - TM0D) / kTimerStride] = value;
    else if (isTimerRegister(offset, TM0CNT))
        gbaWriteTimerControl((offset - TM0CNT) / kTimerStride, value);
    else
        writeSystemRegister(offset, value);
}

void gbaWriteIoByte(u32 offset, u8 value) {
    constexpr u8 kStopRequest = 0x80;
    const u32 whole = alignedFor<u16>(offset);
    // Widening would write the neighbouring byte again, and to the chip that is a write to a
    // second register.
    if (isSoundChipRegister(whole) || isWaveRam(whole))
        gbaSoundWriteByte(offset, value);
    else if (offset == HALTCNT + 1)
        value == kStopRequest ? gbaStop() : gbaHalt();
    else if (offset == whole)
        gbaWriteIoRegister(whole, (untouchedValue(whole) & 0xFF00) | value);
    else
        gbaWriteIoRegister(whole, (untouchedValue(whole) & 0x00FF) | value << 8);
}
