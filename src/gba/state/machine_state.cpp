/*
 * Builds one ordered list of the console's fields and uses it both to write a state and to read
 * one back. Reading fills a StagedState, where the DMA addresses and timer counts of older
 * versions are converted and the result is checked, so the running machine stays as it is until
 * the caller commits. After the commit, gbaMachineStateLoaded works out from the restored values
 * what the list does not hold.
 */
#include "gba/state/machine_state.h"

#include "common/frame_buffer.h"
#include "gba/core.h"
#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/lcd.h"
#include "gba/save/save_chips.h"
#include "gba/state/state_versions.h"
#include "gba/timers.h"
#include "gba/video/video.h"
#include "processor/bus.h"
#include "processor/registers.h"

#include <algorithm>

namespace {

constexpr size_t kBarePictureBytes = 240 * 160 * 4;
constexpr size_t kPictureBytes = 241 * 162 * 4;

constexpr s32 kTimerRange = 0x10000;
// 0x10000 counts of 1024 cycles each, 67108864 in all, which an s32 holds with room to spare.
constexpr s32 kLongestTimerPeriod = kTimerRange << kTimerShifts.back();

// A slow instruction can carry a countdown past zero, and a run can end before it has caught up.
constexpr s32 kMostOverdue = kLineDrawCycles;

void append(StateFields& fields, std::initializer_list<StateField> more) {
    fields.insert(fields.end(), more);
}

template <u32 Size> StateField whole(MemoryRegion<Size>& memory) {
    return {memory.data(), Size};
}

// The order of the fields is the layout of the stream, so a new field needs a version test here,
// or older states would be read out of step from that point on.
StateFields gbaStateFields(int version) {
    StateFields fields{armRegisterFile};
    for (const u32 offset : kShadowedRegisters)
        fields.push_back(gbaShadow(offset));
    append(fields, {gbaHalted, gbaHaltState, gbaLcdCountdown});
    for (int n = 0; n < kTimerCount; ++n)
        append(fields, {gbaTimerOn[n], gbaTimerTicks[n], gbaTimerReload[n], gbaTimerShift[n]});
    for (int n = 0; n < kDmaChannelCount; ++n)
        append(fields, {gbaDmaSource[n], gbaDmaDest[n]});
    append(fields, {gbaEffectsActive, gbaWindowsActive, armFlagN, armFlagC, armFlagZ, armFlagV, armIsArmState,
                    armIrqAllowed, armNextInsnAddr, armCurrentMode, gbaDetectedSaveType});

    if (version >= state_version::StopFlag)
        fields.emplace_back(gbaStopped, sizeof(s32));
    if (version >= state_version::IrqDelay)
        fields.push_back(gbaIrqDelayCycles);

    const StateField picture{framePix, version >= state_version::FrameMargins ? kPictureBytes : kBarePictureBytes};
    append(fields, {whole(gbaIramRegion), whole(gbaPramRegion), whole(gbaWramRegion), whole(gbaVramRegion),
                    whole(gbaOamRegion), picture, whole(gbaIoRegion)});
    return fields;
}

// Swaps a working address with the register pair that holds its two halves. With 0x08001234 stored
// and the pair at 0x0200 and 0x0010, the working address becomes 0x02000010 and the pair 0x0800
// and 0x1234. `stored` must be taken before the first set overwrites it.
void exchangeWithRegisters(StagedState& staged, u32& workingAddress, u32 offset) {
    u16& low = gbaShadow(offset);
    u16& high = gbaShadow(offset + 2);
    const u32 stored = staged.get(workingAddress);
    staged.set(workingAddress, u32{staged.get(high)} << 16 | staged.get(low));
    staged.set(low, stored);
    staged.set(high, stored >> 16);
}

void convertOldDma(StagedState& staged) {
    for (int n = 0; n < kDmaChannelCount; ++n) {
        exchangeWithRegisters(staged, gbaDmaSource[n], io::dma(n, io::DM0SAD_L));
        exchangeWithRegisters(staged, gbaDmaDest[n], io::dma(n, io::DM0DAD_L));
    }
}

// Turns cycles counted upwards into cycles left. With the counter register at 0xFF00 and a shift
// of 6, 256 counts make 16384 cycles; 1000 already counted leave 15384.
void convertOldTimers(StagedState& staged) {
    for (int n = 0; n < kTimerCount; ++n) {
        const s32 shift = kTimerShifts[staged.get(gbaShadow(io::timer(n, io::TM0CNT))) & kTimerPrescaler];
        const u32 counts = kTimerRange - staged.get(gbaShadow(io::timer(n, io::TM0D)));
        staged.set(gbaTimerShift[n], shift);
        staged.set(gbaTimerTicks[n], (counts << shift) - staged.get(gbaTimerTicks[n]));
    }
}

bool within(s32 value, s32 lowest, s32 highest) {
    return value >= lowest && value <= highest;
}

bool timersArePossible(const StagedState& staged) {
    for (int n = 0; n < kTimerCount; ++n) {
        // The conversion can leave an idle timer far below zero; starting it sets it afresh.
        const s32 lowestTicks = staged.get(gbaTimerOn[n]) ? -kMostOverdue : -kLongestTimerPeriod;
        // The shift must be one from the table because periods are computed with it, and a reload
        // value of at most 0xFFFF leaves at least one count, so a period is never zero.
        if (!std::ranges::count(kTimerShifts, staged.get(gbaTimerShift[n])) ||
            !within(staged.get(gbaTimerReload[n]), 0, kTimerRange - 1) ||
            !within(staged.get(gbaTimerTicks[n]), lowestTicks, kLongestTimerPeriod))
            return false;
    }
    return true;
}

// The V-blank flag only raises the limit for VCOUNT; without it, the line must be a visible one.
bool displayIsPossible(const StagedState& staged) {
    const bool inVBlank = staged.get(gbaShadow(io::DISPSTAT)) & dispstat::InVBlank;
    return staged.get(gbaShadow(io::VCOUNT)) < (inVBlank ? kLinesPerFrame : kVisibleLines) &&
           within(staged.get(gbaLcdCountdown), -kMostOverdue, kLineDrawCycles);
}

}  // namespace

