// The execute loop against the plain model, from random states: every register, flag, mode, pipeline word, cycle and
// step of the prefetch buffer must come out the same, for single instructions and for runs of random code.

#include "gba/dma.h"
#include "gba/machine.h"
#include "gba/memory.h"
#include "gba/save/eeprom.h"
#include "gba/save/flash.h"
#include "processor/slice.h"
#include "processor/status.h"
#include "processor/wait_states.h"
#include "rules_model.h"

#include <cstring>
#include <optional>
#include <random>
#include <sstream>

namespace {

// Everything an instruction can change, bar the devices, which the model keeps away from.
struct MachineState {
    std::array<u32, 45> registers;
    std::array<bool, 6> flags;  // N, Z, C, V, ARM state, interrupts allowed
    u32 mode, next;
    std::array<u32, 2> pipeline;
    u32 prefetchCounter;
    bool prefetchActive, prefetchEnabled;
    Bytes memory;

    // The RAMs that the generated addresses reach, one after the other.
    template <class Visit> static void forEachMemory(Visit visit) {
        visit(gbaWramRegion.bytes());
        visit(gbaIramRegion.bytes());
        visit(gbaPramRegion.bytes());
        visit(gbaVramRegion.bytes());
        visit(gbaOamRegion.bytes());
    }

    void take() {
        registers = armRegisterFile;
        flags = {armFlagN, armFlagZ, armFlagC, armFlagV, armIsArmState, armIrqAllowed};
        mode = armCurrentMode, next = armNextInsnAddr, pipeline = armPrefetchWords;
        prefetchCounter = gbaPrefetchCounter, prefetchActive = gbaPrefetchActive, prefetchEnabled = gbaPrefetchEnabled;
        memory.clear();
        forEachMemory([this](std::span<u8> bytes) { memory.insert(memory.end(), bytes.begin(), bytes.end()); });
    }

