/*
 * Drives two ports that overlay the cartridge's ROM: a serial clock and a debug printer that takes
 * its text from a ring in memory. The clock tests shift a command in bit by bit, turn the data
 * line round, shift the answer out and compare it with the host's fixed start time. The printer
 * tests fill the ring through bus writes, then run the planted routine and collect what the host
 * received.
 */
#include "gba/machine.h"
#include "gba/ports/clock.h"
#include "gba/ports/debug_print.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Clock : public AdvanceTest {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        gbaClockEnabled = true;
        headlessHost.startTime = 1'735'689'598;  // 2024-12-31 23:59:58, a Tuesday
        gbaWriteHalf(kClockControlAddress, 1);
    }

    // The data bit is set up while the clock line is low and kept as the clock rises. Reading uses
    // the same call: once the data line is an input, bit 1 holds the chip's bit after the rise.
    static bool clockBit(bool bit) {
        gbaWriteHalf(kClockDataAddress, 4 | bit << 1);
        gbaWriteHalf(kClockDataAddress, 5 | bit << 1);
        return gbaReadHalf(kClockDataAddress) & 2;
    }

    static void command(u8 code) {
        gbaWriteHalf(kClockDirectionAddress, 7);
        // Raising the select line while the clock is high begins a command. Its code goes out
        // highest bit first, so 0x63 is sent as 0, 1, 1, 0, 0, 0, 1, 1.
        gbaWriteHalf(kClockDataAddress, 1);
        gbaWriteHalf(kClockDataAddress, 5);
        for (int bit = 7; bit >= 0; --bit)
            clockBit(code >> bit & 1);
    }

    static Bytes ask(u8 code, size_t count) {
        command(code);
        // 5 makes the data line an input and leaves the other two as outputs. Answers come lowest
        // bit first, unlike commands: 0x40 arrives as six zeros, a one and a zero.
        gbaWriteHalf(kClockDirectionAddress, 5);
        Bytes answer(count);
        for (size_t bit = 0; bit < 8 * count; ++bit)
            answer[bit / 8] |= clockBit(false) << bit % 8;
        return answer;
    }

    static void tell(u8 code, size_t count) {
        command(code);
        for (size_t bit = 0; bit < 8 * count; ++bit)
            clockBit(bit % 3);
    }
};

