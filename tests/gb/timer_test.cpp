// The timer against the console's rule: the divider counts clocks up from its last clearing, TIMA counts when the bit
// that TAC selects (clock bit 9, 3, 5 or 7) falls, and clearing the divider or switching the timer off drops that bit.
#include "gb/game_boy.h"

namespace {

using namespace dmg;
using GbTimer = GameBoy;

// Machine cycles between ticks for TAC bits 0-1: the selected clock bit falls every 2^(bit + 1) clocks.
constexpr int kPeriods[] = {256, 4, 16, 64};

// A DIV write or a switch-off that many machine cycles after the divider was cleared: the falling edges passed, and
// one more when the selected bit (bit period / 2 of the machine-cycle count) is high.
int ticksAt(int cycles, int period) {
    return cycles / period + bool(cycles & period / 2);
}

TEST_F(GbTimer, ClearingTheDividerOrSwitchingOffDropsTheSelectedBit) {
    const struct {
        const char* name;
        u16 address;
        u8 frequencyStep;  // of a TAC write
    } ways[] = {
        {"DIV write", io::DIV, 0},
        {"switched off", io::TAC, 0},
        {"switched off at another frequency", io::TAC, 1},
    };
    for (const auto& way : ways)
        for (const DmgEmulatorType model : {kDmgTypeFirst, kDmgTypeColour}) {
            start({}, model);
            for (u8 frequency = 0; frequency < 4; ++frequency) {
                const int period = kPeriods[frequency];
                const u8 value = (frequency + way.frequencyStep) & 3;
                for (int cycles = 1; cycles <= 2 * period + 1; ++cycles) {
                    write({{io::TAC, u8(4 | frequency)}, {io::DIV, 0}, {io::TIMA, 0}});
                    passCycles(cycles);
                    write({{way.address, value}});
                    ASSERT_EQ(dmgReadByte(io::TIMA), ticksAt(cycles, period))
                        << way.name << ", model " << model << ", TAC " << 4 + frequency << ", " << cycles << " cycles";
                }
            }
        }
}

// The cartridge clears the divider, waits 6 + n machine cycles and writes DIV or TAC: between the two writes lie
// ldh (TIMA), a (3 cycles), jp (hl) (1), n NOPs and ld (c), a (2), and both writes fall in their instruction's last
// cycle. Rows worked by hand at each edge of the selected bit, for both sweeps.
TEST_F(GbTimer, ACartridgeReadsTheTicksOfEveryPhaseOnEveryModel) {
    constexpr int kPhases = 264, kSweeps = 2;
    const struct {
        u8 frequency;
        int nops;
        u8 tima;
    } rows[] = {
        {1, 0, 2},  {1, 1, 2},  {1, 2, 2},  {1, 3, 2},   {1, 4, 3},   {1, 8, 4},   {2, 1, 0},   {2, 2, 1},
        {2, 9, 1},  {2, 10, 1}, {2, 17, 1}, {2, 18, 2},  {3, 25, 0},  {3, 26, 1},  {3, 57, 1},  {3, 58, 1},
        {3, 89, 1}, {3, 90, 2}, {0, 0, 0},  {0, 121, 0}, {0, 122, 1}, {0, 249, 1}, {0, 250, 1}, {0, 263, 1},
    };
    for (const char* model : {"gb", "sgb", "sgb2", "cgb", "gba"}) {
        const Bytes memory = memoryAfterDriving("timer_phases.gb", model, 60, 0xD000, 0x10 + kSweeps * 4 * kPhases);
        ASSERT_EQ(memory.size(), 0x10u + kSweeps * 4 * kPhases);
        ASSERT_EQ(memory[2], 0x5A) << model << ": the cartridge did not finish";
        const auto tima = [&](int sweep, int frequency, int nops) {
            return memory[0x10 + (sweep * 4 + frequency) * kPhases + nops];
        };
        for (int sweep = 0; sweep < kSweeps; ++sweep) {
            for (const auto& row : rows)
                EXPECT_EQ(tima(sweep, row.frequency, row.nops), row.tima)
                    << model << ", sweep " << sweep << ", TAC " << 4 + row.frequency << ", " << row.nops << " NOPs";
            for (int frequency = 0; frequency < 4; ++frequency)
                for (int nops = 0; nops < kPhases; ++nops)
                    ASSERT_EQ(tima(sweep, frequency, nops), ticksAt(6 + nops, kPeriods[frequency]))
                        << model << ", sweep " << sweep << ", TAC " << 4 + frequency << ", " << nops << " NOPs";
        }
    }
}

}  // namespace