    void restore() const {
        armRegisterFile = registers;
        std::tie(armFlagN, armFlagZ, armFlagC, armFlagV, armIsArmState, armIrqAllowed) =
            std::tuple(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
        armCurrentMode = mode, armNextInsnAddr = next, armPrefetchWords = pipeline;
        gbaPrefetchCounter = prefetchCounter, gbaPrefetchActive = prefetchActive, gbaPrefetchEnabled = prefetchEnabled;
        size_t at = 0;
        forEachMemory([&](std::span<u8> bytes) {
            std::memcpy(bytes.data(), &memory[at], bytes.size());
            at += bytes.size();
        });
    }

    // The model lets the counter's stop bit travel upwards where the loop keeps it in place; only the low byte and
    // whether the buffer has stopped count.
    std::string differencesFrom(const MachineState& actual) const {
        std::ostringstream out;
        out << std::hex;
        for (size_t i = 0; i < registers.size(); ++i)
            if (registers[i] != actual.registers[i])
                out << " word " << std::dec << i << std::hex << ": " << registers[i] << " / " << actual.registers[i];
        for (size_t i = 0; i < flags.size(); ++i)
            if (flags[i] != actual.flags[i])
                out << " flag "
                    << "NZCVTI"[i] << ": " << flags[i] << " / " << actual.flags[i];
        if (mode != actual.mode)
            out << " mode: " << mode << " / " << actual.mode;
        if (next != actual.next)
            out << " next: " << next << " / " << actual.next;
        if (pipeline != actual.pipeline)
            out << " pipeline: " << pipeline[0] << ", " << pipeline[1] << " / " << actual.pipeline[0] << ", "
                << actual.pipeline[1];
        const auto buffered = [](u32 counter) { return std::pair(counter & 0xFF, counter > 0xFF); };
        if (buffered(prefetchCounter) != buffered(actual.prefetchCounter))
            out << " prefetch counter: " << prefetchCounter << " / " << actual.prefetchCounter;
        if (memory != actual.memory)
            out << " memory byte " << std::ranges::mismatch(memory, actual.memory).in1 - memory.begin();
        return out.str();
    }
};

// Addresses in every memory, the values at which shifts and flags turn, and noise.
u32 operand(std::mt19937& random) {
    switch (random() % 16) {
    case 0: return kIram + random() % 0x7000;
    case 1: return kIram + (random() % 0x7000 & ~3u);
    case 2: return kWram + random() % 0x10000;
    case 3: return kRom + random() % 0x40000;
    case 4: return random() % 0x4000;
    case 5: return 0x01000000 + random() % 0x100;
    case 6: return 0x05000000 + random() % 0x400;
    case 7: return 0x06000000 + random() % 0x20000;
    case 8: return 0x07000000 + random() % 0x400;
    case 9: return random() % 40;
    case 10: return random();
    case 11: return 0x80000000;
    case 12: return 0x7FFFFFFF;
    case 13: return 0xFFFFFFFF;
    case 14: return 0x0F000000 + random() % 0x100;
    default: return 1u << random() % 32;
    }
}

// The memories at their various speeds, and the cartridge on both sides of the place where it must be addressed anew.
u32 codeAddress(std::mt19937& random, bool arm) {
    const auto words = [&](u32 count) { return 4 * static_cast<u32>(random() % count); };
    const u32 choices[] = {kIram + 0x200 + words(0x400), kWram + 0x200 + words(0x400), kRom + 0x1FFF0 + words(8),
                           0x0A000100 + words(0x1000),   0x0C000100 + words(0x1000),   0x200 + words(0x100),
                           kRom + 0x100 + words(0x8000)};
    const u32 address = choices[random() % std::size(choices)];
    return arm ? address : address + 2 * (random() % 2);
}

// Mostly unconditional, with short branches now and then so that a run stays in code that was made for it.
u32 randomOpcode(std::mt19937& random, bool arm) {
    for (;;) {
        if (!arm) {
            u32 opcode = random() & 0xFFFF;
            if (opcode >> 8 == 0xDF || opcode >> 8 == 0xBE)
                continue;  // SWI and BKPT
            if (opcode >= 0xD000 && opcode < 0xE800 && random() % 2)
                opcode = (opcode & 0xFF00) | random() % 32;
            return opcode;
        }
        u32 opcode = random();
        if (random() % 10)
            opcode = (opcode & 0x0FFFFFFF) | 0xE0000000;
        const u32 row = opcode >> 20 & 0xFF, column = opcode >> 4 & 0xF;
        if (row >= 0xF0 || (row == 0x12 && column == 7) || (row == 0x7F && column == 0xF))
            continue;
        if (random() % 4 == 0)
            opcode |= 0xF000;  // R15 as the destination
        if (row >= 0xA0 && row < 0xC0 && random() % 2)
            opcode = (opcode & 0xFF000000) | ((random() % 64 - 32) & 0xFFFFFF);
        return opcode;
    }
}

// Registers, ports and save chips, which answer in ways of their own: among them the wait control, the interrupt
// controller, the timers, a DMA channel, the sound, the clock port, the EEPROM and the Flash chip's command addresses.
u32 deviceAddress(std::mt19937& random) {
    constexpr u32 kPlaces[] = {kIo + io::WAITCNT, kIo + io::IE, kIo + io::IME, kIo + 0x300, kIo + io::TM0D, kIo + 0xD4,
                               kIo + 0x60,        kIo,          0x080000C4,    0x0D000000,  0x0E005555,     0x0E002AAA};
    return kPlaces[random() % std::size(kPlaces)] + random() % 4;
}

constexpr u32 kModes[] = {arm::UserMode,  arm::FiqMode,       arm::IrqMode,   arm::SupervisorMode,
                          arm::AbortMode, arm::UndefinedMode, arm::SystemMode};

u32 randomStatus(std::mt19937& random) {
    return (random() & 0xF00000C0) | kModes[random() % std::size(kModes)] | (random() % 4 == 0 ? arm::ThumbBit : 0);
}

class Model : public AdvanceTest {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        gbaLoadBlank();
        const Bytes noise = randomBytes(0x80000, 7);
        std::ranges::copy(noise, gbaRomRegion);
    }

    // Code at a random place, the registers, banks and flags at random, and WAITCNT and the prefetch buffer too.
    static void randomState(std::mt19937& random, bool arm) {
        gbaSetWaitControl(random() & 0x7FFF);
        const u32 address = codeAddress(random, arm);
        for (u32 offset = 0; offset < 0x200; offset += 4)
            gbaPoke<u32>(address - 0x100 + offset,
                         arm ? randomOpcode(random, true)
                             : randomOpcode(random, false) << 16 | randomOpcode(random, false));

        std::ranges::generate(armRegisterFile, [&] { return operand(random); });
        std::fill(&armRegisterFile[21], &armRegisterFile[26], 0);
        for (const u32 statusWord : {arm::SPSR, 20u, 30u, 33u, 36u, 44u})
            armRegisterFile[statusWord] = randomStatus(random);
        armCurrentMode = kModes[random() % std::size(kModes)];
        armFlagN = random() & 1, armFlagZ = random() & 1, armFlagC = random() & 1, armFlagV = random() & 1;
        armIrqAllowed = random() & 1;
        armIsArmState = arm;
        armRegisterFile[arm::PC] = address;
        armRefillPipeline();
        gbaPackCpsr();
        gbaPrefetchCounter = random() % 3 == 0 ? 0 : random() % 0x200;
        gbaPrefetchActive = random() & 1;
    }

