// A block of tile memory as a grid of 8 x 8 tiles, in a palette of the user's choice.
#include "common/text.h"
#include "gba/memory.h"
#include "gba/viewers/sources.h"

namespace {

constexpr u32 kCharBlock = 0x4000;
constexpr int kObjectBase = 4;  // the object tiles, which take their colours from the object palettes
constexpr int kLastBackgroundBase = 3;

constexpr int kColorsChoice = 0;  // 16 or 256 colours
constexpr int kBaseChoice = 1;

class GbaTileSource final : public TileSource {
public:
    int paletteCount() const override { return 16; }
    bool present() const override { return gbaRomRegion != nullptr; }

    void draw() override {
        const int base = choices[kBaseChoice];
        const u32 data = base * kCharBlock;
        const int firstColor = base == kObjectBase ? 256 : 0;
        const auto color = [firstColor](int index) { return gbaPramRegion.read<u16>(2 * (firstColor + index)); };

        if (wide()) {
            picture = RgbPicture(256, 128);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    const u32 tile = x / 8 + y / 8 * 32;
                    putConsoleColor(picture.pixel(x, y),
                                    color(gbaVramRegion.read<u8>(data + tile * 64 + (y & 7) * 8 + (x & 7))));
                }
            return;
        }
        // The last block of background tiles ends where the object tiles begin.
        picture = RgbPicture(256, base == kLastBackgroundBase ? 128 : 256);
        const int bank = palette * 16;  // within the object palettes for the object tiles
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const u32 tile = x / 8 + y / 8 * 32;
                const u8 pair = gbaVramRegion.read<u8>(data + tile * 32 + (y & 7) * 4 + (x & 7) / 2);
                putConsoleColor(picture.pixel(x, y), color(bank + (x & 1 ? pair >> 4 : pair & 15)));
            }
    }

    // Tile numbers count 32-byte units, so a 256-colour tile takes two.
    ViewerTexts tileAt(int x, int y) const override {
        const int tile = (x / 8 + y / 8 * 32) * (wide() ? 2 : 1);
        return {
            {1230, formatText("%d", tile)},
            {1042, formatText("%08x", region::start(region::Vram) + choices[kBaseChoice] * kCharBlock + tile * 32)}};
    }

private:
    bool wide() const { return choices[kColorsChoice] == 1; }
};

}  // namespace

std::unique_ptr<TileSource> gbaTileSource() {
    return std::make_unique<GbaTileSource>();
}