void gbaMachineSaveState(ByteWriter& stream) {
    writeStateFields(gbaStateFields(state_version::Current), stream);
}

void gbaMachineReadState(ByteReader& stream, int version, StagedState& staged) {
    // Versions before 3 lack the stop flag and those before 4 the delay, so both get a resting
    // value. This comes before the read, which then replaces it with the state's own value where
    // there is one.
    staged.set(gbaStopped, false);
    staged.set(gbaIrqDelayCycles, 0);
    readStateFields(gbaStateFields(version), stream, staged);

    if (version < state_version::DmaWorkingAddresses)
        convertOldDma(staged);
    if (version < state_version::TimerCountdowns)
        convertOldTimers(staged);
    // The limits hold for converted values, so the check comes last. Failing the reader is the
    // whole report: the caller tests it once all blocks are read.
    if (!timersArePossible(staged) || !displayIsPossible(staged))
        stream.fail();
}

void gbaMachineStateLoaded() {
    gbaClearTransientState();
    if (gbaShadow(io::IE))
        gbaBiosLatchWord = kBiosLatchAfterIrq;  // a game that has switched interrupts on has almost surely taken one

    // A delay that has run below zero counts as over: -3 becomes 0 with nothing pending, while 5
    // stays 5 and pending.
    gbaIrqDelayCycles = std::max(gbaIrqDelayCycles, 0);
    gbaIrqPending = gbaIrqDelayCycles > 0;

    gbaRestoreVideo();
    armReloadPipeline();
    gbaWriteIoRegister(io::WAITCNT, gbaIoRegion.read<u16>(io::WAITCNT));
}