    // Runs the model for at least `cycles`, counting them where a live timer reads the time. Nothing when it left its
    // scope, or reached a device that the comparison cannot put back.
    static std::optional<s32> runModel(s32 cycles, bool devicesComeBack) {
        model::outOfScope = model::reachedDevice = false;
        const auto inScope = [devicesComeBack] {
            return !model::outOfScope && (devicesComeBack || !model::reachedDevice);
        };
        gbaCyclesDone = 0;
        do {
            gbaCyclesDone += armIsArmState ? model::armStep() : model::thumbStep();
            // After an unpredictable write to R15 the real loop may go its own way.
            model::outOfScope |= armRegisterFile[arm::PC] != armNextInsnAddr + (armIsArmState ? 4 : 2);
        } while (gbaCyclesDone < cycles && inScope());
        return inScope() ? std::optional(gbaCyclesDone) : std::nullopt;
    }

    static s32 runLoop(s32 cycles) {
        gbaCyclesDone = 0;
        gbaNextEventAt = cycles;
        do
            armIsArmState ? armRunSlice() : thumbRunSlice();
        while (gbaCyclesDone < cycles);
        return gbaCyclesDone;
    }

    // True when there are no differences; otherwise they are reported.
    static bool agree(std::string differences, s32 modelCycles, s32 loopCycles) {
        if (modelCycles != loopCycles)
            differences += " cycles: " + std::to_string(modelCycles) + " / " + std::to_string(loopCycles);
        if (differences.empty())
            return true;
        ADD_FAILURE() << std::hex << "from " << before.next << " with " << before.pipeline[0] << ", counter "
                      << before.prefetchCounter << (before.prefetchEnabled ? " and prefetch" : "") << ":"
                      << differences;
        return false;
    }

    // The model runs first; where it stayed within its scope, the real loop runs from the same state.
    static void compare(std::mt19937& random, bool arm, s32 cycles, int cases) {
        int failures = 0;
        for (int run = 0; run < cases && failures < 10; ++run) {
            randomState(random, arm);
            before.take();
            const std::optional<s32> modelCycles = runModel(cycles, false);
            expected.take();
            before.restore();
            if (!modelCycles)
                continue;

            const s32 loopCycles = runLoop(cycles);
            actual.take();
            failures += !agree(expected.differencesFrom(actual), *modelCycles, loopCycles);
        }
    }

    static inline MachineState before, expected, actual;
};

TEST_F(Model, EachArmInstructionFollowsTheRules) {
    std::mt19937 random(1);
    compare(random, true, 0, 15000);
}

TEST_F(Model, EachThumbInstructionFollowsTheRules) {
    std::mt19937 random(2);
    compare(random, false, 0, 15000);
}

TEST_F(Model, RandomCodeRunsAsTheRulesSay) {
    std::mt19937 random(3);
    for (int run = 0; run < 4000; ++run)
        compare(random, random() % 2, 20 + random() % 300, 1);
}

// Devices, ports and save chips cannot be put back as they were, so each run starts twice from a reset and one seed,
// with half of the registers pointing at them.
TEST_F(Model, CodeThatReachesDevicesRunsAsTheRulesSay) {
    const auto start = [](u32 seed) {
        std::mt19937 random(seed);
        gbaResetCore();
        gbaIramRegion.clear();  // the reset keeps the top of it, as the BIOS does
        gbaFlashMemory.fill(0xFF);
        gbaEepromContents.fill(0xFF);
        randomState(random, seed % 2);
        for (u32 number = 0; number < arm::PC; ++number)
            if (random() % 2)
                armRegisterFile[number] = deviceAddress(random);
        return static_cast<s32>(random() % 300);
    };
    const auto devices = [] {
        return std::tuple(Bytes(gbaIoRegion.bytes().begin(), gbaIoRegion.bytes().end()), gbaFlashMemory,
                          gbaEepromContents);
    };

    int failures = 0;
    for (u32 seed = 0; seed < 3000 && failures < 10; ++seed) {
        const s32 cycles = start(seed);
        before.take();
        const std::optional<s32> modelCycles = runModel(cycles, true);
        if (!modelCycles)
            continue;
        expected.take();
        const auto expectedDevices = devices();

        start(seed);
        const s32 loopCycles = runLoop(cycles);
        actual.take();
        std::string differences = expected.differencesFrom(actual);
        if (devices() != expectedDevices)
            differences += " devices";
        failures += !agree(differences, *modelCycles, loopCycles);
    }
}

}  // namespace
