/*
 * Copies memory for the DMA channels and charges the time to gbaDmaPendingCycles instead of
 * spending it. Setting a channel's enable bit through gbaWriteDmaControl loads its working
 * addresses and runs it at once if its timing is Immediate; otherwise it stays armed until
 * gbaCheckDma is called with the reason it waits for. Each run is a transfer followed by finish,
 * which raises the interrupt, reloads the destination and clears the enable bit as the control
 * register asks. Writes made by a copy can re-enter this code, and transferringChannels keeps a
 * channel from starting inside itself.
 */
#include "gba/dma.h"

#include "gba/interrupts.h"
#include "processor/bus.h"
#include "processor/registers.h"
#include "processor/wait_states.h"

#include <algorithm>
#include <utility>

namespace {

// The bits of DMnCNT_H.
constexpr int kDestinationModeShift = 5;
constexpr int kSourceModeShift = 7;
constexpr u16 kRepeat = 1 << 9;
constexpr u16 kMovesWords = 1 << 10;
constexpr int kTimingShift = 12;
constexpr u16 kIrqAtEnd = 1 << 14;
constexpr u16 kEnable = 1 << 15;

// In the order of the two-bit register fields, which addressMode casts directly.
// IncrementAndReload counts up like Increment; finish does the reload, for the destination only.
enum class AddressMode { Increment, Decrement, Fixed, IncrementAndReload };

// A sound request ignores the count, the width bit and the destination mode in the registers.
constexpr u32 kWordsPerFifoRequest = 4;
constexpr int kLastChannel = kDmaChannelCount - 1;

// A second's worth. Only a runaway game gets here, and the frame loop gives up on it long before.
constexpr s32 kMostPendingCycles = 1 << 24;

// A transfer can write to the DMA registers themselves, and so start others from inside itself.
u32 transferringChannels = 0;

constexpr AddressMode addressMode(u16 control, int shift) {
    return AddressMode(control >> shift & 3);
}

constexpr s32 direction(AddressMode mode) {
    return mode == AddressMode::Fixed ? 0 : mode == AddressMode::Decrement ? -1 : 1;
}

u16 controlOf(int channel) {
    return gbaShadow(io::dma(channel, io::DM0CNT_H));
}

// A count of 0 is the longest.
u32 unitCount(int channel) {
    // Taken from the shadow, since the readable register holds 0 and would make every transfer the
    // longest.
    const u32 count = gbaShadow(io::dma(channel, io::DM0CNT_L));
    return count != 0 ? count : channel == kLastChannel ? 0x10000 : 0x4000;
}

template <class T> s32 transferCycles(u32 source, u32 destination, u32 count) {
    const WaitTable& nonSeq = sizeof(T) == 4 ? gbaWaitNonSeq32 : gbaWaitNonSeq16;
    const WaitTable& seq = sizeof(T) == 4 ? gbaWaitSeq32 : gbaWaitSeq16;
    const u32 from = std::min(pageOf(source), 0xFu);
    const u32 to = std::min(pageOf(destination), 0xFu);
    // The first unit is covered by the fixed part, the others by the product. Four units without
    // wait states cost 6 + 3 * 2 = 12. The count must not be 0, or count - 1 would wrap.
    return 6 + nonSeq[from] + seq[to] + (count - 1) * (seq[from] + seq[to] + 2);
}

// The BIOS hides from a DMA as it does from the processor.
bool isHidden(u32 source) {
    return pageOf(source) < region::Wram && pageOf(armRegisterFile[arm::PC]) != region::Bios;
}

template <class T> void gbaDmaCopy(int channel, AddressMode sourceMode, AddressMode destinationMode, u32 count) {
    // Counting down wraps on purpose: for words the step is 0xFFFFFFFC, and adding it subtracts 4.
    const u32 sourceStep = direction(sourceMode) * sizeof(T);
    const u32 destinationStep = direction(destinationMode) * sizeof(T);
    u32 source = alignedFor<T>(gbaDmaSource[channel]);
    u32 destination = gbaDmaDest[channel];

    // A nested transfer must give the outer one its length back; the outermost puts back 0.
    const u32 outerCount = std::exchange(gbaDmaRunningCount, count);
    if (isHidden(source)) {
        for (u32 unit = 0; unit < count; ++unit, destination += destinationStep)
            gbaWrite<T>(destination, 0);
    } else {
        for (u32 unit = 0; unit < count; ++unit, source += sourceStep, destination += destinationStep) {
            const T value = gbaRead<T>(source);
            // A halfword fills both halves of the bus: 0x1234 becomes 0x12341234.
            gbaDmaBusValue = sizeof(T) == 4 ? value : value * 0x10001u;
            gbaWrite<T>(destination, value);
        }
    }
    gbaDmaRunningCount = outerCount;

    // Must come before the working addresses are stored below, as the cost depends on where the
    // transfer began.
    const s32 cycles = transferCycles<T>(gbaDmaSource[channel], gbaDmaDest[channel], count);
    gbaDmaPendingCycles = std::min(gbaDmaPendingCycles + cycles, kMostPendingCycles);
    gbaDmaSource[channel] = source;
    gbaDmaDest[channel] = destination;
}

void transfer(int channel, DmaTiming reason) {
    // Channels that start each other for every unit would multiply their lengths beyond any patience.
    if (transferringChannels != 0 && gbaDmaPendingCycles == kMostPendingCycles)
        return;

    const u16 control = controlOf(channel);
    const AddressMode sourceMode = addressMode(control, kSourceModeShift);
    const AddressMode destinationMode = addressMode(control, kDestinationModeShift);
    transferringChannels |= 1 << channel;
    if (reason == DmaTiming::SoundFifo)
        gbaDmaCopy<u32>(channel, sourceMode, AddressMode::Fixed, kWordsPerFifoRequest);
    else if (control & kMovesWords)
        gbaDmaCopy<u32>(channel, sourceMode, destinationMode, unitCount(channel));
    else
        gbaDmaCopy<u16>(channel, sourceMode, destinationMode, unitCount(channel));
    transferringChannels &= ~(1 << channel);
}

void finish(int channel, DmaTiming reason) {
    // Read afresh, because the transfer may have written to this very register.
    const u16 control = controlOf(channel);
    if (channel != kLastChannel)
        gbaDmaBusActive = true;
    if (control & kIrqAtEnd) {
        gbaRequestInterrupt(irq::Dma0 << channel);
        gbaEndSlice();
    }
    if (addressMode(control, kDestinationModeShift) == AddressMode::IncrementAndReload)
        gbaDmaDest[channel] = gbaShadowPair(io::dma(channel, io::DM0DAD_L));
    // Immediate channels are switched off even with the repeat bit set. A VBlank channel with
    // 0x9000 ends as 0x1000, but with 0x9200 it stays armed.
    if (!(control & kRepeat) || reason == DmaTiming::Immediate)
        gbaStoreIo(io::dma(channel, io::DM0CNT_H), control & ~kEnable);
}

bool isWaitingFor(int channel, DmaTiming reason) {
    const u16 control = controlOf(channel);
    return (control & kEnable) && DmaTiming(control >> kTimingShift & 3) == reason;
}

}  // namespace

