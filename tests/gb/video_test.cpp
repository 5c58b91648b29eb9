/*
 * Checks the drawn picture pixel by pixel. Random scenes are painted into video memory, palettes
 * and registers, run for two frames and compared with NaiveScreen, which works out each colour
 * from the same live memory. Smaller tests place a single colour edge on a line and follow where
 * it moves when a register is written in mid-line, or look at colour correction and hidden layers.
 * NaiveScreen holds for scenes whose registers stay put through the frame.
 */
#include "gb/game_boy.h"
#include "gb/video/lcd.h"
#include "gb/video/palette.h"
#include "gb/video/picture.h"

namespace {

using namespace dmg;
using GbVideo = GameBoy;

// The picture worked out one pixel at a time, with no thought for speed.
struct NaiveScreen {
    bool lcdc(int bit) const { return dmgRegLcdc >> bit & 1; }
    u8 vram(int bank, int offset) const {
        // Outside colour mode the bank is ignored, so attribute bit 3 has no effect there.
        return dmgColourMode ? dmgVram[bank * 0x2000 + offset] : dmgMemory[0x8000 + offset];
    }

    int tilePixel(int tileOffset, u8 flags, int x, int y, int height) const {
        // A row is two bytes and its leftmost pixel is bit 7. Flag 0x40 reads the rows from the
        // bottom, 0x20 the bits from the right, so a flipped x of 0 takes bit 0.
        const int row = tileOffset + 2 * (flags & 0x40 ? height - 1 - y : y), bit = flags & 0x20 ? x : 7 - x;
        return (vram(flags >> 3 & 1, row) >> bit & 1) + 2 * (vram(flags >> 3 & 1, row + 1) >> bit & 1);
    }

    struct Dot {
        int number = 0;
        u8 flags = 0;
    };

    Dot background(int x, int y) const {
        // In colour mode LCDC bit 0 does not blank the background; it takes away its priority, as
        // colour() shows.
        if (!dmgColourMode && !lcdc(0))
            return {};
        // WX is the window's left edge plus 7, so 7 covers the line from column 0.
        const bool window = lcdc(5) && y >= dmgRegWy && x >= dmgRegWx - 7;
        const int mapX = window ? x - dmgRegWx + 7 : (x + dmgRegScx) % 256;
        const int mapY = window ? y - dmgRegWy : (y + dmgRegScy) % 256;
        const int entry = (lcdc(window ? 6 : 3) ? 0x1C00 : 0x1800) + mapY / 8 * 32 + mapX / 8;
        const u8 tile = vram(0, entry), flags = dmgColourMode ? vram(1, entry) : 0;
        // With LCDC bit 4 clear, tiles 0 to 127 lie in the third block: tile 127 becomes 383, at
        // offset 0x17F0, while tile 128 keeps its place at 0x0800.
        return {tilePixel(16 * (lcdc(4) || tile >= 128 ? tile : 256 + tile), flags, mapX % 8, mapY % 8, 8), flags};
    }

    // The first ten on the line, the one in front first.
    std::vector<const u8*> sprites(int y) const {
        std::vector<const u8*> found;
        for (const u8* sprite = &dmgMemory[kOam]; lcdc(1) && sprite < &dmgMemory[kUnusable] && found.size() < 10;
             sprite += 4)
            if (y + 16 >= sprite[0] && y + 16 < sprite[0] + (lcdc(2) ? 16 : 8) && sprite[1] > 0 && sprite[1] < 168)
                found.push_back(sprite);
        // Sorted after the ten have been picked, because the limit goes by order in memory.
        // Outside colour mode the smaller x is in front, and the stable sort leaves equal ones in
        // memory order.
        if (!dmgColourMode)
            std::ranges::stable_sort(found, {}, [](const u8* sprite) { return sprite[1]; });
        return found;
    }

    Dot sprite(int x, int y) const {
        for (const u8* each : sprites(y)) {
            const int column = x + 8 - each[1], tile = lcdc(2) ? each[2] & 0xFE : each[2];
            if (column < 0 || column > 7)
                continue;
            // Number 0 is transparent, so the search goes on to the sprite behind.
            if (const int number = tilePixel(16 * tile, each[3], column, y + 16 - each[0], lcdc(2) ? 16 : 8))
                return {number, each[3]};
        }
        return {};
    }

