#include "gb/dma.h"

#include "gb/cpu/processor.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"

#include <algorithm>

namespace {

using namespace dmg;

constexpr int kBlockSize = 16;
constexpr int kBlockCycles = 8;  // at single speed

constexpr u8 kHblankMode = 0x80;
constexpr u8 kBlocksLessOne = 0x7F;
constexpr u8 kIdle = 0xFF;

// The engines see memory as it is mapped, past every mapper and lock.
void dmgCopyBytes(int count, u16 source, u16 destination) {
    while (count-- > 0)
        dmgMappedByte(destination++) = dmgMappedByte(source++);
}

u16 inVideoRam(int address) {
    return kVram | (address & (kVramBankSize - kBlockSize));
}

void copyBlock() {
    dmgCopyBytes(kBlockSize, dmgHdmaSource & -kBlockSize, inVideoRam(dmgHdmaDest));
    dmgHdmaSource = u16(dmgHdmaSource + kBlockSize);
    dmgHdmaDest = inVideoRam(dmgHdmaDest + kBlockSize);
}

void copyAll(int blocks) {
    dmgPendingCycles = (blocks * kBlockCycles + 1) << dmgDoubleSpeed;
    while (blocks-- > 0)
        copyBlock();
    std::fill(&dmgRegHdma1, &dmgRegHdma5 + 1, kIdle);
}

void writeControl(u8 value) {
    const int blocks = (value & kBlocksLessOne) + 1;
    dmgHdmaLength = blocks * kBlockSize;
    const bool wasActive = dmgHdmaActive;
    dmgHdmaActive = value & kHblankMode;
    dmgRegHdma5 = dmgHdmaActive ? value & kBlocksLessOne : kIdle;
    if (wasActive)
        return;
    if (!dmgHdmaActive)
        copyAll(blocks);
    else if (dmgDisplayState == LcdMode::Hblank)
        dmgHdmaBlock();
}

}  // namespace

void dmgWriteOamDma(u8 value) {
    dmgCopyBytes(kUnusable - kOam, value << 8, kOam);
    dmgRegDma = value;
}

void dmgWriteHdma(u16 address, u8 value) {
    switch (address) {
    case io::HDMA1:
        dmgRegHdma1 = value >= kVram >> 8 && value < kCartRam >> 8 ? 0 : value;  // video RAM is no source
        dmgHdmaSource = dmgRegHdma1 << 8 | (dmgHdmaSource & 0xF0);
        break;
    case io::HDMA2:
        dmgRegHdma2 = value & 0xF0;
        dmgHdmaSource = (dmgHdmaSource & 0xFF00) | dmgRegHdma2;
        break;
    case io::HDMA3:
        dmgRegHdma3 = value & 0x1F;
        dmgHdmaDest = inVideoRam(dmgRegHdma3 << 8 | (dmgHdmaDest & 0xF0));
        break;
    case io::HDMA4:
        dmgRegHdma4 = value & 0xF0;
        dmgHdmaDest = inVideoRam((dmgHdmaDest & 0xFF00) | dmgRegHdma4);
        break;
    case io::HDMA5: writeControl(value); break;
    }
}

void dmgHdmaBlock() {
    copyBlock();
    if (dmgHdmaSource == kVram)
        dmgHdmaSource = kCartRam;
    dmgHdmaLength -= kBlockSize;
    dmgRegHdma1 = dmgHdmaSource >> 8;
    dmgRegHdma2 = dmgHdmaSource & 0xFF;
    dmgRegHdma3 = dmgHdmaDest >> 8;
    dmgRegHdma4 = dmgHdmaDest & 0xFF;
    if (--dmgRegHdma5 == kIdle)
        dmgHdmaActive = false;
    dmgPendingCycles = (kBlockCycles << dmgDoubleSpeed) + 1 + dmgHalted();
}
