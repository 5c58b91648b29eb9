/*
 * Keeps the status in two forms, the packed CPSR word and separate flag variables, and moves
 * registers between their banks when the mode changes. gbaChangeMode is the hub: it packs the
 * status, puts the old mode's registers away, fetches the new mode's and unpacks what CPSR then
 * holds. The exceptions enter through it before they jump to a vector, and armRestoreStatus
 * returns through it.
 */
#include "processor/status.h"

#include "common/host.h"
#include "processor/bus.h"
#include "processor/instruction.h"
#include "processor/slice.h"

#include <algorithm>
#include <bitset>
#include <optional>

namespace {

constexpr u32 kUndefinedVector = 0x04;
constexpr u32 kSwiVector = 0x08;
constexpr u32 kIrqVector = 0x18;

// A faulty game can enter such a mode every few instructions, and each report is a box that the user must close.
std::bitset<arm::ModeBits + 1> reportedModes;

// Where a mode keeps its registers while another one runs; nothing for a number that names no mode.
std::optional<u32> bankOf(u32 mode) {
    switch (mode) {
    case arm::UserMode:
    case arm::SystemMode: return arm::UserBank;
    case arm::FiqMode: return arm::FiqBank;
    case arm::IrqMode: return arm::IrqBank;
    case arm::SupervisorMode: return arm::SupervisorBank;
    case arm::AbortMode: return arm::AbortBank;
    case arm::UndefinedMode: return arm::UndefinedBank;
    default: return std::nullopt;
    }
}

// The range ends before SP, so R8 to R12 trade places with the spare set. The swap undoes itself,
// so the same call serves entering and leaving FIQ mode.
void exchangeHighRegisters() {
    std::swap_ranges(&reg(8), &reg(arm::SP), &reg(arm::OtherHighRegisters));
}

void bankOut(u32 bank) {
    if (bank == arm::FiqBank)
        exchangeHighRegisters();
    reg(bank) = reg(arm::SP);
    reg(bank + 1) = reg(arm::LR);
    if (bank == arm::UserBank)
        reg(arm::SPSR) = reg(arm::CPSR);  // with no saved status to return to, the present one stays
    else
        reg(bank + 2) = reg(arm::SPSR);
}

void bankIn(u32 bank, bool saveStatus) {
    if (bank == arm::FiqBank)
        exchangeHighRegisters();
    reg(arm::SP) = reg(bank);
    reg(arm::LR) = reg(bank + 1);
    // This has to come before SPSR is overwritten below: here it still holds the saved status of
    // the mode being left.
    if (!saveStatus)
        reg(arm::CPSR) = reg(arm::SPSR);
    if (bank != arm::UserBank)
        reg(arm::SPSR) = saveStatus ? reg(arm::CPSR) : reg(bank + 2);
}

void reportUnsupportedMode(u32 mode) {
    if (reportedModes[mode & arm::ModeBits])
        return;
    reportedModes[mode & arm::ModeBits] = true;
    hostErrorBox(Message::UnsupportedArmMode, mode);
}

void enterException(u32 mode, u32 vector, u32 returnAddress) {
    // This goes first because it puts away the interrupted mode's LR and saves its state bit in
    // SPSR; the lines below overwrite LR and the state.
    gbaChangeMode(mode, true, false);
    armIsArmState = true;
    armIrqAllowed = false;
    reg(arm::LR) = returnAddress;
    reg(arm::PC) = vector;
    armRefillPipeline();
}

// R15 less one instruction: inside a handler that is the following instruction, between two the next one.
u32 resumeAddress() {
    // An ARM instruction at 0x1000 sees R15 as 0x1008 and resumes at 0x1004; a THUMB one there
    // sees 0x1004 and resumes at 0x1002.
    return reg(arm::PC) - (armIsArmState ? Arm::kWidth : Thumb::kWidth);
}

constexpr u32 bitIf(bool condition, u32 statusBit) {
    return condition ? statusBit : 0;
}

}  // namespace

void gbaPackCpsr() {
    reg(arm::CPSR) = bitIf(armFlagN, arm::NegativeBit) | bitIf(armFlagZ, arm::ZeroBit) |
                     bitIf(armFlagC, arm::CarryBit) | bitIf(armFlagV, arm::OverflowBit) |
                     bitIf(!armIrqAllowed, arm::IrqDisabledBit) | (reg(arm::CPSR) & arm::FiqDisabledBit) |
                     bitIf(!armIsArmState, arm::ThumbBit) | (armCurrentMode & arm::ModeBits);
}

void gbaUnpackCpsr(bool checkInterrupts) {
    const u32 cpsr = reg(arm::CPSR);
    armFlagN = cpsr & arm::NegativeBit;
    armFlagZ = cpsr & arm::ZeroBit;
    armFlagC = cpsr & arm::CarryBit;
    armFlagV = cpsr & arm::OverflowBit;
    armIsArmState = !(cpsr & arm::ThumbBit);
    armIrqAllowed = !(cpsr & arm::IrqDisabledBit);
    if (checkInterrupts && armIrqAllowed && gbaInterruptLineActive())
        gbaEndSlice();
}

void gbaChangeMode(u32 mode, bool saveStatus, bool checkInterrupts) {
    gbaPackCpsr();
    if (const auto bank = bankOf(armCurrentMode))
        bankOut(*bank);
    // A number that names no mode brings no registers in: the old mode's stay in use, and CPSR is
    // not taken from SPSR.
    if (const auto bank = bankOf(mode))
        bankIn(*bank, saveStatus);
    else
        reportUnsupportedMode(mode);
    armCurrentMode = mode;
    gbaUnpackCpsr(checkInterrupts);
    // On entry to an exception the word still carries the old mode's bits, which unpacking
    // ignores; this puts the new ones in.
    gbaPackCpsr();
}

bool armIsMode(u32 mode) {
    return bankOf(mode).has_value();
}

bool armModeHasSpsr() {
    return armCurrentMode != arm::UserMode && armCurrentMode != arm::SystemMode;
}

void armRestoreStatus() {
    if (armModeHasSpsr())
        gbaChangeMode(reg(arm::SPSR) & arm::ModeBits, false, true);
}

void gbaRaiseUndefined() {
    enterException(arm::UndefinedMode, kUndefinedVector, resumeAddress());
}

void gbaRaiseSwi() {
    enterException(arm::SupervisorMode, kSwiVector, resumeAddress());
}

// In either state the handler returns with SUBS PC, LR, #4.
void gbaRaiseIrq() {
    // With the next THUMB instruction at 0x102, LR becomes 0x106, and the handler's subtraction
    // gives 0x102 again.
    enterException(arm::IrqMode, kIrqVector, resumeAddress() + 4);
    gbaBiosLatchWord = kBiosLatchAfterIrq;
}

void armResetProcessor() {
    armRegisterFile.fill(0);
    armCurrentMode = arm::SystemMode;
    // The zeroed word unpacks to clear flags, ARM state and interrupts allowed.
    gbaUnpackCpsr(false);
    reportedModes.reset();
}