    u16 colour(int x, int y) const {
        const Dot back = background(x, y), front = sprite(x, y);
        // A background pixel of number 0 never covers a sprite. Otherwise the 0x80 flag of either
        // side is enough, provided LCDC bit 0 is set.
        const bool covered = back.number && lcdc(0) && (back.flags | front.flags) & 0x80;
        const bool isSprite = front.number && !covered;
        const Dot dot = isSprite ? front : back;
        const u8 shades = dmgMemory[!isSprite ? io::BGP : dot.flags & 0x10 ? io::OBP1 : io::OBP0];
        // Sprite palettes follow the 32 background colours: palette 5, number 1 is entry 32 + 20 +
        // 1 = 53. The entries hold 16 random bits, of which the mask keeps the colour.
        return kWhite & dmgPalette[dmgColourMode ? 32 * isSprite + 4 * (dot.flags & 7) + dot.number
                                                 : 4 * isSprite + (shades >> 2 * dot.number & 3)];
    }
};

// Sprites crowd a few lines, so that they overlap and there are more than ten. Where two overlap they agree on whether
// they are behind the background.
void paintRandomScene(int seed) {
    const Bytes noise = randomBytes(0x4200, seed);
    std::copy_n(noise.begin(), dmgColourMode ? 0x4000 : 0x2000, dmgVideoRam(0));
    const u8* next = &noise[0x4000];
    for (int entry = 0; entry < 64; ++entry, next += 2)
        dmgPalette[entry] = next[0] | next[1] << 8;
    for (int sprite = 0; sprite < 40; ++sprite, next += 4) {
        // Thirty sprites share a band of 12 starting lines and the other ten lie anywhere; the odd
        // ones crowd into the first 20 positions.
        const u8 y = sprite < 30 ? seed * 9 % 150 + next[0] % 12 : next[0],
                 x = sprite % 2 ? next[1] % 20 : next[1] % 176;
        std::ranges::copy(Bytes{y, x, next[2], u8((next[3] & 0x7F) | (seed & 4) << 5)}, &dmgMemory[kOam + 4 * sprite]);
    }
    for (const u16 address : {io::SCX, io::SCY, io::BGP, io::OBP0, io::OBP1})
        dmgWriteByte(address, *next++);
    // Chosen for the edges: 0 and 3 begin left of the screen, 166 shows a single column and 167
    // none.
    constexpr u8 kWindowColumns[] = {0, 3, 7, 80, 166, 167, 41};
    write({{io::WY, u8(next[0] % 100)},
           {io::WX, kWindowColumns[seed % 7]},
           {io::LCDC, u8(next[1] | (seed % 5 ? 0xA3 : 0x80))}});
}

TEST_F(GbVideo, ScenesEqualTheNaiveModel) {
    for (int seed = 0; seed < 42; ++seed) {
        start({.colour = seed % 2 == 1});
        paintRandomScene(seed);
        // Two frames, so that the one compared was drawn wholly after the painting.
        runFrames(2);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                ASSERT_EQ(pixelAt(x, y), NaiveScreen().colour(x, y)) << "scene " << seed << " at " << x << ", " << y;
    }
}

std::vector<int> edgesOfLine(int y) {
    std::vector<int> edges;
    for (int x = 1; x < kScreenWidth; ++x)
        if (pixelAt(x, y) != pixelAt(x - 1, y))
            edges.push_back(x);
    // Each entry is the first column of a new colour; a line of one colour gives an empty list.
    return edges;
}

TEST_F(GbVideo, AWriteDuringTheTransferShowsFromThereOn) {
    const struct {
        Write write;
        // Twenty cycles are 80 dots. BGP acts on pixels as they leave, 11 dots behind, so its edge
        // is at 69. SCX moves the map by whole tiles from column 80 on, while its low 3 bits wait
        // for the next line, whose edge is at 128 - 67 = 61.
        int edge, edgeOfNextLine;
    } cases[] = {{{io::BGP, 0x00}, 80 - 11, 128}, {{io::SCX, 64 + 3}, 80, 64 - 3}};
    for (const auto& each : cases) {
        start({});  // tile 0xFF is dark, and the right half of the map is light
        std::fill_n(&dmgMemory[kVram], 0x2000, 0xFF);
        std::fill_n(&dmgMemory[kVram], 16, 0);
        for (int row = 0; row < 32; ++row)
            std::fill_n(&dmgMemory[0x9800 + 32 * row + 16], 16, 0);
        while (dmgRegLy != 10 || dmgDisplayState != LcdMode::Transfer)
            passCycles(1);
        passCycles(20);
        write({each.write});
        passCycles(2 * 114);
        EXPECT_THAT(edgesOfLine(9), testing::ElementsAre(128));
        EXPECT_THAT(edgesOfLine(10), testing::ElementsAre(each.edge));
        if (each.write.address == io::SCX) {
            EXPECT_THAT(edgesOfLine(11), testing::ElementsAre(each.edgeOfNextLine));
        }
    }
}

TEST_F(GbVideo, ColourCorrectionPalesTheColours) {
    const auto rgb = [](int red, int green, int blue) { return red | green << 5 | blue << 10; };
    // Pure colours spill into the others: full red, 31, is shown as 20 with 5 of green and of
    // blue, and white is dimmed.
    const std::pair<u16, int> cases[] = {{0x0000, 0},
                                         {0x001F, rgb(20, 5, 5)},
                                         {0x03E0, rgb(10, 20, 10)},
                                         {0x7C00, rgb(0, 10, 20)},
                                         {0xFFFF, rgb(25, 26, 26)}};
    start({.colour = true});
    dmgColourOption = 1;
    for (const auto& [colour, shown] : cases) {
        dmgPalette[0] = colour;
        runFrames(1);
        EXPECT_EQ(pixelAt(80, 70), shown);
    }
}

TEST_F(GbVideo, TheUsersSwitchesHideLayers) {
    start({.colour = true});
    paintRandomScene(3);
    // Scene 3 has background, window and sprites switched on, so plain lines can come from the
    // mask alone.
    layerToggleMask = 0;
    runFrames(2);
    for (int y = 0; y < kScreenHeight; ++y)
        ASSERT_THAT(edgesOfLine(y), testing::IsEmpty());
}

}  // namespace
