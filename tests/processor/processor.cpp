/*
 * Assembles instruction text with the GNU tools, pokes the bytes into emulated memory and runs
 * them step by step, comparing registers, flags, memory and cycles with a table. Everything works
 * on the core's global state, so order matters: check resets, sets the wait control, places the
 * code and sets the starting values before it steps. Placing comes before the starting values, so
 * those win over whatever loading the code left behind.
 */
#include "processor.h"

#include "support/scratch_folder.h"

#include <algorithm>

void ProcessorTest::place(Code code, u32 address, const std::string& source) {
    const ScratchFolder folder;
    folder.write("a.s", std::string(".syntax unified\n") + (code == Code::Arm ? ".arm\n" : ".thumb\n") + source + "\n");
    const std::string command = "cd " + shellQuoted(folder.path()) +
                                " && arm-none-eabi-as -W -mcpu=arm7tdmi a.s -o a.o"
                                " && arm-none-eabi-objcopy -O binary a.o a.bin";
    ASSERT_EQ(runCommand(command).status, 0) << source;
    u32 next = address;
    for (const u8 byte : folder.read("a.bin"))
        gbaPoke<u8>(next++, byte);
    goTo(code, address);
}

void ProcessorTest::goTo(Code code, u32 address) {
    armIsArmState = code == Code::Arm;
    armRegisterFile[arm::PC] = address;
    armRefillPipeline();
}

int ProcessorTest::step() {
    // Both start from zero, so the count returned belongs to this step alone.
    gbaCyclesDone = gbaNextEventAt = 0;
    EXPECT_TRUE(armIsArmState ? armRunSlice() : thumbRunSlice());
    return gbaCyclesDone;
}

u32 ProcessorTest::get(u32 place) {
    switch (place) {
    // N is bit 3 and V is bit 0: N and C set give 8 + 2 = 10.
    case kFlags: return armFlagN << 3 | armFlagZ << 2 | armFlagC << 1 | u32{armFlagV};
    case kNext: return armNextInsnAddr;
    case kThumb: return !armIsArmState;
    case kMode: return armCurrentMode;
    case kPrefetch: return gbaPrefetchCounter;
    default: return place < armRegisterFile.size() ? armRegisterFile[place] : gbaPeek<u32>(place);
    }
}

void ProcessorTest::set(const Values& values) {
    for (const auto& [place, value] : values) {
        if (place == kFlags) {
            armFlagN = value & 8;
            armFlagZ = value & 4;
            armFlagC = value & 2;
            armFlagV = value & 1;
        } else if (place == kMode) {
            armCurrentMode = value;
        } else if (place == kPrefetch) {
            gbaPrefetchCounter = value;
        } else if (place < armRegisterFile.size()) {
            armRegisterFile[place] = value;
        } else {
            gbaPoke<u32>(place, value);
        }
    }
}

void ProcessorTest::expect(const Values& values) {
    for (const auto& [place, value] : values)
        EXPECT_EQ(get(place), value) << "place " << place << std::hex << " (" << place << ") holds " << get(place);
}

void ProcessorTest::check(Code code, u32 address, const std::vector<InstructionCase>& cases, u16 waitControl) {
    for (const InstructionCase& row : cases) {
        SCOPED_TRACE(row.source);
        gbaResetCore();
        writeIo(io::WAITCNT, waitControl);
        place(code, address, row.source);
        set(row.before);

        Values expected = row.after;
        // emplace keeps an entry the row already lists, so only unlisted registers are pinned to
        // their present values. This has to come after set and before step.
        for (u32 number = 0; number < arm::PC; ++number)
            expected.emplace(number, get(number));
        expected.emplace(kFlags, get(kFlags));

        int cycles = step();
        // Each semicolon adds a step: "a; b" runs two, and a semicolon at the end would run one
        // more.
        for (int more = std::ranges::count(std::string_view(row.source), ';'); more > 0; --more)
            cycles += step();
        expect(expected);
        EXPECT_EQ(cycles, row.cycles);
    }
}
