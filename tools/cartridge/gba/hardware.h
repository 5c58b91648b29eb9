// The Advance as a cartridge sees it.
#pragma once

#include "../types.h"

#define IWRAM_CODE __attribute__((section(".iwram"), long_call, target("arm"), noinline))
#define EWRAM_DATA __attribute__((section(".ewram")))

#define IO8(offset) (*(volatile u8*)(0x04000000 + (offset)))
#define IO16(offset) (*(volatile u16*)(0x04000000 + (offset)))
#define IO32(offset) (*(volatile u32*)(0x04000000 + (offset)))

#define DISPCNT IO16(0x000)
#define DISPSTAT IO16(0x004)
#define VCOUNT IO16(0x006)
#define BGCNT(n) IO16(0x008 + 2 * (n))
#define BGHOFS(n) IO16(0x010 + 4 * (n))
#define BGVOFS(n) IO16(0x012 + 4 * (n))
#define BLDMOD IO16(0x050)
#define COLEV IO16(0x052)
#define DMSAD(n) IO32(0x0B0 + 12 * (n))
#define DMDAD(n) IO32(0x0B4 + 12 * (n))
#define DMCNT(n) IO32(0x0B8 + 12 * (n))
#define TMD(n) IO16(0x100 + 4 * (n))
#define TMCNT(n) IO16(0x102 + 4 * (n))
#define P1 IO16(0x130)
#define IE IO16(0x200)
#define IF IO16(0x202)
#define WAITCNT IO16(0x204)
#define IME IO16(0x208)

#define PALETTE ((volatile u16*)0x05000000)
#define VRAM ((volatile u16*)0x06000000)
#define OAM ((volatile u16*)0x07000000)
#define SAVE_MEMORY ((volatile u8*)0x0E000000)

// The BIOS calls the handler in ARM state, and its interrupt waits watch the flags that the handler sets.
#define IRQ_HANDLER (*(void (*volatile*)(void))0x03007FFC)
#define BIOS_IRQ_FLAGS (*(volatile u16*)0x03007FF8)

#define RGB(red, green, blue) ((red) | (green) << 5 | (blue) << 10)
