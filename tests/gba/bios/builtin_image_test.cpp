/*
 * Tests the machine code of the BIOS image that the emulator carries for use without a BIOS file.
 * One test disassembles the image and looks for known instructions; the others run it on the
 * emulated processor, through SWI instructions, interrupts and an undefined instruction. Interrupt
 * tests first call installVBlankHandler(), whose handler counts in R5, and then read the count
 * with interruptsTaken(). Where the emulator answers a call itself, runRoutine() jumps to the
 * image's code, so that the two answers can be compared.
 */
#include "gba/bios/builtin_image.h"

#include "gba/bios/bios_fixture.h"
#include "gba/interrupts.h"
#include "gba/lcd.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <numeric>
#include <random>

using testing::HasSubstr;

namespace {

// The dispatcher's add at 0x30 forms this address: the PC reads as 0x38 there, and 0x38 + 60 =
// 0x74. Entries are 4 bytes each, so call 9 is at 0x98.
constexpr u32 kCallTable = 0x74;
constexpr u32 kHandler = 0x03000200;
constexpr u32 kCheckFlags = 0x03007FF8;

class BuiltInBios : public BiosFixture {
protected:
    // Counts in R5, acknowledges the vertical blank both ways, and spoils what a C function may spoil.
    static void installVBlankHandler() {
        // The handler relies on R0 arriving as 0x04000000. R0 - 8 then falls on a repeat of
        // internal RAM, the same halfword as kCheckFlags, and R0 + 0x202 is the IF register. R5 is
        // not among the registers that the image restores, which is why the count lasts.
        put<u32>(kHandler, {
                               0xE2855001,  // add r5, r5, #1
                               0xE3A01001,  // mov r1, #1
                               0xE14010B8,  // strh r1, [r0, #-8]
                               0xE280CC02,  // add r12, r0, #0x200
                               0xE1CC10B2,  // strh r1, [r12, #2]
                               0xE3A02000,  // mov r2, #0
                               0xE3A03000,  // mov r3, #0
                               0xE12FFF1E,  // bx lr
                           });
        // The image jumps through this word, which it reaches as R0 - 4. The interrupt then needs
        // all three registers below: the display has to raise it, IE to let its kind through and
        // IME to allow interrupts at all.
        gbaPoke<u32>(0x03007FFC, kHandler);
        gbaWriteIoRegister(io::DISPSTAT, dispstat::VBlankIrq);
        gbaWriteIoRegister(io::IE, irq::VBlank);
        gbaWriteIoRegister(io::IME, 1);
    }

    static u32 interruptsTaken() { return armRegisterFile[5]; }