TEST_F(Clock, TellsTheHostsTimeWhateverItIsTold) {
    tell(0x60, 0);
    tell(0x62, 1);
    tell(0x64, 7);
    EXPECT_THAT(ask(0x63, 1), ElementsAre(0x40));
    EXPECT_THAT(ask(0x65, 7), ElementsAre(0x24, 0x12, 0x31, 0x02, 0x23, 0x59, 0x58));
    EXPECT_THAT(ask(0x67, 3), ElementsAre(0x23, 0x59, 0x58));
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(Clock, NamesEachUnknownCommandOncePerReset) {
    for (const u8 code : {0x61, 0x66, 0x61})
        command(code);
    // The repeated 0x61 above adds no second message. The reset forgets which codes were named, so
    // 0x61 is reported again below.
    gbaResetCore();
    command(0x66);  // the reset has also disabled the port
    gbaWriteHalf(kClockControlAddress, 1);
    command(0x61);
    EXPECT_THAT(headlessHost.errors,
                ElementsAre("Unknown RTC command 61", "Unknown RTC command 66", "Unknown RTC command 61"));
}

TEST_F(Clock, LetsTheRomShowWhileItIsOff) {
    gbaPoke<u16>(kClockControlAddress, 0x1234);
    EXPECT_EQ(gbaReadHalf(kClockControlAddress), 1u);
    gbaClockEnabled = false;
    gbaWriteHalf(kClockControlAddress, 0);
    EXPECT_EQ(gbaReadHalf(kClockControlAddress), 0x1234u);
}

// The bus drops the low bit of a halfword's address, and then turns the halfword as it would the ROM's.
TEST_F(Clock, AnOddAddressReachesTheHalfwordBelowIt) {
    gbaWriteHalf(kClockDirectionAddress + 1, 6);
    EXPECT_EQ(gbaReadHalf(kClockDirectionAddress), 6u);
    EXPECT_EQ(gbaReadHalf(kClockDirectionAddress + 1), 0x06000000u);
    EXPECT_EQ(gbaReadHalf(kClockControlAddress + 1), 0x01000000u);
}

class DebugPrint : public AdvanceTest {
protected:
    static constexpr u32 kSwitch = 0x09FE2FFE, kBank = 0x09FE20FA, kGet = 0x09FE20FC, kPut = 0x09FE20FE;

    // The constructor runs before SetUp, so both switches are already on when the base fixture
    // prepares the machine.
    DebugPrint() {
        gbaAgbPrintOn = true;
        hostVerboseMask = kVerboseAgbPrint;
    }
    ~DebugPrint() override {
        gbaAgbPrintOn = false;
        hostVerboseMask = 0;
    }

    // Calls the routine that the emulator has planted.
    static std::string flush() {
        armIsArmState = false;
        armRegisterFile[arm::PC] = 0x09FE209C;
        armRefillPipeline();
        gbaRunCycles(1);
        return std::exchange(headlessHost.debugOutput, {});
    }
};

TEST_F(DebugPrint, PrintsOneLineOfTheRingAtATime) {
    gbaWriteHalf(kSwitch, 0x20);
    gbaWriteHalf(kBank, 0xFD);
    gbaWriteHalf(0x08FDFFFE, 'A' | 'B' << 8);
    gbaWriteHalf(0x08FD0000, '\n' | 'C' << 8);
    gbaWriteHalf(0x08FD0002, 'D' | 'E' << 8);
    // The offsets are 16 bits wide and wrap inside bank 0xFD, which is 0x08FD0000. Reading starts
    // at 0xFFFE with "AB", goes on at 0 with the newline and "CD", and stops before offset 3, so
    // the E there is not printed.
    gbaWriteHalf(kGet, 0xFFFE);
    gbaWriteHalf(kPut, 3);
    EXPECT_EQ(flush(), "AB\n");
    EXPECT_EQ(flush(), "CD");
    EXPECT_EQ(flush(), "");

    gbaWriteHalf(kBank, 0);
    gbaWriteHalf(kPut, 9);
    EXPECT_EQ(flush(), "Did you forget to call AGBPrintInit?\n");
    // The pending text is dropped: the read offset has caught up with the write offset.
    EXPECT_EQ(gbaReadHalf(kGet), 9u);
}

TEST_F(DebugPrint, ATextWithoutItsZeroStopsAtFourKilobytes) {
    for (u32 offset = 0; offset < 0x2000; offset += 4)
        gbaPoke<u32>(0x02000000 + offset, 0x41414141);
    gbaDebugPrint(0x02000000);
    EXPECT_EQ(headlessHost.debugOutput, std::string(4096, 'A'));

    gbaPoke<u8>(0x02000003, 0);
    headlessHost.debugOutput.clear();
    gbaDebugPrint(0x02000000);
    EXPECT_EQ(headlessHost.debugOutput, "AAA");
}

TEST_F(DebugPrint, TheRestOfTheRomStaysReadOnly) {
    EXPECT_FALSE(gbaAgbPrintPortWrite(0x09FD0000, 1));
    gbaWriteHalf(kSwitch, 0x20);
    EXPECT_TRUE(gbaAgbPrintPortWrite(0x09FD0000, 1));
    // The second and third addresses lie just outside the 64 KB window at 0x08FD0000, and the last
    // is the halfword after kPut.
    for (const u32 address : {0x08000000, 0x08FCFFFE, 0x08FE0000, 0x09FE20F6, 0x09FE2100})
        EXPECT_FALSE(gbaAgbPrintPortWrite(address, 1)) << std::hex << address;
}

TEST_F(DebugPrint, AnOddAddressWritesTheHalfwordBelowIt) {
    gbaWriteHalf(0x09FE2FFF, 0x20);
    gbaWriteHalf(0x08FD0001, 'A' | 'B' << 8);
    EXPECT_EQ(gbaReadHalf(0x08FD0000), 'A' | 'B' << 8);
}

TEST_F(DebugPrint, ALargeImageKeepsItsBytesAndTheUserKeepsTheSetting) {
    // This image ends at 0x09FE2000, just below the place of the planted routine. At this size
    // nothing is planted and the switch is not answered.
    ASSERT_TRUE(gbaLoadImage("large.gba", Bytes(0x1FE2000)));
    gbaInitCore({}, false);
    gbaResetCore();
    EXPECT_NE(gbaReadHalf(0x09FE209C), 0xDFFAu);
    EXPECT_FALSE(gbaAgbPrintPortWrite(kSwitch, 0x20));
    EXPECT_TRUE(gbaAgbPrintOn);
}

}  // namespace
