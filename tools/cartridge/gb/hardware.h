// The Game Boy as a cartridge sees it.
#pragma once

#include "../types.h"

#define MEMORY(address) (*(volatile u8*)(address))

#define P1 MEMORY(0xFF00)
#define SB MEMORY(0xFF01)
#define SC MEMORY(0xFF02)
#define DIV MEMORY(0xFF04)
#define TIMA MEMORY(0xFF05)
#define TAC MEMORY(0xFF07)
#define IF MEMORY(0xFF0F)
#define LCDC MEMORY(0xFF40)
#define STAT MEMORY(0xFF41)
#define SCY MEMORY(0xFF42)
#define SCX MEMORY(0xFF43)
#define LY MEMORY(0xFF44)
#define DMA MEMORY(0xFF46)
#define BGP MEMORY(0xFF47)
#define WY MEMORY(0xFF4A)
#define WX MEMORY(0xFF4B)
#define KEY1 MEMORY(0xFF4D)
#define VBK MEMORY(0xFF4F)
#define BCPS MEMORY(0xFF68)
#define BCPD MEMORY(0xFF69)
#define OCPS MEMORY(0xFF6A)
#define OCPD MEMORY(0xFF6B)
#define IE MEMORY(0xFFFF)

#define VRAM ((volatile u8*)0x8000)
#define OAM ((volatile u8*)0xFE00)

// Sends a byte on the serial port and returns the answer.
static inline u8 serialExchange(u8 byte) {
    SB = byte;
    SC = 0x81;
    while (SC & 0x80) {
    }
    return SB;
}
