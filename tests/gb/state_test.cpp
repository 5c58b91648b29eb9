/*
 * Saves, cuts, corrupts and reloads states of a running machine and checks that loading either
 * restores it exactly or leaves it alone. Most comparisons are made on bytes: a second saveState()
 * must equal an earlier one. The tests find their way by fixed offsets and by the tags TMBX and
 * TMBS, so a change in the state's layout has to be followed here, above all in olderState(),
 * which rebuilds the layouts of versions 0 to 10 from the newest one.
 */
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/files.h"
#include "common/screenshot.h"
#include "gb/game_boy.h"
#include "gb/save/state.h"
#include "gb/sgb/sgb.h"
#include "gb/sound.h"
#include "gb/video/lcd.h"
#include "gb/video/palette.h"

#include <random>

namespace {

using GbState = GameBoy;

// olderState() counts on this cartridge: another RAM size would shift the offsets at which it
// cuts. ROM code 2 gives eight banks, enough for the bank 5 chosen below.
const Cartridge kSgbWithRam{.type = 0x1B, .romCode = 2, .ramCode = 2, .sgb = true};

TEST_F(GbState, AGameGoesOnExactlyAsItWouldHave) {
    const Bytes image = readFile(cartridgePath("carnival.gb")).value();
    // None of these is a multiple of the 17556 cycles in a frame, so the states are taken in
    // mid-picture. The pictures are compared just for the two longest runs.
    for (const int cycles : {1000, 200'003, 1'500'001, 1'600'051}) {
        ASSERT_TRUE(open(image));
        dmgRunCycles(cycles);
        ASSERT_TRUE(dmgSaveStateToFile(folder / "test.sgm"));
        runFrames(3);
        const Bytes later = saveState();
        const RgbPicture picture = captureFrame(160, 144);

        ASSERT_TRUE(open(image, kDmgTypeFirst));
        ASSERT_TRUE(dmgLoadStateFromFile(folder / "test.sgm"));
        runFrames(3);
        EXPECT_TRUE(saveState() == later) << cycles;
        EXPECT_TRUE(cycles < 1'000'000 || captureFrame(160, 144) == picture) << cycles;
    }
}

TEST_F(GbState, ARefusedStateChangesNothing) {
    start(kSgbWithRam);
    const Bytes good = saveState();
    const size_t extension = std::ranges::find_end(good, asBytes("TMBX")).begin() - good.begin();
    // Changes one byte of a good state, so each refusal has a single cause.
    const auto with = [&](size_t offset, u8 value) {
        Bytes state = good;
        state[offset] = value;
        return state;
    };
    std::vector<std::pair<Bytes, const char*>> cases = {
        {with(0, 12), "save game version 12"},
        {with(4, 'B'), "for BEST. Playing TEST"},
        {with(extension - 48 - 4, 101), "Cannot open file"},  // cheats
        {with(extension - 24, 3), "Cannot open file"},        // the model
    };
    // The last two sizes stop one byte short of the extension's tag and one byte short of the end.
    for (const size_t size : {size_t{0}, size_t{10}, size_t{200}, size_t{40'000}, extension - 1, good.size() - 1})
        cases.push_back({{good.begin(), good.begin() + size}, "Cannot open file"});

    // Moves the machine away from `good`. Otherwise a refused state that had been partly loaded
    // could go unnoticed, since it would bring back the same values.
    runFrames(1);
    const Bytes before = saveState();
    for (const auto& [state, error] : cases) {
        EXPECT_FALSE(loadState(state));
        EXPECT_THAT(takeErrors(), oneError(error));
        EXPECT_TRUE(saveState() == before);
    }

    Bytes small(100);
    EXPECT_FALSE(dmgSaveStateToMemory(small));
    EXPECT_FALSE(dmgLoadStateFromMemory(small));
}

// Cuts a state of `kSgbWithRam` down to what an older version held.
Bytes olderState(const Bytes& newest, int version) {
    ByteReader in(newest);
    ByteWriter out;
    // Takes `size` bytes from the newest state in any case, but writes all of them or just the
    // first `part`, so the reader keeps its place whatever the version. copy(34, version >= 3, 30)
    // writes 34 bytes from version 3 on and 30 before.
    const auto copy = [&](size_t size, bool whole = true, size_t part = 0) {
        out.bytes(in.bytes(size).first(whole ? size : part));
    };

    in.skip(4);
    out.write<s32>(version);
    copy(15), copy(8, false), copy(191), copy(2, version >= 7);
    copy(34, version >= 3, 30), copy(2048 + 8192, version >= 8), copy(112 + 4096 + 360 + 16200);
    copy(28, false, 24), copy(8), copy(72, version > 3, 64), copy(24 + 24 + 60), copy(168 + 28, false);
    // Filler for stretches that the newest state does not supply: 114816 bytes up to version 4,
    // 128 in version 5 and 256 from version 6.
    out.zeros((version < 5 ? 114688 : 0) + (version <= 5 ? 128 : 256));
    copy(256 + 32768), copy(4, false), copy(0x2000);
    if (version >= 9) {
        copy(4 + 2 * 64);
    } else if (version >= 2) {
        // Versions 2 to 8 carry the codes as text, which loading has to decode again; from version
        // 9 the 64-byte entries are copied as they are, and versions 0 and 1 have no cheats.
        for (const char* code : {"00A-17B-C49", "01FF34C1"}) {
            out.write<s32>(1), out.write<s32>(1);
            out.text(std::string(100, 'x')), out.text(code, 20);
        }
    }
    return out.take();
}

TEST_F(GbState, EveryOlderVersionLoads) {
    start(kSgbWithRam);
    // The order matters: 0x0A opens the cartridge RAM, without which the write to 0xBFFF would be
    // lost.
    write({{0, 0x0A}, {0x2000, 5}, {0xBFFF, 0x77}, {0xC000, 0x66}});
    dmgPalette[5] = 0x1234;
    dmgSgbAttributeMap[359] = 2;
    dmgCheatAddGameGenie("00A-17B-C49", "");
    dmgCheatAddGameShark("01FF34C1", "");
    dmgRunCycles(5000);
    const Bytes newest = saveState();
    const u8 line = dmgRegLy;

    for (int version = 0; version <= 10; ++version) {
        SCOPED_TRACE(version);
        // Drops the cheats of the previous round, so that those counted below come from the state.
        dmgCheatCount = 0;
        start(kSgbWithRam);
        ASSERT_TRUE(loadState(olderState(newest, version)));
        EXPECT_EQ(std::tuple(romBankAt(0x4000), dmgReadByte(0xBFFF), dmgReadByte(0xC000), dmgPalette[5],
                             dmgSgbAttributeMap[359]),
                  std::tuple(5, 0x77, 0x66, 0x1234, 2));
        ASSERT_EQ(dmgCheatCount, version >= 2 ? 2 : 0);
        if (version >= 2) {
            // In 00A-17B-C49 the address is 0xBA17 ^ 0xF000 = 0x4A17, and the compare value is
            // 0xC9 rotated right by two, 0x72, ^ 0xBA = 0xC8. In 01FF34C1 the address stands low
            // byte first: 0xC134.
            EXPECT_EQ(std::tuple(dmgCheatList[0].address, dmgCheatList[0].compare, dmgCheatList[1].address),
                      std::tuple(0x4A17, 0xC8, 0xC134));
        }

        headlessHost.framesEnded = 0;
        // Three whole frames must lead back to the line on which the state was saved.
        passCycles(3 * dmg::kFrameCycles);
        EXPECT_EQ(std::pair(headlessHost.framesEnded, dmgRegLy), std::pair(3, line));
    }
}

// For the sanitizers: the variables lie at the two ends of the stream.
TEST_F(GbState, WildValuesAreTamed) {
    std::mt19937 random(3);
    const Cartridge cartridges[] = {kSgbWithRam, {0x03, 1, 1, true}, {0x10, 1, 3}, {0x22},
                                    {0xFD},      {0xFE, 0, 2},       {0x0D}};
    for (const Cartridge& cartridge : cartridges) {
        start(cartridge);
        const Bytes good = saveState();
        const size_t chip = std::ranges::find_end(good, asBytes("TMBS")).begin() - good.begin();
        int loaded = 0;
        for (int round = 0; round < 20; ++round) {
            Bytes state = good;
            for (int i = 0; i < 40; ++i) {
                // Starts at 27 to spare the version and the title, as a wrong one would have the
                // state refused before its other values were used.
                state[27 + random() % 900] = random();
                state[chip - 1 - (i % 2 ? random() % 100 : 1800 + random() % 130)] = random();
                state[chip + 12 + random() % (sizeof(SoundChipState) - 4)] = random();  // past its tag
            }
            for (const size_t mode : {148, 180})  // these decide the layout
                std::copy_n(&good[mode], 4, &state[mode]);
            loaded += loadState(state);
            for (int i = 0; i < 200; ++i) {
                // Odd steps write to cartridge RAM; even ones alternate between the cartridge's
                // control registers below 0x8000 and the joypad port at 0xFF00.
                dmgWriteByte(i % 2 ? 0xA000 + (random() & 0x81) : i % 4 ? 0xFF00 : random() % 0x8000, random());
                dmgRunCycles(100);
            }
        }
        // Refusing every state would also survive the rounds above, but would test little.
        EXPECT_GT(loaded, 5);
    }
}

}  // namespace
