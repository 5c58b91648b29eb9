// The execute loop, in two gears. `step` takes nothing for granted. `runInWindow` does nearly all the work: it stays
// within one stretch of one memory, where fetching needs no page table and nothing special can happen.

#include "processor/slice.h"

#include "processor/conditions.h"
#include "processor/opcode_tables.h"
#include "processor/page_table.h"

namespace {

constexpr u32 kCartridgeStart = 0x08000000;

// The cartridge counts addresses by itself only within 128 KB; at the next block it must be addressed anew.
constexpr u32 kCartridgeBlock = 0x20000;

constexpr bool startsOddCartridgeBlock(u32 address) {
    return (address & (kCartridgeStart | (2 * kCartridgeBlock - 1))) == (kCartridgeStart | kCartridgeBlock);
}

// The processor's place in its program, for the loops to keep in the host's registers.
template <class State> struct Pipeline {
    size_t pc = reg(arm::PC);
    u32 next = armPrefetchWords[0];
    u32 afterNext = armPrefetchWords[1];

    ~Pipeline() { armPrefetchWords = {next, afterNext}; }

    size_t fetchAddress() const { return pc + State::kWidth; }

    // Takes in the opcode from `fetchAddress`, and gives out the one to execute.
    u32 advance(u32 fetched) {
        armNextInsnAddr = pc;
        reg(arm::PC) = pc += State::kWidth;
        return std::exchange(next, std::exchange(afterNext, fetched));
    }
};

template <class State> bool passesCondition(u32 opcode) {
    constexpr u32 kAlways = static_cast<u32>(Condition::Always) << 28;
    if (!State::kIsArm || opcode - kAlways < 1 << 28) [[likely]]
        return true;
    return conditionHolds(Condition(opcode >> 28));
}

template <class State> Cost execute(u32 opcode) {
    return (State::kIsArm ? armOpcodeTable[armTableIndex(opcode)] : thumbOpcodeTable[thumbTableIndex(opcode)])(opcode);
}

template <class State> Cost step() {
    const u32 address = armNextInsnAddr;
    if (State::kIsArm && startsOddCartridgeBlock(address))
        gbaPrefetchCounter = kPrefetchStopped;

    Pipeline<State> pipeline;
    const u32 opcode = pipeline.advance(gbaPeek<typename State::Opcode>(pipeline.fetchAddress()));
    if (!passesCondition<State>(opcode))
        return 1 + State::seqWait(address);
    const Cost cost = execute<State>(opcode);
    return cost == kPlainCost ? 1 + State::seqWait(State::kIsArm ? armNextInsnAddr : address) : cost;
}

// The addresses that lie in one piece on the host. Running in a window starts a little way in, so that the instructions
// already in the pipeline come from the same memory and are clear of a cartridge block's start.
template <class State> class FetchWindow {
public:
    explicit FetchWindow(u32 address) {
        constexpr u32 kLargest = State::kIsArm ? kCartridgeBlock : 1 << 24;
        const PageEntry& page = gbaPageTable[pageOf(address)];
        const u32 mask = page.mask & (kLargest - 1);
        start_ = address & ~mask;
        lastPc_ = start_ + (mask & ~(State::kWidth - 1));
        size_ = mask > 2 * kMargin ? lastPc_ - start_ - kMargin : 0;
        origin_ = reinterpret_cast<uintptr_t>(page.at(start_)) - start_;
    }

    u32 start() const { return start_; }
    bool endsAt(size_t pc) const { return pc >= lastPc_; }
    bool contains(size_t pc) const { return pc - start_ - kMargin < size_; }
    // The origin is kept as a number: it may lie outside any host block, where a pointer could not point.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    u32 fetch(size_t address) const { return loadLe<typename State::Opcode>(reinterpret_cast<u8*>(origin_ + address)); }

private:
    static constexpr u32 kMargin = 2 * State::kWidth;

    size_t start_;
    size_t size_;
    size_t lastPc_;
    uintptr_t origin_;  // where address 0 would be
};

// The cost of a plain instruction in the console's own memories, where it never changes.
template <class State> struct ConsoleFetch {
    u32 cycles;

    explicit ConsoleFetch(u32 address) : cycles(1 + State::kSeqWaits[waitRegionOf(address)]) {}

    Cost charge() const {
        if (!State::kIsArm)
            gbaPrefetchCounter = 0;
        return cycles;
    }
};

// The same in the cartridge, where it depends on WAITCNT and on what has been read ahead.
template <class State> struct CartridgeFetch {
    u32 address;
    const u8& wait = State::kSeqWaits[waitRegionOf(address)];

    Cost charge() const {
        if (!isOnCartridgeBus(address))
            __builtin_unreachable();  // lets the compiler drop half of the wait routine
        return 1 + (gbaPrefetchCounter == 0 ? wait : State::seqWait(address));
    }
};

// Executes at least one instruction. Returns what the last one reported, if that is still to be dealt with, or 0.
template <class State, class PlainFetch>
[[gnu::noinline, gnu::flatten]] Cost runInWindow(const FetchWindow<State> window) noexcept {
    const PlainFetch plainFetch{window.start()};
    Pipeline<State> pipeline;
    while (!window.endsAt(pipeline.pc)) {
        const u32 opcode = pipeline.advance(window.fetch(pipeline.fetchAddress()));
        Cost cost = passesCondition<State>(opcode) ? execute<State>(opcode) : kPlainCost;
        if (cost == kPlainCost) [[likely]] {
            cost = plainFetch.charge();
        } else if (cost > kCycleBits) {
            if (cost >= kStatusChanged || !window.contains(reg(arm::PC))) [[unlikely]]
                return cost;
            pipeline.pc = reg(arm::PC);
            pipeline.next = window.fetch(pipeline.pc - State::kWidth);
            pipeline.afterNext = window.fetch(pipeline.pc);
            cost &= kCycleBits;
        } else if (State::kIsArm && reg(arm::PC) != static_cast<u32>(pipeline.pc)) [[unlikely]] {
            return cost;  // a multiply or a write-back has changed R15 behind the pipeline's back
        }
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
    const FetchWindow<State> window(reg(arm::PC));
    const bool pipelineIsInStep = reg(arm::PC) == armNextInsnAddr + State::kWidth;
    if (pipelineIsInStep && window.contains(reg(arm::PC))) {
        if (isOnCartridgeBus(window.start()))
            return runInWindow<State, CartridgeFetch<State>>(window);
        if (window.start() < kCartridgeStart)
            return runInWindow<State, ConsoleFetch<State>>(window);
    }
    return step<State>();
}

template <class State> bool runSlice() {
    do {
        const Cost cost = runSome<State>();
        if (cost & kJumped)
            armReloadPipeline();
        if (cost & kBreakpointMet)
            return false;
        gbaCyclesDone += cost & kCycleBits;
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
