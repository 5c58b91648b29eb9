/*
 * Answers the accesses that the inline lookups in bus.h cannot settle. Reads and opcode fetches
 * share one template, which asks the cheats first and then walks the address ranges upwards;
 * writes walk the same ranges without cheats. Each test leans on the ones before it and checks
 * just an upper bound, so the branches cannot be reordered.
 */
#include "gb/bus.h"

#include "gb/cartridge.h"
#include "gb/mappers/mbc3.h"
#include "gb/model.h"
#include "gb/registers.h"
#include "gb/video/locks.h"

namespace {

using namespace dmg;

constexpr u8 kOpenBus = 0xFF;

bool isHighRam(u16 address) {
    return address >= kHighRam && address != io::IE;
}

// The echo is work RAM again: the chip does not decode one address line.
u8& workRam(u16 address) {
    return dmgMappedByte(address & ~(kEcho - kWram));
}

// The whole of the cartridge's area answers when there are registers behind it, however little RAM there is.
bool beyondCartRam(u16 address) {
    // A 2 KB chip has the mask 0x07FF, so 0xA7FF still answers and 0xA800 reads as open bus. From
    // a mask of 0x1FFF upwards nothing in the window lies beyond.
    return address > kCartRam + dmgCartRamMask && dmgMapper != DmgMapper::Mbc7 &&
           !(dmgMapper == DmgMapper::Mbc3 && dmgMbc3.clockSelected());
}

// No memory lies behind OAM, and each model shows a pattern of its own there.
u8 readUnusable(u16 address) {
    // Stripes four bytes wide that shift by one in each row of 16: 0xFEA4 to 0xFEA7 are set, then
    // 0xFEB3 to 0xFEB6.
    const bool stripe = ((address >> 4) + address - 2) & 4;
    switch (dmgHardware) {
    case DmgHardware::First: return stripe ? 0x00 : 0xFF;
    case DmgHardware::Sgb: return stripe ? 0xFF : 0x00;
    // The row's digit twice: 0xFEB3 gives 0xBB.
    case DmgHardware::Gba: return (address >> 4 & 0x0F) * 0x11;
    default: return dmgMemory[address];
    }
}

enum class Access { Read, Fetch };

template <Access Kind> u8 decode(u16 address) {
    constexpr bool kRead = Kind == Access::Read;
    // The map marks GameShark codes too. They yield no patched value, and the read goes on below.
    if (dmgCheatMap[address])
        if (const std::optional<u8> patched = dmgCheatReadPatched(address))
            return *patched;
    // High RAM lies above the start of the registers, so it has to be picked out first.
    if (isHighRam(address))
        return dmgMemory[address];
    if (address >= kRegisters)
        return kRead ? dmgReadRegister(address) : dmgFetchRegister(address);
    if (address < kVram)
        return dmgMappedByte(address);
    if (address < kCartRam)
        return dmgVramReadLocked() ? kOpenBus : dmgMappedByte(address);
    if (address < kWram) {
        if (kRead && beyondCartRam(address))
            return kOpenBus;
        return dmgRamReadHook ? dmgRamReadHook(address) : dmgMappedByte(address);
    }
    if (address < kOam)
        return workRam(address);
    if (address < kUnusable)
        return (kRead ? dmgOamReadLocked() : dmgOamInUse()) ? kOpenBus : dmgMemory[address];
    return readUnusable(address);
}

}  // namespace

u8 dmgDecodeRead(u16 address) {
    return decode<Access::Read>(address);
}

u8 dmgDecodeFetch(u16 address) {
    return decode<Access::Fetch>(address);
}

void dmgDecodeWrite(u16 address, u8 value) {
    if (isHighRam(address)) {
        dmgMemory[address] = value;
    } else if (address >= kRegisters) {
        dmgWriteRegister(address, value);
    } else if (address < kVram) {
        if (dmgRomWriteHook)
            dmgRomWriteHook(address, value);
    } else if (address < kCartRam) {
        if (!dmgVramWriteLocked())
            dmgMappedByte(address) = value;
    } else if (address < kWram) {
        if (dmgRamWriteHook)
            dmgRamWriteHook(address, value);
    } else if (address < kOam) {
        workRam(address) = value;
    } else if (address >= kUnusable || !dmgOamWriteLocked()) {
        // The area behind OAM takes writes whatever the lock says. The models with a pattern do
        // not show them.
        dmgMemory[address] = value;
    }
}
