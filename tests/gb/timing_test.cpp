/*
 * Measures in machine cycles how long screen modes, interrupts, timer ticks, serial transfers and
 * speed switches take. Most tests set registers, pass an exact number of cycles and look one cycle
 * before and at the expected moment, or sample a register through a whole frame of 17556 cycles.
 * The last test guards the shortcuts of the emulator: random programs must leave the same state
 * whether run in one long call or an instruction at a time.
 */
#include "gb/game_boy.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "gb/video/palette.h"
#include "gb/video/picture.h"

#include <map>
#include <random>

namespace {

using namespace dmg;
using GbTiming = GameBoy;

// Stops at once if the machine is already there, even in the middle of the mode. The pair must be
// one that occurs, or the loop never ends.
void waitFor(int line, LcdMode mode) {
    while (dmgRegLy != line || dmgDisplayState != mode)
        passCycles(1);
}

// How many cycles of a frame a register spends at each value.
std::map<int, int> histogram(u16 address, u8 mask) {
    std::map<int, int> cycles;
    // Samples before each step, so the counts add up to kFrameCycles and the machine ends at the
    // same point of the next frame.
    for (int i = 0; i < kFrameCycles; ++i, passCycles(1))
        ++cycles[dmgReadByte(address) & mask];
    return cycles;
}

int statRequestsInAFrame() {
    int requests = 0;
    for (int i = 0; i < kFrameCycles; ++i) {
        // Cleared before each cycle, so that a request is counted once and not again while it
        // stays pending.
        dmgRegIf = 0;
        passCycles(1);
        requests += bool(dmgRegIf & irq::Stat);
    }
    return requests;
}

TEST_F(GbTiming, ModesAndLinesHaveTheirLengths) {
    start({}, kDmgTypeGba);
    // A visible line is 20 + 43 + 51 = 114 cycles, and the ten blank lines make 1140.
    EXPECT_EQ(histogram(io::STAT, 3), (std::map<int, int>{{0, 144 * 51}, {1, 1140}, {2, 144 * 20}, {3, 144 * 43}}));
    auto lines = histogram(io::LY, 0xFF);
    EXPECT_EQ(std::tuple(lines[0], lines[1], lines[152], lines[153]), std::tuple(226, 114, 114, 2));

    // Three sprites on eight lines cost 2, 3 and 2 cycles; the window on four lines costs 1.
    waitFor(145, LcdMode::Vblank);
    for (u16 sprite = kOam; sprite < kOam + 12; sprite += 4)
        write({{sprite, 16}, {u16(sprite + 1), 3}});
    write({{io::WY, 140}, {io::WX, 7}, {io::LCDC, 0xB3}});
    EXPECT_EQ(histogram(io::STAT, 3)[3], 144 * 43 + 8 * 7 + 4);
}

TEST_F(GbTiming, AnActiveStatSourceSwallowsTheNext) {
    const std::pair<u8, int> cases[] = {{0x08, 144}, {0x10, 1}, {0x20, 144}, {0x40, 1}, {0x28, 145}, {0x18, 144}};
    for (const auto& [enables, requests] : cases) {
        start({});
        write({{io::LYC, 50}, {io::STAT, enables}});
        passCycles(kFrameCycles);
        EXPECT_EQ(statRequestsInAFrame(), requests) << +enables;
    }
}

TEST_F(GbTiming, SleepingForTheLastLineKeepsFramesInStep) {
    start({.program = {0xFB, 0x00, 0x76, 0x18, 0xFB}});  // ei; nop; halt; and again
    // LY equals 153 for just 2 cycles of a frame, so a sleep that skips too far would miss it. The
    // program itself leaves DE alone; its count of 200 has to come from the interrupts.
    write({{io::LYC, 153}, {io::STAT, 0x40}, {io::IF, 0}, {io::IE, irq::Stat}});
    dmgRegDE = 0;
    runFrames(200);
    EXPECT_EQ(headlessHost.framesEnded, 200);
    EXPECT_EQ(dmgRegDE, 200);
}

TEST_F(GbTiming, TheTimerCountsReloadsAndTicksOutOfTurn) {
    for (const auto& [tac, period] : {std::pair<u8, int>{4, 256}, {5, 4}, {6, 16}, {7, 64}}) {
        start({});
        write({{io::TAC, tac}, {io::DIV, 0}, {io::TMA, 0x80}, {io::TIMA, 0xFD}, {io::IF, 0}});
        // From 0xFD the third tick overflows, so one cycle earlier TIMA still reads 0xFF and
        // nothing is requested.
        passCycles(3 * period - 1);
        EXPECT_EQ(std::pair(dmgReadByte(io::TIMA), dmgRegIf & irq::Timer), std::pair(u8(0xFF), 0));
        passCycles(1);
        EXPECT_EQ(std::pair(dmgReadByte(io::TIMA), dmgRegIf & irq::Timer), std::pair(u8(0x80), +irq::Timer));
        EXPECT_EQ(dmgReadByte(io::DIV), 3 * period / 64);

        dmgWriteByte(io::DIV, 0);  // the selected bit has just fallen, so clearing the divider drops nothing
        EXPECT_EQ(dmgRegTima, 0x80);
        // Half a period after the clearing the selected bit is high again, so switching the timer
        // off makes it fall and gives one tick more.
        passCycles(period / 2 + 1);
        dmgWriteByte(io::TAC, tac & 3);
        EXPECT_EQ(dmgRegTima, 0x81);
    }
}

TEST_F(GbTiming, OnlyTheInternalClockShiftsASerialByte) {
    start({});
    write({{io::SB, 0x12}, {io::SC, 0x80}, {io::IF, 0}});
    passCycles(5000);
    dmgWriteByte(io::SC, 0x81);
    // Eight bits take 128 cycles each. With no partner connected ones are shifted in, hence 0xFF
    // at the end.
    passCycles(8 * 128 - 1);
    EXPECT_EQ(dmgReadByte(io::SB), 0x12);
    passCycles(1);
    EXPECT_EQ(std::tuple(dmgReadByte(io::SB), dmgReadByte(io::SC), dmgRegIf & irq::Serial), std::tuple(0xFF, 0x7F, 8));
}

TEST_F(GbTiming, TheSpeedSwitchStallsAndDarkensTheScreen) {
    start({.colour = true, .program = {0x10, 0x00, 0x10, 0x00}});
    dmgRunCycles(1);
    for (const auto& [stall, key1] : {std::pair{30626, 0x80}, {15313, 0x00}}) {
        dmgWriteByte(io::KEY1, 1);
        dmgRunCycles(1);
        // The budget falls below zero by what the last instruction ran over, which here is the
        // stall. Going to double speed costs twice the cycles of going back.
        EXPECT_EQ(-dmgRunBudget, stall);
        EXPECT_EQ(dmgReadByte(io::KEY1), key1);
        EXPECT_EQ(pixelAt(0, 60), kBlack);
    }
    runFrames(2);
    EXPECT_EQ(pixelAt(0, 60), kWhite);
}

TEST_F(GbTiming, FramesAreSkippedAndButtonsServed) {
    start({});
    hostFrameSkip = 2;
    runFrames(30);
    // Skipping two frames draws one in three; with the speed button held it is one in ten.
    EXPECT_EQ(headlessHost.framesDrawn, 10);

    headlessHost.pads[0] = joypad::Speed | joypad::Capture | joypad::Down | joypad::B;
    dmgRegIf = 0;
    runFrames(30);
    EXPECT_EQ(headlessHost.framesDrawn, 13);
    EXPECT_EQ(headlessHost.screenshots.size(), 1u);
    EXPECT_TRUE(dmgRegIf & irq::Joypad);
    // A zero in bit 5 selects the buttons and one in bit 4 the directions, and a pressed key reads
    // as zero: B clears bit 1 in 0xDD, Down clears bit 3 in 0xE7.
    for (const auto& [lines, answer] : {std::pair{0x10, 0xDD}, {0x20, 0xE7}, {0x30, 0xFF}}) {
        dmgWriteByte(io::P1, lines);
        EXPECT_EQ(dmgReadByte(io::P1), answer);
    }
}

TEST_F(GbTiming, WithTheLcdOffTheScreenAloneGoesBlank) {
    dmgBorderShown = true;
    start({});
    dmgWriteByte(io::BGP, 0xFF);  // the clear tiles show black while the LCD is on
    runFrames(2);
    // Row 143 is the last of the screen and row 144 the first of the border beneath it, which has
    // to stay black.
    EXPECT_EQ(pixelAt(kScreenLeft, kScreenTop + 143), kBlack);
    dmgWriteByte(io::LCDC, 0);
    runFrames(5);
    EXPECT_EQ(pixelAt(kScreenLeft, kScreenTop + 143), kWhite);
    EXPECT_EQ(pixelAt(kScreenLeft, kScreenTop + 144), kBlack);
    EXPECT_GE(headlessHost.framesDrawn, 6);

    // The first frame after it comes on again is not drawn.
    dmgWriteByte(io::LCDC, 0x91);
    runFrames(1);
    EXPECT_EQ(pixelAt(kScreenLeft, kScreenTop + 100), kWhite);
    runFrames(1);
    EXPECT_EQ(pixelAt(kScreenLeft, kScreenTop + 100), kBlack);
}

// Reads and writes of the registers that time things, between sleeps and idle stretches. Everything read is summed.
Bytes restlessProgram(std::mt19937& random) {
    constexpr u8 kRegisters[] = {0x00, 0x02, 0x04, 0x05, 0x07, 0x0F, 0x12, 0x14, 0x26, 0x41, 0x41,
                                 0x43, 0x44, 0x45, 0x47, 0x4A, 0x4B, 0x55, 0x68, 0x69, 0x40, 0xFF};
    Bytes program;
    while (program.size() < 3000) {
        const u8 reg = kRegisters[random() % std::size(kRegisters)], value = random();
        // The low three interrupt enables stay set, so that a sleeping program can be woken. The
        // LCD is switched off by values up to 40 alone, about one write in six.
        const u8 written = reg == 0xFF ? value | 7 : reg == 0x40 && value > 40 ? value | 0x80 : value;
        // Each piece is made of whole instructions and its jumps stay within it or land just after
        // it, so the pieces can follow one another in any order.
        const Bytes pieces[] = {
            {0x3E, written, 0xE0, reg},                        // write a register
            {0xF0, reg, 0x81, 0x07, 0x4F},                     // sum a register into C
            {0xFA, 0x00, 0xFE, 0x81, 0x4F},                    // and OAM
            {0x21, value, 0x80, 0x34},                         // count in video RAM
            {0x06, u8(value % 32 + 1), 0x05, 0x20, 0xFD},      // idle
            {0xF0, 0x40, 0x07, 0x30, 0x03, 0xFB, 0x76, 0x00},  // sleep if the LCD is on
            {u8(value & 1 ? 0xFB : 0xF3)},
        };
        const Bytes& piece = pieces[random() % std::size(pieces)];
        program.insert(program.end(), piece.begin(), piece.end());
    }
    // Jumps back to 0x0150, the start of the program.
    program.insert(program.end(), {0xC3, 0x50, 0x01});
    return program;
}

TEST_F(GbTiming, RunningQuietlyGivesWhatSingleStepsGive) {
    std::mt19937 random(7);
    for (int round = 0; round < 24; ++round) {
        const Cartridge cartridge{.colour = round % 3 != 0, .sgb = true, .program = restlessProgram(random)};
        const auto begin = [&] {
            start(cartridge, DmgEmulatorType(round % 6));
            dmgWriteByte(io::IE, 7);
            // Applies to the colour rounds among 8 to 15.
            if (dmgColourMode && round & 8)
                dmgSwitchSpeed();
        };
        begin();
        dmgRunCycles(100'000);
        // The run may overshoot, so the cycles really passed are the request minus the negative
        // budget. It must be read before begin() starts afresh.
        int left = 100'000 - dmgRunBudget;
        const Bytes quiet = saveState();

        begin();
        // Asking for 1 cycle runs a whole instruction: one of 4 cycles leaves a budget of -3, and
        // 1 - -3 = 4 is taken off.
        for (; left > 0; left -= 1 - dmgRunBudget)
            dmgRunCycles(1);
        ASSERT_TRUE(saveState() == quiet) << round;
    }
}

}  // namespace
