// The execute loop, in two gears. `step` takes nothing for granted. `runInWindow` does nearly all the work: it stays
// within one stretch of one memory, where fetching needs no page table and nothing special can happen.

#include "processor/slice.h"

#include "processor/conditions.h"
#include "processor/opcode_tables.h"

namespace {

// The cartridge counts addresses by itself only within 128 KB; at the next block it must be addressed anew.
constexpr u32 kCartridgeBlock = 0x20000;

constexpr bool startsOddCartridgeBlock(u32 address) {
    return (address & (0x08000000 | (2 * kCartridgeBlock - 1))) == (0x08000000 | kCartridgeBlock);
}

// The address that the next instruction's turn will fetch from.
template <class State> u32 fetchAddress() {
    return reg(arm::PC) + State::kWidth;
}

// Takes in a fetched opcode, and gives out the one to execute.
template <class State> u32 advancePipeline(u32 fetched) {
    armNextInsnAddr = std::exchange(reg(arm::PC), fetchAddress<State>());
    return std::exchange(armPrefetchWords[0], std::exchange(armPrefetchWords[1], fetched));
}

template <class State> bool passesCondition(u32 opcode) {
    const auto condition = Condition(opcode >> 28);
    return !State::kIsArm || __builtin_expect(condition == Condition::Always, true) || conditionHolds(condition);
}

template <class State> Cost execute(u32 opcode) {
    return (State::kIsArm ? armOpcodeTable[armTableIndex(opcode)] : thumbOpcodeTable[thumbTableIndex(opcode)])(opcode);
}

template <class State> Cost step() {
    const u32 address = armNextInsnAddr;
    if (State::kIsArm && startsOddCartridgeBlock(address))
        gbaPrefetchCounter = kPrefetchStopped;

    const u32 opcode = advancePipeline<State>(gbaPeek<typename State::Opcode>(fetchAddress<State>()));
    if (!passesCondition<State>(opcode))
        return 1 + State::seqWait(address);
    const Cost cost = execute<State>(opcode);
    return cost == kPlainCost ? 1 + State::seqWait(State::kIsArm ? armNextInsnAddr : address) : cost;
}

// The fetch addresses that lie in one piece on the host. A window begins a little way in, so that the instructions
// still in the pipeline come from the same memory and are clear of a cartridge block's start.
struct FetchWindow {
    const u8* bytes;
    u32 start;
    u32 size;

    template <class State> static FetchWindow around(u32 address) {
        constexpr u32 kMargin = 3 * State::kWidth;
        constexpr u32 kLargest = State::kIsArm ? kCartridgeBlock : 1 << 24;
        const PageEntry& page = gbaPageTable[pageOf(address)];
        const u32 mask = page.mask & (kLargest - 1);
        const u32 start = (address & ~mask) + kMargin;
        return {page.at(start), start, mask > kMargin ? mask + 1 - kMargin : 0};
    }

    bool contains(u32 address) const { return address - start < size; }
};

// Executes at least one instruction. Returns what the last one reported, if that is still to be dealt with, or 0.
template <class State, bool OnCartridge> [[gnu::noinline]] Cost runInWindow(FetchWindow window) {
    if (isOnCartridgeBus(window.start) != OnCartridge)
        __builtin_unreachable();  // lets the compiler drop half of the wait routine

    const u32 startPc = window.start - State::kWidth;
    for (u32 offset = reg(arm::PC) - startPc; offset < window.size; offset = reg(arm::PC) - startPc) {
        const u32 opcode = advancePipeline<State>(loadLe<typename State::Opcode>(window.bytes + offset));
        Cost cost = passesCondition<State>(opcode) ? execute<State>(opcode) : kPlainCost;
        if (cost == kPlainCost)
            cost = 1 + State::seqWait(window.start);
        else if (cost < 0) [[unlikely]]
            return cost;

        gbaCyclesDone += cost;
        if (gbaCyclesDone >= gbaNextEventAt) [[unlikely]]
            break;
    }
    return 0;
}

template <class State> Cost runSome() {
    if (armInstructionHook) {
        armInstructionHook();
        return step<State>();
    }
    const auto window = FetchWindow::around<State>(fetchAddress<State>());
    if (!window.contains(fetchAddress<State>()))
        return step<State>();
    return isOnCartridgeBus(window.start) ? runInWindow<State, true>(window) : runInWindow<State, false>(window);
}

template <class State> bool runSlice() {
    do {
        const Cost cost = runSome<State>();
        if (cost == kBreakpointMet)
            return false;
        gbaCyclesDone += std::abs(cost);
    } while (gbaCyclesDone < gbaNextEventAt && armIsArmState == State::kIsArm && !gbaHalted && gbaBiosCallCycles == 0);
    return true;
}

}  // namespace

bool armRunSlice() {
    return runSlice<Arm>();
}

bool thumbRunSlice() {
    return runSlice<Thumb>();
}
