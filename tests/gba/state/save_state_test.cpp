/*
 * Writes the machine's state as a stream, changes chosen bytes and loads the result. The tests
 * cover the place of each kind of value, the older versions, whether two loads of one state run
 * alike, and the refusal of damaged or impossible input. Patches are placed by the offsets of
 * version 10, and older streams are cut from one of that version afterwards. A refused load must
 * leave the machine exactly as it was, which is checked by writing its state before and after.
 */
#include "gba/state/save_state.h"

#include "common/frame_buffer.h"
#include "common/sound_settings.h"
#include "gba/cheats/cheat_list.h"
#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/machine.h"
#include "gba/timers.h"
#include "processor/wait_states.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <random>

using testing::ElementsAre;

namespace {

// Offsets in a stream of version 10.
namespace at {

// Each offset follows from the sizes before it, so a field that grows moves all later ones. Flash
// holds 16 bytes of state and 0x20000 of contents, which end at 725532, where Sound begins. A
// cheat takes 84 bytes, and 100 of them fill the 8400 bytes from Cheats to Clock.
constexpr size_t Version = 0, Name = 4, BiosFile = 20, Registers = 24, Shadows = 204, Halted = 358, LcdCountdown = 363,
                 Timers = 367, DmaAddresses = 419, FlagN = 453, SaveType = 467, Stopped = 471, IrqDelay = 475,
                 Iram = 479, Palette = 33247, Wram = 34271, Vram = 296415, Oam = 427487, Picture = 428511, Io = 584679,
                 Eeprom = 585703, EepromSize = Eeprom + 545, Flash = 594444, Sound = 725532, CheatCount = 725972,
                 Cheats = 725976, Clock = 734376, End = 734424;

// The shadows are 16-bit values in a row, so an index is doubled to give an offset: 65 leads to
// 204 + 130 = 334.
constexpr size_t Vcount = Shadows + 4, Dma0Source = Shadows + 2 * 41, Timer0Counter = Shadows + 2 * 65;

}  // namespace at

// The low bytes of the value go into the stream, four of them unless a size is given. A narrower
// field needs its size, or the patch runs over its neighbour. The offset is not checked against
// the length of the stream.
struct Patch {
    size_t offset;
    s64 value;
    size_t size = 4;
};

Bytes patched(Bytes stream, const std::vector<Patch>& patches) {
    for (const Patch& patch : patches)
        std::memcpy(&stream[patch.offset], &patch.value, patch.size);
    return stream;
}

// Cuts out what that version did not have yet, from the back. The stream must hold one cheat.
Bytes asVersion(Bytes stream, int version) {
    // A cut moves only what lies behind it. As each one lies further forward than the last, the
    // offsets of version 10 stay right for those still to come.
    const auto cutBefore = [&](int firstVersion, size_t from, size_t to) {
        if (version < firstVersion)
            stream.erase(stream.begin() + from, stream.begin() + to);
    };
    cutBefore(7, at::Clock, at::End);
    cutBefore(9, at::Cheats + 84, at::Clock);
    cutBefore(9, at::Cheats + 16, at::Cheats + 20);
    // The one cheat left has already shrunk from 84 bytes to 80 here, so this takes out the count
    // and the whole record.
    cutBefore(2, at::CheatCount, at::Cheats + 80);
    cutBefore(10, at::Sound, at::CheatCount);
    // The old sound block is not a shorter form of the new one, so zeros of its full length
    // replace it: 6210 bytes before version 3 and 6254 from then on.
    if (version < 10)
        stream.insert(stream.begin() + at::Sound, 326 + 5880 + (version >= 3 ? 44 : 0) + 4, 0);
    cutBefore(5, at::Sound - 0x10000, at::Sound);
    cutBefore(7, at::Flash + 12, at::Flash + 16);
    cutBefore(5, at::Flash + 8, at::Flash + 12);
    cutBefore(3, at::EepromSize, at::Flash);
    cutBefore(6, at::Picture + 153600, at::Io);
    cutBefore(4, at::IrqDelay, at::Iram);
    cutBefore(3, at::Stopped, at::IrqDelay);
    return patched(stream, {{at::Version, version}});
}

class SaveState : public AdvanceTest {
protected:
    // These come in with a state, and outlive the game.
    ~SaveState() override {
        gbaCheatCount = 0;
        gbaCheatList = {};
        soundChannelMask = usualChannels;
    }

    static bool read(const Bytes& stream) { return gbaReadStateStream({stream, true}, "state"); }

