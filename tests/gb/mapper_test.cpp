/*
 * Drives cartridge boards through bus writes and checks which banks, RAM cells and clock values
 * come back. One table-driven test takes every board along the same path: select banks, store a
 * byte, save the state and the battery file, then load each into a newly started machine. The
 * later tests cover single boards with protocols of their own, through small helpers that turn a
 * command into writes. The machine is global, so a scenario begins with start() or open(), and the
 * order of its writes matters.
 */
#include "common/text.h"
#include "gb/game_boy.h"
#include "gb/save/battery.h"

namespace {

using GbMapper = GameBoy;

constexpr s64 kDay = 86400;

// The writes in `select` run as one sequence, and the two bank numbers are what must show after
// the last of them. `ramOffset` is where the selected RAM bank begins in the battery file.
// `fileSize` also counts what is stored behind the RAM, such as the 48 bytes of a clock.
struct Board {
    const char* name;
    Cartridge cartridge;
    std::vector<Write> select;  // enables the RAM too
    int lowBank, highBank;
    size_t ramOffset, fileSize;
};

// Bank numbers wrap at the size of the ROM: romCode 2 gives 8 banks, so asking for 15 shows bank
// 7. In MBC1 mode 0 the second register counts in steps of 32, so 1 * 32 + 5 = 37. RAM banks are 8
// KB, so RAM bank 3 puts the cell at 0x6000 and more in the file.
const Board kBoards[] = {
    {"MBC1, bank 0x20", {0x03, 6, 2}, {{0, 0x1A}, {0x2000, 0x20}}, 0, 0x21, 0, 0x2000},
    {"MBC1, mode 0", {0x03, 6, 1}, {{0, 0x0A}, {0x2000, 5}, {0x4000, 1}}, 0, 37, 0, 0x800},
    {"MBC1, mode 1", {0x03, 2, 3}, {{0, 0x0A}, {0x6000, 1}, {0x4000, 2}, {0x2000, 15}}, 0, 7, 0x4000, 0x8000},
    {"plain RAM", {0x09, 0, 2}, {{0, 0x0A}}, 0, 1, 0, 0x2000},
    {"MBC2", {0x06, 3, 0}, {{0, 0x0A}, {0x2100, 0x19}, {0x2000, 3}, {0x0100, 0}}, 0, 9, 0, 512},
    {"MBC2 with a RAM code", {0x06, 3, 2}, {{0, 0x0A}, {0x2100, 0}}, 0, 1, 0, 512},
    {"MMM01", {0x0D, 6, 3}, {{0, 0x0A}, {0x4000, 1}, {0x6000, 1}, {0x2000, 3}, {0x4000, 2}}, 32, 35, 0x4000, 0x8000},
    {"MBC3", {0x13, 6, 3}, {{0, 0x0A}, {0x2000, 0xC0}, {0x4000, 3}}, 0, 0x40, 0x6000, 0x8000},
    {"MBC3 with a clock", {0x10, 2, 3}, {{0, 0x0A}, {0x4000, 8}, {0x4000, 5}}, 0, 1, 0x2000, 0x8000 + 48},
    {"camera", {0xFC, 5, 4}, {{0, 0x0A}, {0x2000, 9}, {0x4000, 7}}, 0, 9, 0xE000, 0x20000},
    {"MBC5", {0x1B, 8, 4}, {{0, 0x0A}, {0x2000, 0xFF}, {0x3000, 1}, {0x4000, 15}}, 0, 0x1FF, 0x1E000, 0x20000},
    {"MBC5 with rumble", {0x1E, 1, 4}, {{0, 0x0A}, {0x2000, 0}, {0x4000, 9}}, 0, 0, 0x2000, 0x20000},
    {"HuC-1", {0xFF, 6, 3}, {{0, 0x0A}, {0x2000, 2}, {0x4000, 1}, {0x6000, 1}, {0x4000, 3}}, 0, 34, 0x6000, 0x8000},
    {"HuC-3", {0xFE, 6, 3}, {{0x2000, 0x7F}, {0x4000, 2}, {0, 0}, {0, 0x0A}}, 0, 0x7F, 0x4000, 0x8000},
    {"TAMA5",
     {0xFD, 4, 0},
     {{0xA001, 10}, {0xA001, 0}, {0xA000, 3}, {0xA001, 1}, {0xA000, 1}},
     0,
     0x13,
     0,
     0x8000 + 256 + 64},
};

TEST_F(GbMapper, EveryBoardBanksAndKeepsItsSave) {
    // Below 512, so that the cell exists even in the smallest RAM of the table, the 512 bytes of
    // an MBC2.
    constexpr u16 kCell = 0x1F0;
    for (const Board& board : kBoards) {
        SCOPED_TRACE(board.name);
        const auto seen = [] { return std::tuple(romBankAt(0), romBankAt(0x4000), dmgReadByte(0xA000 + kCell)); };
        const std::tuple expected(board.lowBank, board.highBank, 0x5A);

        start(board.cartridge);
        dmgWriteByte(0xA000 + kCell, 0x5A);
        EXPECT_EQ(batteryDirtyCountdown, 0) << "the RAM is not enabled yet";
        write(board.select);
        dmgWriteByte(0xA000 + kCell, 0x5A);
        EXPECT_EQ(seen(), expected);
        const Bytes state = saveState();

        // The reset puts bank 1 back, but must leave both the RAM and the pending battery write
        // alone, as the file is written only afterwards.
        dmgResetMachine();
        EXPECT_EQ(romBankAt(0x4000), 1);
        EXPECT_EQ(batteryDirtyCountdown, 30);
        ASSERT_TRUE(dmgCoreDriver.writeBattery(folder / "test.sav"));
        const Bytes file = folder.read("test.sav");
        ASSERT_EQ(file.size(), board.fileSize);
        EXPECT_EQ(file[board.ramOffset + kCell], 0x5A);

        start(board.cartridge);
        ASSERT_TRUE(loadState(state));
        EXPECT_EQ(seen(), expected) << "after a state load";

        // Without the tagged block the registers alone must do; a HuC-1's cannot tell which was written last.
        start(board.cartridge);
        // find_end gives the last match, so the cut falls at the final tag even if the same four
        // letters occur earlier in the state.
        ASSERT_TRUE(loadState({state.begin(), std::ranges::find_end(state, asBytes("TMBX")).begin()}));
        EXPECT_TRUE(seen() == expected || dmgMapper == DmgMapper::Huc1) << "after a plain state load";

        start(board.cartridge);
        // The battery file holds no bank registers, so the selection has to be repeated before the
        // cell can be seen.
        ASSERT_TRUE(dmgCoreDriver.readBattery(folder / "test.sav"));
        write(board.select);
        EXPECT_EQ(seen(), expected) << "after reopening";
        EXPECT_THAT(takeErrors(), testing::IsEmpty());
    }
}

TEST_F(GbMapper, AnMbc1MenuSelectsAWholeGame) {
    start({0x01, 5});
    write({{0x2100, 1}, {0x6000, 1}, {0x4000, 2}, {0x2000, 0x13}});
    ASSERT_TRUE(loadState(saveState()));
    // Here the second register counts in steps of 16: 2 * 16 = 32 is the low bank, and 0x13 keeps
    // only its lower four bits, so 32 + 3 = 35.
    EXPECT_EQ(std::pair(romBankAt(0), romBankAt(0x4000)), std::pair(32, 35));
}

TEST_F(GbMapper, CheatCartridgesAreKnownByTheirCode) {
    Bytes genie = Cartridge{}.image();
    std::ranges::copy(asBytes("GameXGenie(TM)"), genie.begin());
    ASSERT_TRUE(open(genie));
    write({{0x4001, 7}, {0x4021, 7}});
    EXPECT_EQ(std::pair(dmgReadByte(0x4001), dmgReadByte(0x4021)), std::pair(u8(7), u8(0)));

    Bytes shark = Cartridge{.romCode = 2, .program = {0, 0, 0, 0, 0, 0, 0xEA, 0, 0x7F, 0xEA, 0, 0x7F}}.image();
    shark[0x104] = 'D';
    ASSERT_TRUE(open(shark));
    write({{0x7FE1, 9}, {0x6000, 7}});
    ASSERT_TRUE(loadState(saveState()));
    // Writing 9 to 0x7FE1 shows the 8 KB bank 9 at 0x4000, whose own number is read at 0x5FFE. The
    // upper half still shows bank 3, while 0x6000 gives back the 7 written to it.
    EXPECT_EQ(Bytes({dmgReadByte(0x5FFE), dmgReadByte(0x7FFE), dmgReadByte(0x6000)}), Bytes({9, 3, 7}));
}

// Writing 0 and then 1 to 0x6000 latches the time, so the five registers belong to one moment:
// seconds, minutes, hours, the low eight bits of the day, then its ninth bit with the carry in bit
// 7. The RAM stays enabled and register 12 stays selected, and callers rely on both.
Bytes latchedClock() {
    write({{0, 0x0A}, {0x6000, 0}, {0x6000, 1}});
    Bytes registers;
    for (u8 reg = 8; reg <= 12; ++reg) {
        dmgWriteByte(0x4000, reg);
        registers.push_back(dmgReadByte(0xA123));
    }
    return registers;
}

TEST_F(GbMapper, TheMbc3ClockRunsForSixHundredDays) {
    start({0x0F});
    EXPECT_FALSE(dmgLoadBattery(folder / "clock.sav"));
    EXPECT_EQ(latchedClock(), Bytes({40, 46, 1, 251, 0})) << "the local time";
    for (u8 reg = 8; reg <= 12; ++reg)
        write({{0x4000, reg}, {0xA000, 0}});
    EXPECT_EQ(batteryDirtyCountdown, 30);

    headlessHost.startTime += 300 * kDay + 3661;
    write({{0x4000, 8}, {0xA000, 59}});
    // 3661 seconds are 1:01:01, and the write replaces only the seconds. Day 300 is 256 + 44.
    EXPECT_EQ(latchedClock(), Bytes({59, 1, 1, 44, 1})) << "a write keeps the time that has passed";

    ASSERT_TRUE(dmgSaveBattery(true, folder / "clock.sav"));
    EXPECT_EQ(folder.read("clock.sav").size(), 48u);
    start({0x0F});
    EXPECT_EQ(latchedClock(), Bytes(5, 0)) << "another cartridge's clock";
    headlessHost.startTime += 300 * kDay + 1;
    ASSERT_TRUE(dmgLoadBattery(folder / "clock.sav"));
    // One second after 1:01:59 it is 1:02:00. Day 600 overflows the nine bits: 600 - 512 = 88,
    // with the carry set.
    EXPECT_EQ(latchedClock(), Bytes({0, 2, 1, 88, 0x80}));

    // This reaches the high day register because latchedClock() selected it last.
    dmgWriteByte(0xA000, 0x01);
    headlessHost.startTime -= kDay;
    EXPECT_EQ(latchedClock(), Bytes({0, 2, 1, 88, 0x01})) << "the carry is cleared, and time does not run back";
}

// Sends a command, first bit first, and gives the bits that came back.
u32 eeprom(u32 bits, int count) {
    write({{0xA080, 0x00}, {0xA080, 0x80}});
    u32 answer = 0;
    while (count-- > 0) {
        const u8 data = bits >> count & 1 ? 0x82 : 0x80;
        // Bit 7 selects the chip, bit 6 is the clock and bit 1 the data. Each bit is offered with
        // the clock high, and the answer is read after it falls. The read is merged in whole, so
        // it must be 0 or 1.
        write({{0xA080, u8(data | 0x40)}, {0xA080, data}});
        answer = answer << 1 | dmgReadByte(0xA080);
    }
    write({{0xA080, 0x00}, {0xA080, 0x80}});
    return answer;
}

TEST_F(GbMapper, TheMbc7HasASensorAndAnEeprom) {
    // A start bit, two bits of operation, eight of address and sixteen of data make 27. A read
    // sends zeros for the data while the word comes back in the low 16 bits.
    const auto writeWord = [](u8 address, u16 word) { eeprom((0b101 << 8 | address) << 16 | word, 27); };
    const auto readWord = [](u8 address) { return u16(eeprom((0b110 << 8 | address) << 16, 27)); };
    start({0x22, 2});
    headlessHost.tilt = {0x812, 0x734};
    EXPECT_EQ(Bytes({dmgReadByte(0xA020), dmgReadByte(0xA030), dmgReadByte(0xB04F), dmgReadByte(0xA050)}),
              Bytes({0x12, 0x08, 0x34, 0x07}));

    writeWord(0xFF, 0x1234);
    EXPECT_EQ(readWord(0xFF), 0xFFFF) << "writing is not enabled yet";
    // Enables writing. The state load that follows must keep this, or the second writeWord() would
    // be lost as the first was.
    eeprom(0b100'1100'0000, 11);
    write({{0x2000, 5}});
    ASSERT_TRUE(loadState(saveState()));
    EXPECT_EQ(romBankAt(0x4000), 5);
    writeWord(0xFF, 0x1234);

    dmgResetMachine();
    ASSERT_TRUE(dmgSaveBattery(true, folder / "test.sav"));
    start({0x22, 2});
    ASSERT_TRUE(dmgLoadBattery(folder / "test.sav"));
    EXPECT_EQ(readWord(0xFF), 0x1234);

    eeprom(0b100'1100'0000, 11);
    // Fills every word with 0xBEEF; the next command erases word 3 alone, which then reads as all
    // ones.
    eeprom(0b100'0100'0000 << 16 | 0xBEEF, 27);
    eeprom(0b111'0000'0011 << 16, 27);
    EXPECT_EQ(std::pair(readWord(2), readWord(3)), std::pair(u16(0xBEEF), u16(0xFFFF)));
}

TEST_F(GbMapper, TheHuc3PortKeepsItsClockValue) {
    const auto command = [](u8 value) {
        write({{0, 0x0B}, {0xA000, value}, {0, 0x0C}});
        return dmgReadByte(0xA000);
    };
    start({0xFE, 2, 2});
    // 0x4n moves to place n, and 0x3n stores n and steps on. So 1, 2 and 3 go to places 0 to 2,
    // and the final 0x41 returns to place 1.
    for (const u8 value : {0x40, 0x31, 0x32, 0x33, 0x4F, 0x39, 0x41})
        command(value);
    // A braced list is evaluated from left to right, so the two reads step from place 1 to place 2
    // and give 2, then 3.
    EXPECT_EQ(Bytes({command(0x10), command(0x10), command(0x62), command(0x4C), command(0x10)}),
              Bytes({2, 3, 1, 0, 0}));
    dmgWriteByte(0, 0x0D);
    EXPECT_EQ(dmgReadByte(0xA555), 1);
}

TEST_F(GbMapper, TheTama5CalendarKnowsItsMonths) {
    const auto set = [](u8 reg, u8 nibble) { write({{0xA001, reg}, {0xA000, nibble}}); };
    // A byte travels as two nibbles in two registers. The low one is sent unmasked, so the board
    // must ignore its upper four bits.
    const auto store = [&](u8 address, u8 data) {
        set(4, data), set(5, data >> 4), set(6, address), set(7, address >> 4);
    };
    const auto fetch = [&](u8 address) {
        set(0, 1), set(6, address), set(7, address >> 4);
        dmgWriteByte(0xA001, 12);
        const u8 low = dmgReadByte(0xA000);
        dmgWriteByte(0xA001, 13);
        return dmgReadByte(0xA000) << 4 | low;
    };
    const auto dateAfter = [&](int days) {
        headlessHost.startTime += days * kDay;
        store(0x18, 0);
        return fetch(0x94) << 8 | fetch(0x84);
    };

    start({0xFD, 4});
    dmgLoadBattery(folder / "none.sav");
    store(0x03, 0xA7);
    set(0xF3, 1);
    EXPECT_EQ(fetch(0x03), 0xA7);
    EXPECT_EQ(batteryDirtyCountdown, 30);

    for (const u8 digit : {0x17, 0x38, 0x19, 0x0A})  // 31 January 1973
        store(0x08, digit);
    // From 31 January one day leads to 1 February, and 28 more to 1 March 1973. Three times 365
    // days later it is 29 February 1976, as the leap day takes one of them.
    EXPECT_EQ(dateAfter(1), 0x02'01);
    EXPECT_EQ(dateAfter(28), 0x03'01);
    EXPECT_EQ(dateAfter(3 * 365), 0x02'29);
}

}  // namespace
