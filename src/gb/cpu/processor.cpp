// The run loop. An instruction's cycles pass first and its effects come after them; then stalls are sat out and an
// interrupt may be taken. That full ceremony only matters near an event, so between events the loop runs quietly: it
// counts cycles and executes, and nothing else.
#include "gb/cpu/processor.h"

#include "common/run_settings.h"
#include "gb/bus.h"
#include "gb/cpu/instructions.h"
#include "gb/joypad.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"

#include <bit>

namespace {

using namespace dmg;

constexpr int kInterruptEntryCycles = 5;
constexpr int kLongestSleep = 1000;

// An instruction that an interrupt displaced has already paid for the entry's first cycle.
enum class Outcome { Completed, Displaced };

struct Fetched {
    const DmgInstruction& instruction;
    u16 next;  // the address behind the opcode
};

inline Fetched fetch(u16 address, u16 next) {
    const u8 opcode = dmgFetchByte(address);
    if (opcode != kDmgPrefixOpcode) [[likely]]
        return {dmgInstructions[opcode], next};
    return {dmgInstructions[kDmgPrefixPage + dmgFetchByte(next)], u16(next + 1)};
}

void countEnableDelay(int cycles) {
    const int delay = (dmgCpuFlags & cpu::EnableDelay) / cpu::EnableDelayUnit;
    if (cycles < delay)
        dmgCpuFlags -= cycles * cpu::EnableDelayUnit;
    else
        dmgCpuFlags = (dmgCpuFlags & ~cpu::EnableDelay) | cpu::Ime;
    if (dmgCpuFlags & cpu::Disabling)
        dmgCpuFlags &= cpu::RepeatFetch | cpu::Halted;
}

void spend(int cycles) {
    if (dmgIrqHoldOff)
        dmgIrqHoldOff = false;  // the request that was held counts as this step's
    else
        dmgIrqRaisedNow = 0;
    if (dmgCpuFlags & (cpu::Disabling | cpu::EnableDelay))
        countEnableDelay(cycles);
    dmgPassTime(cycles);
}

void enterInterrupt() {
    constexpr u16 kFirstVector = 0x40;
    const int source = std::countr_zero(dmgEnabledRequests());
    if (source == 0)
        dmgCheatApplyGameShark();  // the GameShark acts as the game enters its vertical blank
    dmgRegIf &= ~(1 << source);
    dmgPush(dmgRegPC);
    dmgRegPC = kFirstVector + 8 * source;
}

// An enabled request ends a halt, and with IME it is served. DI takes effect only afterwards.
void serveInterrupts(Outcome outcome) {
    if (dmgCpuFlags & (cpu::Ime | cpu::Halted) && dmgEnabledRequests() && !dmgIrqHoldOff) {
        if (dmgCpuFlags & cpu::Ime) {
            dmgPendingCycles = kInterruptEntryCycles - (outcome == Outcome::Displaced);
            enterInterrupt();
        }
        dmgCpuFlags &= ~(cpu::Ime | cpu::Halted | cpu::Enabling | cpu::EnableDelay);
    }
    if (dmgCpuFlags & cpu::Disabling)
        dmgCpuFlags &= cpu::RepeatFetch | cpu::Halted;
}

void sitOutStall() {
    while (dmgPendingCycles > 0) {
        const int cycles = dmgCyclesToNextEvent(dmgPendingCycles);
        dmgPendingCycles -= cycles;
        spend(cycles);
    }
}

// EI is over once the instruction after it has run. If that was DI, interrupts were never on.
void settleEnable(u16 flagsBefore) {
    if ((flagsBefore & (cpu::Enabling | cpu::EnableDelay)) == cpu::Enabling)
        dmgCpuFlags &= dmgCpuFlags & cpu::Disabling ? 0 : cpu::Ime | cpu::Halted;
}

void finishStep(Outcome outcome) {
    sitOutStall();
    serveInterrupts(outcome);
    sitOutStall();
    dmgLineBlank = false;
}

void sleep() {
    spend(dmgCyclesToNextEvent(dmgLcdOn() ? dmgModeCountdown : kLongestSleep));
    settleEnable(dmgCpuFlags);
    finishStep(Outcome::Completed);
}

bool displacedByInterrupt() {
    return dmgIrqRaisedNow & dmgEnabledRequests() && dmgCpuFlags & cpu::Ime && !dmgIrqHoldOff;
}

// False when the instruction is the trap.
bool runInstruction() {
    const auto [instruction, next] = fetch(dmgRegPC, dmgRegPC + !(dmgCpuFlags & cpu::RepeatFetch));
    dmgCpuFlags &= ~cpu::RepeatFetch;
    if (instruction.cycles == 0)
        return false;

    spend(1);
    if (displacedByInterrupt()) {
        finishStep(Outcome::Displaced);
        return true;
    }
    if (instruction.cycles > 1)
        spend(instruction.cycles - 1);

    const u16 flagsBefore = dmgCpuFlags;
    dmgRegPC = next;
    const int extraCycles = instruction.execute();
    dmgPendingCycles += extraCycles;
    settleEnable(flagsBefore);
    finishStep(Outcome::Completed);
    return true;
}

bool mayRunQuietly() {
    return !dmgIrqHoldOff && (dmgCpuFlags == 0 || (dmgCpuFlags == cpu::Ime && !dmgEnabledRequests()));
}

// Returns before the instruction that would reach the next event, or after the one that ended the quiet.
void runQuietly() {
    while (true) {
        const auto [instruction, next] = fetch(dmgRegPC, dmgRegPC + 1);
        if (instruction.cycles >= dmgQuietCycles)
            return;
        dmgQuietCycles -= instruction.cycles;
        dmgRegPC = next;
        const int extraCycles = instruction.execute();
        if (extraCycles == 0 && dmgQuietCycles > 0) [[likely]]
            continue;
        if (extraCycles >= dmgQuietCycles) {
            dmgPendingCycles += extraCycles;
            finishStep(Outcome::Completed);
            return;
        }
        dmgQuietCycles -= extraCycles;
    }
}

}  // namespace

void dmgRunCycles(int budget) {
    dmgPendingCycles = 0;
    dmgBeginRun(budget);
    do {
        if (!emulationActive)
            return dmgCatchUp();
        if (dmgHalted())
            sleep();
        else if (!runInstruction())
            return dmgCatchUp();
        if (mayRunQuietly())
            runQuietly();
    } while (dmgRunBudget > 0);

    // With the LCD off there may be no frames, and a game may be waiting for a button to switch it on.
    if (!dmgLcdOn())
        dmgReadPads();
}
