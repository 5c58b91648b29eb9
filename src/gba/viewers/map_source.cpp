// A whole background layer as one picture: the tile map behind the screen, or a bitmap mode's frame.
#include "common/text.h"
#include "gba/io_registers.h"
#include "gba/viewers/sources.h"

namespace {

constexpr u32 kVramStart = 0x06000000;
constexpr u32 kScreenBlock = 0x800;
constexpr u32 kCharBlock = 0x4000;
constexpr u32 kBitmapFrame = 0xA000;

constexpr int kFrameChoice = 0;
constexpr int kBackgroundChoice = 1;

// The buttons, counted as the viewer counts them: two frames, then four backgrounds.
constexpr u32 kFrameButtons = 0b11;
// Background n has bit 2 + n, after the two frame buttons: {2, 3} gives 0b110000.
constexpr u32 backgroundButtons(std::initializer_list<int> numbers) {
    u32 bits = 0;
    for (const int number : numbers)
        bits |= 1u << (2 + number);
    return bits;
}

// Bits 2 and 3 pick one of four 16 KB blocks, so the largest offset is 0xC000.
u32 charBase(u16 control) {
    return (control >> 2 & 3) * kCharBlock;
}

// Bits 8 to 12 pick one of 32 blocks of 2 KB, so the largest offset is 0xF800.
u32 screenBase(u16 control) {
    return (control >> 8 & 31) * kScreenBlock;
}

u16 backgroundColor(int index) {
    return gbaPramRegion.read<u16>(2 * index);
}

u16 directColor(u32 offset) {
    return gbaVramRegion.read<u16>(offset);
}

u16 paletteColor(u32 offset) {
    return backgroundColor(gbaVramRegion.read<u8>(offset));
}

// Each drawing stores the mode, the control word and the picture's size, and a later click is
// worked out from these. The reported address thus uses the mode and layout of the picture on
// show, even if the registers have changed since; the entry itself is read at the time of the
// click.
class GbaMapSource final : public MapSource {
public:
    GbaMapSource() { control_ = gbaBgControl[0]; }

    bool present() const override { return gbaRomRegion != nullptr; }

    void draw() override {
        mode_ = gbaDispcnt & 7;
        // A reference, because the mode may not offer the background asked for: what is put in
        // here, or by selectBackground, changes the viewer's choice itself.
        int& background = choices[kBackgroundChoice];
        control_ = gbaBgControl[background];
        switch (mode_) {
        case 0: drawTextMap(); break;
        case 1:
            // Mode 1 has backgrounds 0 to 2 only; the last of them is the affine one.
            if (background == 3)
                selectBackground(0);
            background == 2 ? drawAffineMap() : drawTextMap();
            break;
        case 2:
            if (background < 2)
                selectBackground(2);
            drawAffineMap();
            break;
        // Mode 3 has a single frame, so the frame choice is ignored: 240 x 160 x 2 bytes is 76800,
        // more than the 0xA000 (40960) between two frames.
        case 3: drawBitmap<2>(240, 160, 0, directColor); break;
        case 4: drawBitmap<1>(240, 160, frameOffset(), paletteColor); break;
        // Modes 6 and 7 are drawn like mode 5.
        default: drawBitmap<2>(160, 128, frameOffset(), directColor); break;
        }
        if (mode_ >= 3)
            background = 2;
        enabledButtons = enabledByMode();
        describeLayer();
    }

    ViewerTexts entryAt(int x, int y) const override {
        if (!present())
            return {};
        const u32 address = entryAddress(x, y);
        ViewerTexts texts{{1042, formatText("0x%08X", address)}};
        const int background = choices[kBackgroundChoice];
        // Pixels of a bitmap and the one-byte entries of an affine map hold no flip or palette
        // bits, so only the address is given.
        if ((mode_ >= 3 && mode_ <= 5) || (mode_ != 0 && background >= 2)) {
            texts.insert(texts.end(), {{1046, "---"}, {1047, "--"}, {1048, "---"}});
            return texts;
        }
        const u16 entry = gbaVramRegion.read<u16>(address);
        texts.push_back({1046, formatText("%d", entry & 0x3FF)});
        texts.push_back({1047, std::string{entry & 1 << 10 ? 'H' : '-', entry & 1 << 11 ? 'V' : '-'}});
        texts.push_back({1048, control_ & 1 << 7 ? "---" : formatText("%d", entry >> 12)});
        return texts;
    }

private:
    void selectBackground(int number) {
        choices[kBackgroundChoice] = number;
        control_ = gbaBgControl[number];
    }

    u32 frameOffset() const { return choices[kFrameChoice] * kBitmapFrame; }

    // `start` is the frame's offset in bytes, as in the address that a click reports.
    template <u32 PixelBytes> void drawBitmap(int width, int height, u32 start, u16 (*color)(u32 offset)) {
        picture = RgbPicture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                putConsoleColor(picture.pixel(x, y), color(start + (y * width + x) * PixelBytes));
    }

