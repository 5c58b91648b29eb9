// One hardware object at a time: its picture from the object tiles and palettes, and its three attribute words.
#include "common/text.h"
#include "gba/io_registers.h"
#include "gba/viewers/sources.h"

namespace {

constexpr int kObjects = 128;
constexpr u32 kObjectTiles = 0x10000;
constexpr u32 kObjectTileMask = 0x7FFF;  // the object tiles' 32 KB repeat
constexpr int kObjectColors = 256;
constexpr u16 kOneDimensional = 1 << 6;  // DISPCNT: an object's tile rows follow one another

struct Size {
    int width, height;
};

// By shape (square, wide, tall) and size. The fourth shape does not exist.
constexpr Size kSizes[3][4] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
};

char flag(bool set, char letter) {
    return set ? letter : ' ';
}

class GbaSpriteSource final : public SpriteSource {
public:
    // An object of the fourth shape has nothing to show, so the first drawing starts from a black square.
    GbaSpriteSource() { picture = RgbPicture(8, 8); }

    int count() const override { return kObjects; }
    bool present() const override { return gbaRomRegion != nullptr; }

    bool draw(int object) override {
        const u16 a0 = gbaOamRegion.read<u16>(8 * object);
        const u16 a1 = gbaOamRegion.read<u16>(8 * object + 2);
        const u16 a2 = gbaOamRegion.read<u16>(8 * object + 4);
        if (a0 >> 14 == 3)
            return false;
        const auto [width, height] = kSizes[a0 >> 14][a1 >> 14];
        describe(a0, a1, a2, width, height);
        picture = RgbPicture(width, height);

        const bool wide = a0 & 1 << 13;
        const bool linear = gbaDispcnt & kOneDimensional;
        u32 tile = a2 & 0x3FF;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int index;
                if (wide) {
                    if (!linear)
                        tile &= ~1u;
                    const u32 stride = linear ? width / 4 : 32;
                    const u32 t = tile + (y >> 3) * stride + (x >> 3) * 2;
                    index = tileByte(t * 32 + (y & 7) * 8 + (x & 7));
                } else {
                    const u32 stride = linear ? width / 8 : 32;
                    const u32 t = tile + (y >> 3) * stride + (x >> 3);
                    const u8 pair = tileByte(t * 32 + (y & 7) * 4 + (x & 7) / 2);
                    index = (a2 >> 12) * 16 + (x & 1 ? pair >> 4 : pair & 15);
                }
                putConsoleColor(picture.pixel(x, y), gbaPramRegion.read<u16>(2 * (kObjectColors + index)));
            }
        return true;
    }

private:
    static u8 tileByte(u32 offset) { return gbaVramRegion.read<u8>(kObjectTiles + (offset & kObjectTileMask)); }

    // Bit 8 of the first word makes the object affine, and then bit 9 doubles its area; otherwise bit 9 hides it.
    void describe(u16 a0, u16 a1, u16 a2, int width, int height) {
        const bool affine = a0 & 1 << 8;
        std::string flags = affine ? "R  " : std::string{' ', flag(a1 & 1 << 12, 'H'), flag(a1 & 1 << 13, 'V')};
        flags += flag(a0 & 1 << 12, 'M');
        flags += flag(affine && (a0 & 1 << 9), 'D');
        texts = {
            {1151, formatText("%d,%d", a1 & 0x1FF, a0 & 0xFF)},
            {1152, formatText("%d", a0 >> 10 & 3)},
            {1153, a0 & 1 << 13 ? "256" : "16"},
            {1154, formatText("%d", a2 >> 12)},
            {1155, formatText("%d", a2 & 0x3FF)},
            {1156, formatText("%d", a2 >> 10 & 3)},
            {1159, formatText("%d,%d", width, height)},
            {1160, affine ? formatText("%d", a1 >> 9 & 31) : ""},
            {1161, flags},
        };
    }
};

}  // namespace

std::unique_ptr<SpriteSource> gbaSpriteSource() {
    return std::make_unique<GbaSpriteSource>();
}