    // The attempt must report exactly one error. Taking the list out with exchange leaves it
    // empty, so that several refusals can be checked in one test.
    static void expectRefused(const std::function<bool()>& attempt, const std::string& message) {
        const Bytes before = gbaWriteStateStream();
        EXPECT_FALSE(attempt());
        EXPECT_THAT(std::exchange(headlessHost.errors, {}), ElementsAre(message));
        EXPECT_TRUE(gbaWriteStateStream() == before) << "the machine has changed";
    }

    // A state that differs from the machine, so that a partial load would show.
    static Bytes otherState() { return patched(gbaWriteStateStream(), {{at::Registers, 77}, {at::Wram, 77}}); }

    // Read when the fixture is built, before a loaded state can change the mask.
    const int usualChannels = soundChannelMask;
    const ScratchFolder folder;
    const Path file = folder / "game.sgm";
};

TEST_F(SaveState, EveryValueLiesWhereTheFormatSays) {
    armRegisterFile[44] = 0xA1;
    gbaShadow(io::IME) = 0xA2;
    gbaLcdCountdown = 0xA3;
    gbaTimerReload[3] = 0xA4;
    gbaDmaDest[3] = 0xA5;
    gbaIrqDelayCycles = 6;
    gbaIramRegion[1] = gbaPramRegion[2] = gbaWramRegion[3] = gbaVramRegion[4] = gbaOamRegion[5] = 0xA6;
    framePix[6] = gbaIoRegion[0x3FF] = gbaEepromContents[8191] = gbaFlashMemory[0x1FFFF] = 0xA7;
    gbaCheatList[99].value = gbaClockState.data[31] = 0xA8;
    gbaHalted = gbaStopped = armFlagC = true;
    gbaDetectedSaveType = SaveType::Flash;
    ASSERT_TRUE(gbaWriteStateFile(file));

    // Unpacked by the gzip program and not by the emulator's own reader, so a mistake that its
    // writer and reader share cannot hide.
    const std::string stream = runCommand("gzip -dc < " + shellQuoted(file)).output;
    ASSERT_EQ(stream.size(), at::End);
    // Values put at the end of an array are looked for just before the next offset. Register 44
    // lies at Shadows - 4, and the last cheat begins at Clock - 84 with its value 24 bytes in,
    // which gives Clock - 60.
    const std::pair<size_t, u8> expected[] = {
        {at::Version, 10},        {at::Shadows - 4, 0xA1}, {at::Halted - 2, 0xA2}, {at::Halted, 1},
        {at::LcdCountdown, 0xA3}, {at::Timers + 44, 0xA4}, {at::FlagN - 6, 0xA5},  {at::FlagN + 1, 1},
        {at::SaveType, 2},        {at::Stopped, 1},        {at::IrqDelay, 6},      {at::Iram + 1, 0xA6},
        {at::Palette + 2, 0xA6},  {at::Wram + 3, 0xA6},    {at::Vram + 4, 0xA6},   {at::Oam + 5, 0xA6},
        {at::Picture + 6, 0xA7},  {at::Eeprom - 1, 0xA7},  {at::Flash - 1, 0xA7},  {at::Sound - 1, 0xA7},
        {at::Clock - 60, 0xA8},   {at::End - 1, 0xA8},
    };
    for (const auto& [offset, value] : expected)
        EXPECT_EQ(static_cast<u8>(stream[offset]), value) << "at " << offset;

    // Without the reset the values would still be in place, and a load that did nothing would
    // pass.
    gbaResetCore();
    ASSERT_TRUE(gbaReadStateFile(file));
    EXPECT_TRUE(asText(gbaWriteStateStream()) == stream);
    EXPECT_TRUE(gbaIrqPending);
}

TEST_F(SaveState, TwoLoadsRunAlikeWhateverCameBefore) {
    startCartridge("demo.gba");
    runFrames(90);
    // Smaller than the 734424 bytes of a stream, so the state fits only when packed.
    Bytes block(400'000);
    ASSERT_TRUE(gbaWriteMemState(block));

    const auto replay = [&] {
        EXPECT_TRUE(gbaReadMemState(block));
        headlessHost.pads[0] = 0;
        std::vector<Bytes> states;
        for (int step = 0; step < 4; ++step) {
            // Steps of half a frame compare the machine in the middle of a picture as well as
            // after a whole one.
            gbaRunCycles(kGbaFrameCycles / 2);
            states.push_back(gbaWriteStateStream());
        }
        return states;
    };
    const auto first = replay();

    headlessHost.pads[0] = 0x50;
    // Brings the machine to another point in its frame and upsets its pending cycles, wait states,
    // a timer and the prefetch counter. Whatever a load failed to set again would make the second
    // replay drift from the first.
    gbaRunCycles(20 * kGbaFrameCycles + 11'111);
    gbaBiosCallCycles = gbaDmaPendingCycles = 5000;
    writeIo(io::WAITCNT, 0);
    writeIo(io::TM0CNT, kTimerEnable);
    gbaPrefetchCounter = 0xFF;
    EXPECT_TRUE(replay() == first);
}

TEST_F(SaveState, ALoadSetsUpTheSaveChip) {
    ASSERT_TRUE(
        read(patched(gbaWriteStateStream(), {{at::SaveType, 2}, {at::Flash + 4, 3}, {at::Flash + 8, 0x20000}})));
    EXPECT_EQ(gbaFlashByteRead(0), 0x62);
    EXPECT_EQ(gbaSaveWriteFn, gbaFlashCommandWrite);
    EXPECT_EQ(gbaBatteryContents().size(), 0x20000u);

    // An unknown save type is reported but does not refuse the state: read() still succeeds. The
    // byte set at Eeprom + 16 is patched with size 1, as the next field follows directly.
    EXPECT_TRUE(read(patched(gbaWriteStateStream(), {{at::SaveType, 4}, {at::Eeprom + 16, 0x80, 1}})));
    EXPECT_THAT(headlessHost.errors, ElementsAre("Unsupported save type 4"));
    EXPECT_EQ(gbaBatteryType, SaveType::Eeprom);
}

TEST_F(SaveState, EveryOlderVersionLoads) {
    const Bytes current = patched(gbaWriteStateStream(), {{at::Dma0Source, 0x02001111},
                                                          {at::DmaAddresses, 0x03002222},
                                                          {at::Timer0Counter, 0x0081FF00},
                                                          {at::Timers + 1, 1000},
                                                          {at::Stopped, 1},
                                                          {at::IrqDelay, 5},
                                                          {at::Io + 0x3FF, 0x33, 1},
                                                          {at::EepromSize, 8192},
                                                          {at::Flash + 12, 1},
                                                          {at::Flash + 16, 0x44},
                                                          {at::CheatCount, 1},
                                                          {at::Cheats + 4, 1},
                                                          {at::Cheats + 8, 1},
                                                          {at::Cheats + 12, 9},
                                                          {at::Cheats + 20, 0x02000010},
                                                          {at::Cheats + 24, 0x63},
                                                          {at::Clock, 5}});
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE(version);
        gbaResetCore();
        // Cleared by hand, so that a value from the previous round cannot pass for one that this
        // version loaded.
        gbaCheatCount = 0;
        gbaFlashMemory[0] = 0;
        ASSERT_TRUE(read(asVersion(current, version)));

        // Up to version 7 the two places have changed roles: the address stored among the shadows
        // becomes the running one, and the other goes to the register.
        EXPECT_EQ(gbaDmaSource[0], version <= 7 ? 0x02001111u : 0x03002222u);
        EXPECT_EQ(gbaShadowPair(io::DM0SAD_L), version <= 7 ? 0x03002222u : 0x02001111u);
        // Timer 0 reloads from 0xFF00 and counts once in 64 cycles, so a full run is 256 * 64 =
        // 16384 cycles. Up to version 8 the stored 1000 is subtracted from that, giving 15384;
        // later versions take it as it is.
        EXPECT_EQ(gbaTimerTicks[0], version <= 8 ? 256 * 64 - 1000 : 1000);
        EXPECT_EQ(gbaStopped, version >= 3);
        EXPECT_EQ(gbaIrqPending, version >= 4);
        EXPECT_EQ(gbaIoRegion[0x3FF], 0x33);
        EXPECT_EQ(gbaEepromBytes, version >= 3 ? 8192 : 512);
        EXPECT_EQ(gbaFlashMemory[0], 0x44);
        EXPECT_EQ(gbaFlashBank, version >= 7);
        EXPECT_EQ(gbaClockState.pins, version >= 7 ? 5 : 0);
        ASSERT_EQ(gbaCheatCount, version >= 2);
        if (const CheatEntry& cheat = gbaCheatList[0]; version >= 2) {
            // No patch sets the text, so the load has to form it from the address and the value.
            EXPECT_STREQ(cheat.codeText.data(), "02000010:0063");
            EXPECT_TRUE(cheat.enabled == 1 && cheat.status == 0);
        }
    }
}

TEST_F(SaveState, AStateOfAnotherKindIsNamedAsSuch) {
    startCartridge("save_chips.gba");
    // Each case also has a fault that a later check would find, which fixes the order: first the
    // version, then the name, then the BIOS, then the contents. The bytes 0x01 and 0x0A in the
    // name appear as spaces in the message.
    const std::pair<std::vector<Patch>, std::string> cases[] = {
        {{{at::Version, 11}, {at::Name, 0}}, "Unsupported Tamberlin save game version 11"},
        {{{at::Name, 0x0A01, 2}, {at::BiosFile, 1}}, "Cannot load save game for   MBERLIN   TMBE"},
        {{{at::BiosFile, 1}, {at::CheatCount, -1}}, "Save game is using the BIOS file"},
    };
    for (const auto& entry : cases)
        expectRefused([&] { return read(patched(otherState(), entry.first)); }, entry.second);

    const Bytes withoutBios = otherState();
    biosFileInUse = true;
    expectRefused([&] { return read(withoutBios); }, "Save game is not using the BIOS file");
    expectRefused([] { return gbaReadMemState(Bytes(100)); }, "Unsupported Tamberlin save game version 0");

    // This test has written no file, and a missing one fails without a message.
    EXPECT_FALSE(gbaReadStateFile(file));
    EXPECT_THAT(headlessHost.errors, testing::IsEmpty());
}

TEST_F(SaveState, ACutOrDamagedFileIsRefused) {
    const Bytes stream = otherState();
    const Bytes packed = gzipCompress(stream, kGzipUsual);
    // A file without its last byte, one cut in half, and one with a wrong checksum. A gzip file
    // ends in four bytes of checksum and four of length, so the patch at size - 8 hits the
    // checksum.
    std::vector<Bytes> files{{packed.begin(), packed.end() - 1},
                             {packed.begin(), packed.begin() + packed.size() / 2},
                             patched(packed, {{packed.size() - 8, 0}})};
    // These are sound gzip files whose contents stop too early, inside a field or at the border
    // between two.
    for (const size_t length : {at::Name + 3, at::Registers, at::Vram, at::Cheats, at::End - 1})
        files.push_back(gzipCompress(ByteView(stream).first(length), kGzipFastest));

    for (const Bytes& contents : files)
        expectRefused([&] { return gbaReadStateFile(folder.write(file, contents)); },
                      "Cannot open file " + file.string());
}

TEST_F(SaveState, ValuesThatTheMachineCannotHoldAreRefused) {
    const std::vector<Patch> cases[] = {
        {{at::Vcount, 160, 2}},
        {{at::Shadows + 2, 1, 2}, {at::Vcount, 228, 2}},
        {{at::LcdCountdown, 1009}},
        {{at::LcdCountdown, INT32_MIN}},
        {{at::Timers, 1, 1}, {at::Timers + 1, -100'000}},
        {{at::Timers + 1, INT32_MAX}},
        {{at::Timers + 5, 0x10000}},
        {{at::Timers + 9, 7}},
        {{at::Eeprom + 4, 16}},
        {{at::Eeprom + 12, 1024}},
        {{at::Eeprom, 3}, {at::Eeprom + 4, 8}},
        {{at::Eeprom, 4}, {at::Eeprom + 4, 8}, {at::Eeprom + 8, 65}},
        {{at::EepromSize, 8193}},
        {{at::Flash + 8, 0x30000}},
        {{at::Flash + 12, 2}},
        {{at::CheatCount, 101}},
        {{at::Clock + 4, 33}},
        {{at::Clock + 4, 1}, {at::Clock + 8, 8}, {at::Clock + 12, 2}},
        {{at::Clock + 8, 8}, {at::Clock + 12, 1}},
    };
    for (const auto& patches : cases) {
        SCOPED_TRACE(patches.back().offset);
        expectRefused([&] { return read(patched(otherState(), patches)); }, "Cannot open file state");
    }
}

// The sanitizers judge this one.
TEST_F(SaveState, WhateverIsAcceptedCanBeRun) {
    startCartridge("demo.gba");
    runFrames(90);
    const Bytes stream = gbaWriteStateStream();
    // The ranges hold registers, counters and indices. The large memories are left out, as random
    // bytes there would seldom test a check.
    const std::pair<size_t, size_t> records[] = {{at::Registers, at::Iram},     {at::Shadows, at::Halted},
                                                 {at::Eeprom, at::Eeprom + 17}, {at::Flash, at::Flash + 16},
                                                 {at::Sound, at::Cheats},       {at::Clock, at::End}};
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 120; ++round) {
        const auto [first, end] = records[round % std::size(records)];
        Bytes wild = stream;
        // Changes at least one byte and about one in 32: 15 in the 455 bytes from Registers to
        // Iram, but one in the 17 of Eeprom.
        for (size_t count = 0; count <= (end - first) / 32; ++count)
            wild[first + random() % (end - first)] = random();
        accepted += read(wild);
        // After a refusal this runs on with the last state that was accepted.
        runFrames(1);
    }
    // Guards against a reader so strict that hardly any wild state gets as far as running.
    EXPECT_GT(accepted, 40);
}

}  // namespace