    // The emulator serves these two calls itself, so only a jump reaches their code.
    static u32 runRoutine(int call, u32 argument) {
        // The routine's return through LR leads to kCode, where stepTo() is waiting. startAt()
        // sets only R0 to R3 and the PC, so LR survives it.
        armRegisterFile[arm::LR] = kCode;
        startAt(gbaPeek<u32>(kCallTable + 4 * call), true, {argument});
        EXPECT_TRUE(stepTo(kCode));
        return armRegisterFile[0];
    }
};

TEST(BuiltInImage, ReadsBackAsTheInstructionsThatWereWritten) {
    ASSERT_EQ(gbaBuiltInBios().size(), 692u);
    const ScratchFolder folder;
    // Needs arm-none-eabi-objdump on the path. tr squeezes tabs and spaces into single spaces, so
    // the lines below match whatever the column widths. A line with an address pins the place of
    // an instruction; one that begins with a colon may match anywhere.
    const std::string listing =
        runCommand("arm-none-eabi-objdump -D -b binary -m armv4t -M reg-names-std --no-show-raw-insn " +
                   shellQuoted(folder.write("bios.bin", gbaBuiltInBios())) + " | tr -s '\\t ' ' '")
            .output;

    // Every fixed address, and every form that the assembler knows.
    for (const char* line : {" 0: b 0x20",
                             " 4: b 0x258",
                             " 8: b 0x28",
                             " 18: b 0x240",
                             " 20: mov r0, #134217728",
                             " 28: push {r11, r12, lr}",
                             " 2c: ldrb r12, [lr, #-2]",
                             " 30: add r11, pc, #60",
                             " 34: ldr r12, [r11, r12, lsl #2]",
                             " 38: mrs r11, SPSR",
                             " 48: msr CPSR_fc, r11",
                             " 70: movs pc, lr",
                             " 9c: bx lr",
                             ": eors r12, r3, r0, asr #32",
                             ": rsbmi r1, r1, #0",
                             ": lslls r2, r2, #1",
                             ": adc r3, r3, r3",
                             ": teq r2, r1",
                             ": mul r3, r1, r3",
                             ": ldm r12!, {r2}",
                             " 208: blne 0x220",
                             " 20c: strb r3, [r12, #769]",
                             " 228: ldrh r2, [r12, #-8]",
                             " 234: strhne r2, [r12, #-8]",
                             " 24c: ldr pc, [r0, #-4]",
                             " 250: pop {r0, r1, r2, r3, r12, lr}",
                             " 254: subs pc, lr, #4",
                             " 258: ldr sp, [pc, #68]",
                             " 280: tst lr, #128"})
        EXPECT_THAT(listing, HasSubstr(line));
}

TEST_F(BuiltInBios, DividesLikeTheHost) {
    std::vector<s32> values{1, -1, 2, -2, 7, -7, 0x40000000, INT32_MAX, INT32_MIN};
    std::mt19937 random(1);
    // The shifts give numbers of falling size and either sign. Setting bit 0 keeps zero out, as
    // every value also serves as a divisor.
    for (int shift = 0; shift < 30; shift += 2)
        values.push_back(static_cast<s32>(random()) >> shift | 1);

    // 64 bits are needed for INT32_MIN / -1: the quotient 2^31 does not fit an s32, but cut to u32
    // it is the 0x80000000 expected in R0 and R3.
    for (const s64 dividend : values) {
        for (const s64 divisor : values) {
            const u32 a = dividend, b = divisor;
            const Arguments expected{static_cast<u32>(dividend / divisor), static_cast<u32>(dividend % divisor), 0x22,
                                     static_cast<u32>(std::abs(dividend / divisor))};
            ASSERT_EQ(swi(6, {a, b, 0x22}), expected) << dividend << " / " << divisor;
            // Call 7 takes the divisor first. Running it in ARM state covers the other SWI
            // encoding as well.
            ASSERT_EQ(swi(7, {b, a, 0x22}, true), expected) << dividend << " / " << divisor;
        }
    }
}

TEST_F(BuiltInBios, DivisionByZeroReturns) {
    // The quotient is 1 with the dividend's sign, 0 counting as positive, and the remainder is the
    // dividend itself.
    EXPECT_EQ(swi(6, {9, 0}), (Arguments{1, 9, 0, 1}));
    EXPECT_EQ(swi(6, {0, 0}), (Arguments{1, 0, 0, 1}));
    EXPECT_EQ(swi(6, {-9u, 0}), (Arguments{-1u, -9u, 0, 1}));
}

TEST_F(BuiltInBios, ACallKeepsTheCallersStatusAndRegisters) {
    // R4 to R12 get distinct values, so a swapped pair would show up too. The copy below also
    // takes in SP and LR.
    std::iota(&armRegisterFile[4], &armRegisterFile[13], 0x40);
    armRegisterFile[arm::LR] = 0x1234;
    // The division changes the flags as it works, so these come back only if the return restores
    // the saved status.
    armFlagC = armFlagN = true;
    const std::vector before(&armRegisterFile[4], &armRegisterFile[15]);

    swi(6, {100, 3});
    EXPECT_EQ(std::vector(&armRegisterFile[4], &armRegisterFile[15]), before);
    EXPECT_TRUE(armFlagC && armFlagN && !armFlagZ && !armIsArmState && armIrqAllowed);
    EXPECT_EQ(armCurrentMode, arm::SystemMode);
}

TEST_F(BuiltInBios, RootAndArcTangentAgreeWithTheEmulatedCalls) {
    for (const u32 value : {0u, 1u, 99u, 100u, 0x2000u, 0x4000u, -0x1234u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        EXPECT_EQ(runRoutine(8, value), swi(8, {value})[0]) << value;
        EXPECT_EQ(runRoutine(9, value), swi(9, {value})[0]) << value;
    }
}

TEST_F(BuiltInBios, AnInterruptLeavesTheProgramsRegistersAlone) {
    installVBlankHandler();
    gbaPoke<u32>(kCode, 0xEAFFFFFE);  // b .
    // The handler overwrites R12, and R1 to R3 as well, so these values last only if the image
    // saves them around it.
    armRegisterFile[12] = 5;
    startAt(kCode, true, {1, 2, 3, 4});

    gbaRunCycles(3 * kGbaFrameCycles);
    EXPECT_EQ(interruptsTaken(), 3u);
    EXPECT_EQ(results(), (Arguments{1, 2, 3, 4}));
    EXPECT_EQ(armRegisterFile[12], 5u);
    EXPECT_EQ(armNextInsnAddr, kCode);
}

TEST_F(BuiltInBios, AWaitDiscardsOldFlagsOnlyWhenAskedTo) {
    installVBlankHandler();
    // Both flags are left over from before. With R0 = 0 the call accepts the old vertical blank
    // and returns with no interrupt taken, using up that flag but not the keypad's.
    gbaPoke<u16>(kCheckFlags, irq::VBlank | irq::Keypad);
    swi(4, {0, irq::VBlank});
    EXPECT_EQ(interruptsTaken(), 0u);
    EXPECT_EQ(gbaPeek<u16>(kCheckFlags), irq::Keypad);

    gbaPoke<u16>(kCheckFlags, irq::VBlank);
    // Call 5 drops the old flag and sleeps until a new vertical blank, so it returns on the first
    // line after the picture. The 0 at the end shows that it also used up the flag that the
    // handler set.
    swi(5, {});
    EXPECT_EQ(interruptsTaken(), 1u);
    EXPECT_EQ(gbaShadow(io::VCOUNT), kVisibleLines);
    EXPECT_EQ(gbaPeek<u16>(kCheckFlags), 0);
}

TEST_F(BuiltInBios, AnUndefinedInstructionGoesToTheCartridgesDebugHandler) {
    const struct {
        u8 key, deviceType;
        u32 handler;
    } cases[] = {{0xA5, 0x80, 0x09FE2000}, {0xA5, 0x00, 0x09FFC000}, {0x00, 0x80, 0x290}};

    gbaPoke<u32>(kCode, 0xE6000010);
    for (const auto& [key, deviceType, handler] : cases) {
        // The image goes to the cartridge only if this byte is 0xA5. Bit 7 of the byte at 0xB4
        // then picks between the two addresses, and without the key control stays in the image, at
        // 0x290.
        gbaRomRegion[0x9C] = key;
        gbaRomRegion[0xB4] = deviceType;
        // Without the key the handler is the image's own code, so nothing is planted there.
        if (key)
            gbaPoke<u32>(handler, 0xE12FFF1E);  // bx lr
        startAt(kCode, true, {});
        EXPECT_TRUE(stepTo(handler));
        EXPECT_TRUE(stepTo(kCode));
        EXPECT_EQ(armCurrentMode, arm::SystemMode);
    }
}

}  // namespace