    // A text map is made of 32 x 32 screen blocks of 2 KB: left to right, then top to bottom.
    void drawTextMap() {
        static constexpr int kSizes[4][2] = {{256, 256}, {512, 256}, {256, 512}, {512, 512}};
        const int width = kSizes[control_ >> 14][0], height = kSizes[control_ >> 14][1];
        const u32 tiles = charBase(control_);
        const bool wide = control_ & 1 << 7;
        picture = RgbPicture(width, height);
        for (int y = 0; y < height; ++y) {
            u32 rowEntry = screenBase(control_) + ((y & 255) >> 3) * 64;
            // The lower half comes after the whole upper half, which is two blocks if the map is
            // 512 wide and one if it is 256.
            if (y >= 256)
                rowEntry += width == 512 ? 2 * kScreenBlock : kScreenBlock;
            for (int x = 0; x < width; ++x) {
                const u16 entry =
                    gbaVramRegion.read<u16>(rowEntry + (x >= 256 ? kScreenBlock : 0) + ((x & 255) >> 3) * 2);
                const u32 tile = entry & 0x3FF;
                const int px = entry & 1 << 10 ? 7 - (x & 7) : x & 7;
                const int py = entry & 1 << 11 ? 7 - (y & 7) : y & 7;
                int index;
                if (wide) {
                    index = gbaVramRegion.read<u8>(tiles + tile * 64 + py * 8 + px);
                } else {
                    // Two texels share a byte, the left one in the low half. px is already
                    // flipped, so its lowest bit picks the right half.
                    const u8 pair = gbaVramRegion.read<u8>(tiles + tile * 32 + py * 4 + px / 2);
                    index = (entry >> 12) * 16 + (px & 1 ? pair >> 4 : pair & 15);  // colour 0 is drawn too
                }
                putConsoleColor(picture.pixel(x, y), backgroundColor(index));
            }
        }
    }

    void drawAffineMap() {
        // Sizes 0 to 3 give 128, 256, 512 and 1024 texels a side.
        const int size = 128 << (control_ >> 14);
        const u32 map = screenBase(control_), tiles = charBase(control_);
        picture = RgbPicture(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // An affine map is one unbroken grid of one-byte tile numbers, not split into
                // screen blocks, and its tiles are always 64 bytes.
                const u8 tile = gbaVramRegion.read<u8>(map + (y >> 3) * (size >> 3) + (x >> 3));
                const u8 index = gbaVramRegion.read<u8>(tiles + tile * 64 + (y & 7) * 8 + (x & 7));
                putConsoleColor(picture.pixel(x, y), backgroundColor(index));
            }
    }

    u32 enabledByMode() const {
        switch (mode_) {
        case 0: return backgroundButtons({0, 1, 2, 3});
        case 1: return backgroundButtons({0, 1, 2});
        case 2: return backgroundButtons({2, 3});
        case 3: return 0;
        case 4:
        case 5: return kFrameButtons;
        default: return kFrameButtons | backgroundButtons({0, 1, 2, 3});
        }
    }

    // Runs after the drawing, since it reports the picture's size and the background that draw has
    // settled on.
    void describeLayer() {
        const bool tiled = mode_ <= 2;
        const int background = choices[kBackgroundChoice];
        texts = {
            {1152, formatText("%d", mode_)},
            {1153, tiled ? formatText("0x%08X", kVramStart + screenBase(control_)) : ""},
            {1154, tiled ? formatText("0x%08X", kVramStart + charBase(control_)) : ""},
            {1155, formatText("%dx%d", picture.width, picture.height)},
            {1156, control_ & 1 << 7 ? "256" : "16"},
            {1157, formatText("%d", control_ & 3)},
            {1158, control_ & 1 << 6 ? "1" : "0"},
            {1159, background < 2       ? ""
                   : control_ & 1 << 13 ? "1"
                                        : "0"},
        };
    }

    // Must follow the same layout as the drawing methods, or a click reports another entry than
    // the one drawn.
    u32 entryAddress(int x, int y) const {
        const int width = picture.width, height = picture.height;
        const int background = choices[kBackgroundChoice];
        const u32 frame = kVramStart + frameOffset();
        switch (mode_) {
        case 3: return kVramStart + (y * width + x) * 2;
        case 4: return frame + y * width + x;
        case 5: return frame + (y * width + x) * 2;
        default: break;
        }
        u32 base = kVramStart + screenBase(control_);
        if ((mode_ == 1 || mode_ == 2) && background >= 2)
            return base + (y >> 3) * (width >> 3) + (x >> 3);
        if (y > 255 && height > 256)
            base += width > 256 ? 2 * kScreenBlock : kScreenBlock;
        if (x >= 256)
            base += kScreenBlock;
        // In a 512 x 256 map, x = 300 and y = 20 fall in the second block, row 2, column 5: 0x800
        // + (2 * 32 + 5) * 2 = 0x88A past the screen base.
        return base + (((y >> 3) & 31) * 32 + ((x >> 3) & 31)) * 2;
    }

    int mode_ = 0;
    u16 control_ = 0;
};

}  // namespace

std::unique_ptr<MapSource> gbaMapSource() {
    return std::make_unique<GbaMapSource>();
}
