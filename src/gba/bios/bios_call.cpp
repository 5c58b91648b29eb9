/*
 * Answers the processor's SWIs, either on the host or by passing them to firmware code that the
 * emulated processor runs. gbaBiosCall turns the SWI's comment into a call number and serves the
 * two debugger calls, then either raises a real SWI or charges the call's time and has emulate do
 * the work. The charge comes first because it is worked out from registers and memory that the
 * work may change.
 */
#include "gba/bios/bios_call.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "gba/bios/call_cost.h"
#include "gba/bios/call_registers.h"
#include "gba/bios/copy_calls.h"
#include "gba/bios/math_calls.h"
#include "gba/bios/reset_calls.h"
#include "gba/bios/unpack_calls.h"
#include "gba/interrupts.h"
#include "gba/ports/debug_print.h"
#include "gba/sound/sound.h"
#include "processor/bus.h"
#include "processor/status.h"

#include <utility>

using namespace bios;

namespace {

constexpr u32 kFirmwareChecksum = 0xBAAE187F;

void warnOfUnsupported(BiosCall call) {
    // The exchange sets the flag and gives back its old value, so just the first unsupported call
    // opens the box.
    if (!std::exchange(biosWarningShown, true))
        hostErrorBox(Message::UnsupportedBiosFunction, static_cast<u32>(call),
                     armNextInsnAddr - (armIsArmState ? 4 : 2));
}

void emulate(BiosCall call) {
    switch (call) {
    case BiosCall::SoftReset: return gbaBiosSoftReset();
    case BiosCall::RegisterRamReset: return gbaBiosRegisterRamReset(r0);
    case BiosCall::Halt: return gbaHalt();
    case BiosCall::Stop: return gbaStop();
    // These four enter through the SWI vector; in the built-in image, entries 4 to 7 of the call
    // table lead to their routines.
    case BiosCall::IntrWait:
    case BiosCall::VBlankIntrWait:
    case BiosCall::Div:
    case BiosCall::DivArm: return gbaRaiseSwi();
    case BiosCall::Sqrt: return gbaBiosSqrt();
    case BiosCall::ArcTan: return gbaBiosArcTan();
    case BiosCall::ArcTan2: return gbaBiosArcTan2();
    case BiosCall::CpuSet: return gbaBiosCpuSet();
    case BiosCall::CpuFastSet: return gbaBiosCpuFastSet();
    case BiosCall::Checksum: r0 = kFirmwareChecksum; return;
    case BiosCall::BgAffineSet: return gbaBiosBgAffineSet();
    case BiosCall::ObjAffineSet: return gbaBiosObjAffineSet();
    case BiosCall::BitUnPack: return gbaBiosBitUnPack();
    case BiosCall::LZ77UnCompWram: return gbaBiosLZ77UnCompWram();
    case BiosCall::LZ77UnCompVram: return gbaBiosLZ77UnCompVram();
    case BiosCall::HuffUnComp: return gbaBiosHuffUnComp();
    case BiosCall::RLUnCompWram: return gbaBiosRLUnCompWram();
    case BiosCall::RLUnCompVram: return gbaBiosRLUnCompVram();
    case BiosCall::Diff8bitUnFilterWram: return gbaBiosDiff8bitUnFilterWram();
    case BiosCall::Diff8bitUnFilterVram: return gbaBiosDiff8bitUnFilterVram();
    case BiosCall::Diff16bitUnFilter: return gbaBiosDiff16bitUnFilter();
    case BiosCall::SoundBias: return r0 ? gbaSoundOutputPause() : gbaSoundOutputResume();
    case BiosCall::MidiKey2Freq: return gbaBiosMidiKey2Freq();
    case BiosCall::SoundJumpList: return gbaBiosSoundJumpList();
    default: warnOfUnsupported(call);
    }
}

}  // namespace

void gbaBiosCall(u32 comment) {
    // An ARM SWI has the call number in bits 16 to 23, a Thumb one in its low byte: 0x0B0000 and
    // 0x0B both mean CpuSet.
    const auto call = static_cast<BiosCall>(armIsArmState ? comment >> 16 : comment);

    // These two are a debugger's, so no firmware knows them.
    if (call == BiosCall::DebugPrint)
        return gbaDebugPrint(r0);
    if (call == BiosCall::AgbPrintFlush)
        return gbaAgbPrintOutput();

    if (biosFileInUse)
        return gbaRaiseSwi();

    // A call without an estimate leaves gbaBiosCallCycles as it was.
    if (const auto cycles = gbaBiosCallCost(call))
        gbaBiosCallCycles = *cycles;
    emulate(call);
}
