// Makes BIOS calls as a program does: with a SWI instruction, which the processor runs to its end.
#pragma once

#include "gba/machine.h"
#include "processor/slice.h"

#include <gmock/gmock.h>

class BiosFixture : public AdvanceTest {
protected:
    static constexpr u32 kCode = 0x03000100;
    static constexpr u32 kSource = 0x02000000;
    static constexpr u32 kTarget = 0x02020000;

    using Arguments = std::array<u32, 4>;  // R0 to R3

    static void startAt(u32 address, bool inArmState, Arguments arguments) {
        std::ranges::copy(arguments, armRegisterFile.begin());
        armIsArmState = inArmState;
        armRegisterFile[arm::PC] = address;
        // The refill fetches from the PC in the current state, so both have to be set first.
        armRefillPipeline();
    }

    static void startCall(u8 call, Arguments arguments, bool inArmState = false) {
        // Call 6 becomes 0xEF060000 in ARM state, with its number in bits 16 to 23, and 0xDF06 in
        // Thumb state.
        gbaPoke<u32>(kCode, inArmState ? 0xEF000000 | call << 16 : 0xDF00 | call);
        startAt(kCode, inArmState, arguments);
    }

    // The address is compared only after a step, so starting on it does not count as arriving. The
    // limit turns a call that hangs into a failed test.
    static bool stepTo(u32 address) {
        for (int steps = 0; steps < 100'000; ++steps) {
            gbaRunCycles(1);
            if (armNextInsnAddr == address)
                return true;
        }
        return false;
    }

    static Arguments results() {
        return {armRegisterFile[0], armRegisterFile[1], armRegisterFile[2], armRegisterFile[3]};
    }

    static Arguments swi(u8 call, Arguments arguments, bool inArmState = false) {
        gbaBiosCallCycles = 0;
        startCall(call, arguments, inArmState);
        // A call has returned once the instruction behind the SWI is next, 4 bytes on in ARM state
        // and 2 in Thumb state.
        EXPECT_TRUE(stepTo(kCode + (inArmState ? 4 : 2))) << "call " << int{call} << " did not return";
        return results();
    }

    template <class T> static void put(u32 address, const std::vector<T>& values) {
        for (const T value : values)
            gbaPoke<T>(std::exchange(address, address + sizeof(T)), value);
    }

    template <class T = u8> static std::vector<T> get(u32 address, size_t count) {
        std::vector<T> values;
        for (size_t index = 0; index < count; ++index)
            values.push_back(gbaPeek<T>(address + index * sizeof(T)));
        return values;
    }
};
