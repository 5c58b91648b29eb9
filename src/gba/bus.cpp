// The Advance's bus, region by region: which device answers an address, and what a read of nothing returns.

#include "processor/bus.h"

#include "common/host.h"
#include "gba/dma.h"
#include "gba/io_registers.h"
#include "gba/ports/clock.h"
#include "gba/ports/debug_print.h"
#include "gba/save/save_chips.h"
#include "gba/sound/sound.h"
#include "gba/timers.h"
#include "processor/registers.h"

#include <optional>

namespace {

template <class T> constexpr bool kIsByte = sizeof(T) == 1;
template <class T> constexpr bool kIsHalfword = sizeof(T) == 2;
template <class T> constexpr bool kIsWord = sizeof(T) == 4;

constexpr u32 kIoEnd = region::start(region::Io) + gbaIoRegion.size();

// The other bytes belong to write-only registers or to none.
constexpr auto gbaIoReadable = [] {
    constexpr u32 kRanges[][2] = {
        {0x000, 0x00F}, {0x048, 0x04B}, {0x050, 0x053}, {0x060, 0x08B}, {0x090, 0x09F}, {0x0B8, 0x0BB},
        {0x0C4, 0x0C7}, {0x0D0, 0x0D3}, {0x0DC, 0x0DF}, {0x100, 0x10F}, {0x120, 0x12B}, {0x130, 0x137},
        {0x140, 0x143}, {0x150, 0x15B}, {0x200, 0x20B}, {0x300, 0x303},
    };
    std::array<bool, gbaIoRegion.size()> readable{};
    for (const auto& [first, last] : kRanges)
        for (u32 offset = first; offset <= last; ++offset)
            readable[offset] = true;
    return readable;
}();

// Where no device answers, the bus still holds what it carried last: a DMA's data, or the opcode just fetched.
template <class T> T readOpenBus(u32 address) {
    if (gbaDmaBusActive)
        return gbaDmaBusValue;
    const u32 fetched = armRegisterFile[arm::PC];
    if (armIsArmState)
        return gbaPeek<T>(fetched + (address & 3));
    if (kIsWord<T>)
        return gbaPeek<u16>(fetched) * 0x10001u;
    return gbaPeek<T>(fetched + (address & 1));
}

template <class T> T readBios(u32 address) {
    if (pageOf(armRegisterFile[arm::PC]) == region::Bios)
        return gbaBiosRegion.read<T>(address);
    if (address < gbaBiosRegion.size())
        return gbaBiosLatchWord >> 8 * (address & 3);
    return readOpenBus<T>(address);
}

// The sound registers keep bits that cannot be read, and one shows the chip at work.
template <class T> T readSound(u32 offset) {
    if constexpr (kIsWord<T>)
        return gbaSoundReadHalf(offset) | gbaSoundReadHalf(offset + 2) << 16;
    return gbaSoundReadHalf(alignedFor<u16>(offset)) >> 8 * (offset & 1);
}

// Only a halfword read sees a timer move within a slice.
template <class T> T readIo(u32 address) {
    const u32 offset = address & gbaIoRegion.kMask;
    if (address >= kIoEnd || !gbaIoReadable[offset])
        return readOpenBus<T>(address);
    if (offset >= io::SG10_L && offset < io::WAVE_RAM)
        return readSound<T>(offset);
    if (kIsHalfword<T> && offset >= io::TM0D && offset <= io::timer(kTimerCount - 1, io::TM0D) && offset % 4 == 0)
        return gbaReadTimerCounter((offset - io::TM0D) / 4);
    return gbaIoRegion.read<T>(offset);
}

template <class T> void writeIo(u32 address, T value) {
    if (address >= kIoEnd)
        return;
    const u32 offset = address & gbaIoRegion.kMask;
    if constexpr (kIsByte<T>)
        gbaWriteIoByte(offset, value);
    else
        gbaWriteIoRegister(offset, value);
    if constexpr (kIsWord<T>)
        gbaWriteIoRegister(offset + 2, value >> 16);
}

// The bitmap modes take the first half of the sprite tiles for their picture.
u32 spriteTilesStart() {
    constexpr u32 kFirstBitmapMode = 3;
    return (gbaDispcnt & 7) >= kFirstBitmapMode ? 0x14000 : 0x10000;
}

// The 32 KB past the end of video RAM show its last 32 KB again, but only as far as those hold sprite tiles.
std::optional<u32> vramOffset(u32 address) {
    constexpr u32 kVramEnd = 0x18000;
    const u32 offset = address & gbaVramRegion.kMask;
    if (offset < kVramEnd)
        return offset;
    const u32 folded = offset - (gbaVramRegion.size() - kVramEnd);
    return folded >= spriteTilesStart() ? std::optional(folded) : std::nullopt;
}

// The video memories are 16 bits wide and have no byte enables: a byte lands in both halves.
template <u32 Size, class T> void writeVideoMemory(MemoryRegion<Size>& memory, u32 offset, T value) {
    if constexpr (kIsByte<T>)
        memory.template write<u16>(alignedFor<u16>(offset), value * 0x101);
    else
        memory.template write<T>(offset, value);
}

template <class T> void writeVram(u32 address, T value) {
    const std::optional<u32> offset = vramOffset(address);
    if (offset && (!kIsByte<T> || *offset < spriteTilesStart()))
        writeVideoMemory(gbaVramRegion, *offset, value);
}

template <u32 Size, class T>
void writeUnlessFrozen(MemoryRegion<Size>& memory, const MemoryRegion<Size>& marks, u32 address, T value) {
    if (marks.template read<T>(address) == 0)
        memory.template write<T>(address, value);
}

// The sensor's two axes, each as a low and a high byte. The top bit of X says that a measurement is ready.
std::optional<u8> readTiltSensor(u32 address) {
    constexpr int kReady = 0x8000;
    switch (address & 0x8F00) {
    case 0x8200: return hostTilt().x;
    case 0x8300: return (hostTilt().x | kReady) >> 8;
    case 0x8400: return hostTilt().y;
    case 0x8500: return hostTilt().y >> 8;
    default: return std::nullopt;
    }
}

// For an address that is aligned.
template <class T> T readAligned(u32 address) {
    switch (pageOf(address)) {
    case region::Bios: return readBios<T>(address);
    case region::Io: return readIo<T>(address);
    case region::Wram:
    case region::Iram:
    case region::Palette:
    case region::Oam:
    case region::Rom:
    case region::Rom + 1:
    case region::Rom + 2:
    case region::Rom + 3:
    case region::LastRom: return gbaPeek<T>(address);
    default: return readOpenBus<T>(address);
    }
}

}  // namespace

