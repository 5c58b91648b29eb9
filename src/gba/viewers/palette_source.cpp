// The palette memory as two palettes of 256 colours: the backgrounds' and then the sprites'.
#include "common/text.h"
#include "gba/memory.h"
#include "gba/viewers/sources.h"

namespace {

class GbaPaletteSource final : public PaletteSource {
public:
    static constexpr int kColors = 256;

    int count() const override { return kColors; }
    bool present() const override { return gbaRomRegion != nullptr; }

    void reload(bool sprites) override {
        std::vector<u16>& shown = colors[sprites];
        // Done before the check, so that the list has 256 entries even without a cartridge; new
        // ones are 0.
        shown.resize(kColors);
        if (!present())
            return;
        // Each colour takes two bytes and the sprites' come second: their colour 5 is read at 2 *
        // (5 + 256) = 522.
        for (int index = 0; index < kColors; ++index)
            shown[index] = gbaPramRegion.read<u16>(2 * (index + (sprites ? kColors : 0)));
    }

    ViewerText placeOf(int index) const override {
        // Index 256 lies 0x200 bytes past the start, where the sprites' half begins.
        return {1042, formatText("0x%08X", region::start(region::Palette) + 2 * index)};
    }
};

}  // namespace

std::unique_ptr<PaletteSource> gbaPaletteSource() {
    return std::make_unique<GbaPaletteSource>();
}
