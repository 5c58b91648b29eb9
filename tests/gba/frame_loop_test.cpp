// Time on the Advance: the display's lines, the timers, interrupts and sleep.

#include "gba/machine.h"

#include "gba/interrupts.h"
#include "gba/timers.h"
#include "gba/video/video.h"

namespace {

// 1008 cycles before the horizontal blank and 224 within it.
constexpr s32 kLineCycles = 1232;

class FrameLoop : public AdvanceTest {
protected:
    // With the processor busy for exactly that long, no instruction can overshoot.
    static void pass(s32 cycles) {
        for (; cycles > 0; --cycles) {
            gbaBiosCallCycles = 1;
            gbaRunCycles(1);
        }
    }

    // Reload and control share one word, reload in the low half. A reload of -10 becomes 0xFFF6,
    // which overflows after ten steps.
    static void startTimer(int timer, u16 reload, u16 control) {
        gbaWriteWord(kIo + io::timer(timer, io::TM0D), (control | kTimerEnable) << 16 | reload);
        gbaApplyTimers();
    }

    static void enable(u16 sources) {
        writeIo(io::IE, sources);
        writeIo(io::IME, 1);
    }

    // The mode alone is the evidence, so a test that uses this must not run a program that enters
    // interrupt mode by itself.
    static bool inHandler() { return armCurrentMode == arm::IrqMode; }
};

// The cartridge leaves its frame count and its measurement in work RAM. A frame is 228 lines of
// 1232 cycles, which makes 280896.
TEST_F(FrameLoop, ACartridgeMeasuresTheFrameAndCountsEveryVerticalBlank) {
    startCartridge("stopwatch.gba");
    runFrames(60);
    EXPECT_EQ(gbaReadWord(kWram), 60u);
    EXPECT_EQ(gbaReadWord(kWram + 4), 280896u);
}

TEST_F(FrameLoop, TheDisplayShowsWhereItIsAndInterrupts) {
    using namespace dispstat;
    constexpr u16 kSetUp = 227 << 8 | VBlankIrq | HBlankIrq | LineMatchIrq;
    writeIo(io::DISPSTAT, kSetUp);
    const struct {
        s32 cycles;
        u16 line, flags, requests;
    } rows[] = {
        {207, 126, 0, 0},
        {1, 126, InHBlank, irq::HBlank},
        {224, 127, 0, 0},
        {33 * kLineCycles - 1, 159, InHBlank, irq::HBlank},
        {1, 160, InVBlank, irq::VBlank},
        {1008, 160, InVBlank | InHBlank, irq::HBlank},
        {224 + 66 * kLineCycles, 227, InVBlank | LineMatches, irq::HBlank | irq::VCount},
        {kLineCycles, 0, 0, irq::HBlank},
    };
    for (const auto& row : rows) {
        // Writing ones clears requests, so each row sees just those raised during its own cycles.
        writeIo(io::IF, 0xFFFF);
        pass(row.cycles);
        EXPECT_EQ(readIo(io::VCOUNT), row.line);
        EXPECT_EQ(readIo(io::DISPSTAT), kSetUp | row.flags) << row.line;
        EXPECT_EQ(readIo(io::IF), row.requests) << row.line;
    }
}

// After 210 cycles the display is two cycles into the horizontal blank. Ending the forced blank
// there begins the line afresh, with 1008 cycles to go. Of the two layers then switched on, 0x1000
// shows at once and 0x200 only after three whole lines.
TEST_F(FrameLoop, EndingAForcedBlankRestartsTheLineAndNewLayersComeLate) {
    pass(210);
    writeIo(io::DISPCNT, 0);
    EXPECT_EQ(readIo(io::DISPSTAT) & dispstat::InHBlank, 0);
    EXPECT_EQ(gbaLcdCountdown, 1008);

    writeIo(io::DISPCNT, 0x1200);
    pass(3 * kLineCycles - 1);
    EXPECT_EQ(gbaActiveLayers, 0x1000u);
    pass(1);
    EXPECT_EQ(gbaActiveLayers, 0x1200u);
}

// A skip of 2 draws one frame in three, 4 of 12. The speed button draws one in ten, 2 of 20, and
// capture held for all 20 frames takes a single screenshot. The pause then cuts a five-frame run
// short after one: 12 + 20 + 1 = 33.
TEST_F(FrameLoop, SkipsFramesAndStopsAfterASingleOne) {
    hostFrameSkip = 2;
    runFrames(12);
    EXPECT_EQ(headlessHost.framesDrawn, 4);
    headlessHost.pads[0] = joypad::Speed | joypad::Capture;
    runFrames(20);
    EXPECT_EQ(headlessHost.framesDrawn, 6);
    EXPECT_EQ(headlessHost.screenshots, std::vector{1});

    headlessHost.pauseAfterFrame = true;
    gbaRunCycles(5 * kGbaFrameCycles);
    EXPECT_EQ(headlessHost.framesEnded, 33);
    EXPECT_EQ(readIo(io::VCOUNT), 160);
}

// Timer 0 overflows every 0x100 cycles, and timer 1 counts those overflows from 0xFFFE, so it
// overflows at 512. Timer 2 needs one step of the 1024-cycle prescaler. Requests add up in IF
// because nothing clears them.
TEST_F(FrameLoop, TimersOverflowReloadAndCascade) {
    startTimer(0, 0xFF00, 0);
    startTimer(1, 0xFFFE, kTimerCascade | kTimerIrq);
    startTimer(2, 0xFFFF, 3 | kTimerIrq);
    pass(511);
    EXPECT_EQ(readIo(io::timer(1, io::TM0D)), 0xFFFF);
    EXPECT_EQ(readIo(io::IF), 0);
    pass(1);
    EXPECT_EQ(readIo(io::timer(1, io::TM0D)), 0xFFFE);
    EXPECT_EQ(readIo(io::IF), irq::Timer0 << 1);
    pass(512);
    EXPECT_EQ(readIo(io::IF), irq::Timer0 << 1 | irq::Timer0 << 2);
}

// The halfword read adds the cycles done so far in the slice, 0x1000 + 10 + 5, while the byte read
// gives the count as last stored, 0x100A.
TEST_F(FrameLoop, OnlyAHalfwordReadSeesATimerMoveWithinASlice) {
    startTimer(0, 0x1000, 0);
    pass(10);
    gbaCyclesDone = 5;
    EXPECT_EQ(gbaReadByte(kIo + io::TM0D), 0x0A);
    EXPECT_EQ(readIo(io::TM0D), 0x100F);
}

// A counter reads its reload value when it starts, steps up once for every prescaler period, and shows 0xFFFF for the
// last period before it overflows to the reload value.
TEST_F(FrameLoop, ATimerCountsUpFromItsReload) {
    const struct {
        u16 reload, prescaler;
        s32 cycles;
        u16 counter;
    } rows[] = {
        {0x0000, 0, 0, 0x0000},  {0x1234, 0, 0, 0x1234},    {0x1234, 0, 1, 0x1235},    {0xFFFE, 0, 1, 0xFFFF},
        {0xFFFE, 0, 2, 0xFFFE},  {0xFFF0, 1, 63, 0xFFF0},   {0xFFF0, 1, 64, 0xFFF1},   {0xFFFF, 1, 63, 0xFFFF},
        {0xFFFF, 1, 64, 0xFFFF}, {0xFF00, 3, 1023, 0xFF00}, {0xFF00, 3, 1024, 0xFF01},
    };
    for (const auto& row : rows) {
        gbaResetCore();
        startTimer(0, row.reload, row.prescaler);
        pass(row.cycles);
        EXPECT_EQ(readIo(io::TM0D), row.counter) << row.reload << " after " << row.cycles;
        EXPECT_EQ(gbaIoRegion.read<u16>(io::TM0D), row.counter)
            << "as stored, " << row.reload << " after " << row.cycles;
    }
}

// Each addition in internal RAM takes one cycle, so r0 counts cycles: 10 until the timer overflows
// and 7 more until the interrupt is taken.
TEST_F(FrameLoop, ARunningProcessorTakesAnInterruptSevenCyclesLate) {
    for (u32 i = 0; i < 32; ++i)
        gbaWriteWord(kIram + 4 * i, 0xE2800001);  // add r0, r0, #1
    armRegisterFile[arm::PC] = kIram;
    armRefillPipeline();
    enable(irq::Timer0);
    startTimer(0, -10, kTimerIrq);
    gbaRunCycles(16);
    EXPECT_FALSE(inHandler());
    gbaRunCycles(1);
    EXPECT_TRUE(inHandler());
    EXPECT_EQ(armRegisterFile[0], 17u);
}

TEST_F(FrameLoop, AHaltedProcessorTakesItAtOnce) {
    enable(irq::Timer0);
    startTimer(0, -10, kTimerIrq);
    gbaWriteByte(kIo + io::HALTCNT + 1, 0);
    gbaRunCycles(10);
    EXPECT_TRUE(inHandler());
    EXPECT_FALSE(gbaHalted);
}

// The timer would overflow after ten cycles, yet two frames later only the vertical blank has been
// requested: timers stand still during a stop while the display goes on. Start ends it although
// P1CNT has no interrupt bit set.
TEST_F(FrameLoop, OnlyTheOutsideWorldEndsAStop) {
    enable(irq::Timer0 | irq::VBlank | irq::Keypad);
    writeIo(io::DISPSTAT, dispstat::VBlankIrq);
    writeIo(io::P1CNT, joypad::Start);
    startTimer(0, -10, kTimerIrq);
    gbaWriteByte(kIo + io::HALTCNT + 1, 0x80);
    headlessHost.pads[0] = joypad::A;
    runFrames(2);
    EXPECT_TRUE(gbaStopped);
    EXPECT_EQ(readIo(io::IF), irq::VBlank);

    headlessHost.pads[0] = joypad::Start;
    headlessHost.pauseAfterFrame = true;
    runFrames(1);
    EXPECT_FALSE(gbaStopped);
    EXPECT_TRUE(inHandler());
}

// The low bits of the control choose keys, 0x4000 turns the interrupt on and 0x8000 asks for all
// of them together. Holding 7 against a choice of 3 fails because of the extra key. P1 shows a
// held key as 0, and the GameShark button does not appear in it.
TEST_F(FrameLoop, KeysInterruptAloneOrExactlyTogether) {
    const struct {
        u16 control;
        JoypadBits held;
        bool interrupts;
    } rows[] = {{0x0003, 1, false}, {0x4003, 2, true}, {0x4003, 4, false},
                {0xC003, 1, false}, {0xC003, 3, true}, {0xC003, 7, false}};
    for (const auto& row : rows) {
        writeIo(io::IF, 0xFFFF);
        writeIo(io::P1CNT, row.control);
        headlessHost.pads[0] = row.held | joypad::GameShark;
        runFrames(1);
        EXPECT_EQ(readIo(io::P1), 0x3FF ^ row.held);
        EXPECT_EQ(readIo(io::IF), row.interrupts ? irq::Keypad : 0) << std::hex << row.control << ' ' << row.held;
    }
}

// Each restart throws the processor back into the random bytes, with registers that point at the devices.
TEST_F(FrameLoop, NoCartridgeOfRandomBytesCanCrashOrHangIt) {
    constexpr u32 kSize = 0x10000;
    startImage(randomBytes(kSize, 1));
    for (u32 seed = 0; seed < 400; ++seed) {
        const Bytes random = randomBytes(4 * 16, seed);
        if (seed % 20 == 0)
            gbaResetCore();
        for (u32 number = 0; number < arm::PC; ++number) {
            const u32 value = loadLe<u32>(&random[4 * number]);
            // Odd registers point into the first 0x210 bytes of the devices, so that random stores
            // hit them; even ones hold any 28-bit value.
            armRegisterFile[number] = number % 2 ? kIo + value % 0x210 : value >> 4;
        }
        // A halt or stop left by the previous seed would keep this one from running any code.
        gbaHalted = gbaStopped = false;
        armIsArmState = seed % 4 == 0;
        armRegisterFile[arm::PC] = kRom + loadLe<u32>(&random[4 * arm::PC]) % kSize;
        armRefillPipeline();
        gbaRunCycles(5000);
    }
    EXPECT_GT(headlessHost.framesEnded, 0);
}

}  // namespace