// What video RAM and the save chips answer is never rotated. The clock sits on the ROM's halfwords, and is read like
// them.
template <class T> u32 gbaDecodeRead(u32 address) {
    switch (pageOf(address)) {
    case region::Vram: {
        const std::optional<u32> offset = vramOffset(alignedFor<T>(address));
        return offset ? gbaVramRegion.read<T>(*offset) : 0;
    }
    case region::Rom:
        if (kIsHalfword<T> && isClockPort(alignedFor<T>(address)))
            return rotatedFor<T>(address, gbaClockPortRead(alignedFor<T>(address)));
        break;
    case region::Eeprom:
        if (gbaEepromPresent)
            return gbaEepromBitRead();
        break;
    case region::SaveMemory:
        if (gbaSramPresent || gbaFlashPresent)
            return gbaFlashByteRead(address);
        if (const auto reading = kIsByte<T> && gbaTiltSensorEnabled ? readTiltSensor(address) : std::nullopt)
            return *reading;
        break;
    }
    return rotatedFor<T>(address, readAligned<T>(alignedFor<T>(address)));
}

template <class T> void gbaDecodeWrite(u32 address, T value) {
    const u32 aligned = alignedFor<T>(address);
    switch (pageOf(address)) {
    case region::Wram: writeUnlessFrozen(gbaWramRegion, gbaWramFreezeMarks, aligned, value); break;
    case region::Iram: writeUnlessFrozen(gbaIramRegion, gbaIramFreezeMarks, aligned, value); break;
    case region::Io: writeIo(aligned, value); break;
    case region::Palette: writeVideoMemory(gbaPramRegion, aligned, value); break;
    case region::Vram: writeVram(aligned, value); break;
    case region::Oam:
        if (!kIsByte<T>)
            gbaOamRegion.write<T>(aligned, value);
        break;
    case region::Rom:
    case region::Rom + 1:
        if (kIsHalfword<T> && isClockPort(aligned))
            gbaClockPortWrite(value, aligned);
        else if (kIsHalfword<T>)
            gbaAgbPrintPortWrite(aligned, value);
        break;
    case region::Eeprom:
        if (gbaEepromPresent && gbaDmaRunningCount != 0)
            gbaEepromBitWrite(value & 0xFF);
        break;
    case region::SaveMemory: gbaSaveMemoryWrite(address, value); break;
    }
}

template u32 gbaDecodeRead<u8>(u32);
template u32 gbaDecodeRead<u16>(u32);
template u32 gbaDecodeRead<u32>(u32);
template void gbaDecodeWrite<u8>(u32, u8);
template void gbaDecodeWrite<u16>(u32, u16);
template void gbaDecodeWrite<u32>(u32, u32);