void gbaCheckDma(DmaTiming reason, u32 channelMask) {
    for (int channel = 0; channel < kDmaChannelCount; ++channel) {
        if (isWaitingFor(channel, reason) && (channelMask & ~transferringChannels & 1 << channel)) {
            transfer(channel, reason);
            finish(channel, reason);
        }
    }
}

// The count is write-only, and reads as 0.
void gbaWriteDmaCount(int channel, u16 value) {
    const u32 offset = io::dma(channel, io::DM0CNT_L);
    gbaShadow(offset) = value;
    gbaIoRegion.write<u16>(offset, 0);
}

void gbaWriteDmaControl(int channel, u16 value) {
    // True only when the bit goes from 0 to 1, so it has to be worked out before the new value is
    // stored. Rewriting the control of an enabled channel keeps its working addresses.
    const bool enabledNow = value & ~controlOf(channel) & kEnable;
    gbaStoreIo(io::dma(channel, io::DM0CNT_H), value);
    if (!enabledNow || transferringChannels & 1 << channel)
        return;
    gbaDmaSource[channel] = gbaShadowPair(io::dma(channel, io::DM0SAD_L));
    gbaDmaDest[channel] = gbaShadowPair(io::dma(channel, io::DM0DAD_L));
    gbaCheckDma(DmaTiming::Immediate, 1 << channel);
}

void gbaResetDma() {
    gbaDmaSource.fill(0);
    gbaDmaDest.fill(0);
}
