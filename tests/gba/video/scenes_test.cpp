// Whole frames, pixel for pixel against the model.

#include "screen.h"

#include <random>
#include <set>

namespace {

// The model carries state from line to line, so a register is set through write, which also tells
// the model, and lineMatches gives both renderers the same lines in the same order.
class Scenes : public Screen {
protected:
    u32 pick(u32 count) { return random() % count; }

    // Noise, with enough zeros for every layer to have holes, and sprites of every kind, most of them on the screen.
    void fillMemories(u32 sprites) {
        for (u8& byte : gbaVramRegion.bytes())
            byte = pick(3) ? random() : 0;
        for (u8& byte : gbaPramRegion.bytes())
            byte = random();
        for (u32 entry = 0; entry < 128; ++entry) {
            const u16 x = pick(4) ? pick(240) : pick(512);
            const u16 attribute0 = pick(128) < sprites ? random() : 0x200;
            // The low nine bits are the x position. The fourth halfword is no sprite attribute but
            // one element of a rotation matrix.
            setSprite(entry, attribute0, (random() & 0xFE00) | x, random(), matrixElement());
        }
    }

    // In 8.8 fixed point this is mostly -1.5 to just under 1.5; a pick of 0 becomes 0xFE80.
    u16 matrixElement() { return pick(16) ? pick(0x300) - 0x180 : random(); }

    // Mostly values that leave something to see, and now and then anything at all.
    u16 valueFor(u32 offset) {
        if (offset == io::DISPCNT) {
            const u16 windows = pick(2) ? random() & 0xE000 : 0;
            // ORing two random words turns each layer on three times in four. Forced blank stays
            // clear, as it would hide them all.
            return pick(6) | (random() & 0x70) | ((random() | random()) & 0x1F00) | windows;
        }
        if (offset >= io::BG2PA && offset <= io::BG3Y_H && pick(16)) {
            if (offset % 16 < 8)
                return matrixElement();
            // A high half of 0 or 0xFFFF keeps the reference point within 256 pixels of the origin
            // on either side.
            return offset % 4 == 0 ? random() : pick(4) ? 0 : 0xFFFF;
        }
        // Equal start and end lines from 0xE0E0 to 0xEFEF cover both a window that stays shut
        // (0xE7E7) and one open on all lines (0xE8E8).
        if ((offset == io::WIN0V || offset == io::WIN1V) && pick(4) == 0)
            return (224 + pick(16)) * 0x101;
        return random();
    }

    void writeRandom(u32 offset) { write(offset, valueFor(offset)); }

    testing::AssertionResult lineMatches(int line) {
        const PixelModel::Colors drawn = draw(line);
        const PixelModel::Colors expected = model.drawLine(line);
        colorsSeen.insert(drawn.begin(), drawn.end());
        for (int x = 0; x < 240; ++x)
            if (drawn[x] != expected[x])
                return testing::AssertionFailure() << "(" << x << ", " << line << ") is " << drawn[x] << ", not "
                                                   << expected[x] << ", with DISPCNT " << gbaDispcnt;
        return testing::AssertionSuccess();
    }

    void expectFrameMatches() {
        colorsSeen.clear();
        for (int line = 0; line < 160; ++line)
            ASSERT_TRUE(lineMatches(line));
        // Two blank frames would match too. A failed ASSERT above leaves only this helper, so the
        // calling test goes on to its next frame.
        EXPECT_GT(colorsSeen.size(), 200u) << "the scene shows too little to prove anything";
    }

    void setUpBackgrounds() {
        write({{io::BG0CNT, 0x5C01}, {io::BG1CNT, 0x9E85}, {io::BG2CNT, 0x580A}, {io::BG3CNT, 0xF00D}});
        write({{io::BG0HOFS, 500}, {io::BG1VOFS, 450}, {io::BG2HOFS, 3}, {io::BG3HOFS, 253}, {io::BG3VOFS, 201}});
        // The matrix turns by 30 degrees: 0xDE / 256 is about 0.867 and 0x80 / 256 is 0.5.
        write({{io::BG2PA, 0xDE}, {io::BG2PB, 0xFF80}, {io::BG2PC, 0x80}, {io::BG2PD, 0xDE}, {io::BG2X_L, 0x1800}});
        write({{io::BG2Y_L, 0xE000}, {io::BG2Y_H, 0xFFF}});
        write({{io::BG3PA, 0xFE40}, {io::BG3PB, 0x31}, {io::BG3PC, 0x17}, {io::BG3PD, 0x2A0}});
    }

    std::mt19937 random{1};
    std::set<u16> colorsSeen;
};

TEST_F(Scenes, EveryModeMatchesTheModelWithAndWithoutMosaic) {
    fillMemories(24);
    setUpBackgrounds();
    // The pass without mosaic has to come first, because the OR below can set bit 6 but not clear
    // it.
    for (const u16 mosaic : {0, 0x40}) {
        for (u32 control = io::BG0CNT; control <= io::BG3CNT; control += 2)
            write(control, gbaShadow(control) | mosaic);
        write(io::MOSAIC, mosaic ? 0x3246 : 0);
        for (u16 mode = 0; mode < 6; ++mode) {
            write(io::DISPCNT, mode | kBg0 | kBg1 | kBg2 | kBg3 | kSprites | (mosaic ? kSecondFrame | kLinear : 0));
            expectFrameMatches();
        }
    }
}

TEST_F(Scenes, OverlappingWindowsWithEachEffectMatchTheModel) {
    fillMemories(64);
    setUpBackgrounds();
    write({{io::WIN0H, 0x1478}, {io::WIN0V, 0x0A64}, {io::WIN1H, 0xC840}, {io::WIN1V, 0x8C32}});
    write({{io::WININ, 0x1D37}, {io::WINOUT, 0x2A3E}, {io::COLEV, 0x0B09}, {io::COLEY, 7}});
    write(io::DISPCNT, kBg0 | kBg1 | kBg2 | kBg3 | kSprites | kWin0 | kWin1 | kSpriteWindow);
    for (u16 effect = 0; effect < 4; ++effect) {
        write(io::BLDMOD, 0x3633 | effect << 6);
        expectFrameMatches();
    }
}

TEST_F(Scenes, RandomRegistersThatChangeInMidFrameMatchTheModel) {
    for (u32 seed = 0; seed < 150; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        powerOn();
        fillMemories(seed % 3 ? 128 : 32);
        // Crowding the sprites onto few lines uses up the lines' cycles.
        for (int entry = 0; entry < 128 && seed % 3 == 1; ++entry)
            gbaOamRegion[8 * entry] %= 32;
        // The switches are set after powerOn, which resets them, and before the writes, which
        // apply them.
        gbaEffectsDisabled = seed % 10 == 9;
        layerToggleMask = seed % 7 == 6 ? random() & 0xFF00 : 0xFF00;
        for (u32 offset = io::BG0CNT; offset <= io::COLEY; offset += 2)
            writeRandom(offset);
        writeRandom(io::DISPCNT);

        // Lines are left out, as a frame skip or a state load does; so the next frame need not start at the top.
        for (int step = 0, line = 0; step < 80; ++step, line = (line + 1 + pick(4)) % 160) {
            ASSERT_TRUE(lineMatches(line));
            writeRandom(io::BG0CNT + 2 * pick((io::COLEY - io::BG0CNT) / 2 + 1));
            // One step in eight rewrites DISPCNT, and an eighth of those writes force a blank,
            // which lasts until the next such write.
            if (pick(8) == 0)
                write(io::DISPCNT, valueFor(io::DISPCNT) | (pick(8) ? 0 : kForcedBlank));
        }
    }
}

}  // namespace
