// The Advance's memories, and where they lie in the address space.
#pragma once

#include "common/little_endian.h"
#include "common/types.h"

#include <array>

// Address bits 24 to 31.
namespace region {

constexpr u32 Bios = 0x00;
constexpr u32 Wram = 0x02;
constexpr u32 Iram = 0x03;
constexpr u32 Io = 0x04;
constexpr u32 Palette = 0x05;
constexpr u32 Vram = 0x06;
constexpr u32 Oam = 0x07;
constexpr u32 Rom = 0x08;  // to 0x0C: the same ROM again at other speeds
constexpr u32 LastRom = 0x0C;
constexpr u32 Eeprom = 0x0D;
constexpr u32 SaveMemory = 0x0E;

constexpr u32 start(u32 region) {
    return region << 24;
}

}  // namespace region

// A read through the page table need not be aligned, so it can pass the end of a memory by up to three bytes.
constexpr u32 kSpareBytes = 4;

template <u32 Size> class MemoryRegion {
public:
    static constexpr u32 kMask = Size - 1;

    static constexpr u32 size() { return Size; }
    constexpr u8* data() { return bytes_.data(); }
    std::span<u8, Size> bytes() { return std::span(bytes_).template first<Size>(); }
    u8& operator[](u32 offset) { return bytes_[offset]; }
    void clear() { bytes_.fill(0); }

    // The memory repeats: any offset, or a whole address, will do.
    template <class T> T read(u32 offset) const { return loadLe<T>(bytes_.data() + (offset & kMask)); }
    template <class T> void write(u32 offset, std::type_identity_t<T> value) {
        storeLe<T>(bytes_.data() + (offset & kMask), value);
    }

private:
    alignas(64) std::array<u8, Size + kSpareBytes> bytes_{};
};

inline MemoryRegion<0x4000> gbaBiosRegion;
inline MemoryRegion<0x40000> gbaWramRegion;  // on the board: large and slow
inline MemoryRegion<0x8000> gbaIramRegion;   // in the processor's chip
inline MemoryRegion<0x400> gbaIoRegion;      // what reads of the registers see
inline MemoryRegion<0x400> gbaPramRegion;
inline MemoryRegion<0x20000> gbaVramRegion;  // 96 KB exist; the bus folds the rest onto the object tiles
inline MemoryRegion<0x400> gbaOamRegion;

constexpr u32 kRomCapacity = 0x2000000;
constexpr u32 kRomMask = kRomCapacity - 1;

inline u8* gbaRomRegion = nullptr;  // `kRomCapacity` bytes while an image is loaded
inline u32 gbaRomSize = 0;          // of the image

// Points the page table at the memories.
void gbaMapMemory();

// A debugger's write watch: the bus drops every write that would touch a marked byte of the two work RAMs.
inline MemoryRegion<gbaWramRegion.size()> gbaWramFreezeMarks;
inline MemoryRegion<gbaIramRegion.size()> gbaIramFreezeMarks;

// Marks are changed only through these two, which keep the page table in step. Other memories are passed over.
void gbaSetFreezeMarks(u32 address, u32 length, bool frozen);
void gbaClearFreezeMarks();
