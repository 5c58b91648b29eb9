// What the processor needs of the machine around it. Plain memory is reached inline; the machine defines the rest.
#pragma once

#include "processor/page_table.h"

#include <bit>

// Any access at all, decoded region by region. `T` is u8, u16 or u32.
template <class T> [[gnu::noinline]] u32 gbaDecodeRead(u32 address);
template <class T> [[gnu::noinline]] void gbaDecodeWrite(u32 address, T value);

// True when the interrupt controller holds the processor's IRQ line down.
bool gbaInterruptLineActive();

// Serves an SWI instruction, given its whole comment field (24 bits in ARM state, 8 in THUMB state), or raises the
// exception for it.
void gbaBiosCall(u32 comment);

// A game's debug print: the text lies at `address` and ends with a zero.
void gbaDebugPrint(u32 address);

// The BIOS answers only its own code. Anybody else reads the last opcode that was fetched from it.
constexpr u32 kBiosLatchAfterBoot = 0xE129F000;
constexpr u32 kBiosLatchAfterIrq = 0xE55EC002;
inline u32 gbaBiosLatchWord = kBiosLatchAfterBoot;

template <class T> constexpr u32 alignedFor(u32 address) {
    return address & ~u32{sizeof(T) - 1};
}

// The bus ignores the low bits of a misaligned address; the processor then rotates the addressed byte to the bottom.
template <class T> constexpr u32 rotatedFor(u32 address, u32 value) {
    return std::rotr(value, 8 * (address & (sizeof(T) - 1)));
}

template <class T> bool gbaIsPlainRead(u32 address) {
    return (gbaPageTable[pageOf(address)].plainReads & sizeof(T)) && address == alignedFor<T>(address);
}

template <class T> bool gbaIsPlainWrite(u32 address) {
    return gbaPageTable[pageOf(address)].plainWrites & sizeof(T);
}

template <class T> inline u32 gbaRead(u32 address) {
    if (gbaIsPlainRead<T>(address)) [[likely]]
        return gbaPeek<T>(address);
    return gbaDecodeRead<T>(address);
}

template <class T> inline void gbaWrite(u32 address, T value) {
    if (gbaIsPlainWrite<T>(address)) [[likely]]
        gbaPoke<T>(alignedFor<T>(address), value);
    else
        gbaDecodeWrite<T>(address, value);
}

inline u32 gbaReadWord(u32 address) {
    return gbaRead<u32>(address);
}

// From an odd address the low byte arrives in bits 24 to 31.
inline u32 gbaReadHalf(u32 address) {
    return gbaRead<u16>(address);
}

inline u8 gbaReadByte(u32 address) {
    return gbaRead<u8>(address);
}

inline void gbaWriteWord(u32 address, u32 value) {
    gbaWrite<u32>(address, value);
}

inline void gbaWriteHalf(u32 address, u16 value) {
    gbaWrite<u16>(address, value);
}

inline void gbaWriteByte(u32 address, u8 value) {
    gbaWrite<u8>(address, value);
}
