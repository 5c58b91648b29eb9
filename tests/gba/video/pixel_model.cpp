/*
 * Works out a line of the Advance's picture one pixel at a time, straight from the registers,
 * video memory, palette and sprite attributes. drawLine() settles the mode, moves the affine
 * reference points and draws the sprites into a line buffer; then finalColor() stacks the layers
 * at each place and blends the front two. The mode, the reference points and the last affine line
 * carry over between calls, so lines have to be drawn in order. noteWrite() has to hear of writes
 * to the reference registers in between. An empty optional stands for a transparent pixel.
 */
#include "pixel_model.h"

#include "common/run_settings.h"
#include "gba/io_registers.h"
#include "gba/video/video.h"

#include <algorithm>

namespace {

// Both ends count: 8 to 9 gives the mask (2 << 1) - 1 = 3.
int bits(int value, int low, int high) {
    return value >> low & ((2 << (high - low)) - 1);
}

bool bit(int value, int number) {
    return value >> number & 1;
}

int reg(u32 offset) {
    return gbaShadow(offset);
}

// A layer switched off in layerToggleMask counts as off in DISPCNT too.
bool layerOn(int dispcntBit) {
    return bit(reg(io::DISPCNT) & layerToggleMask, dispcntBit);
}

int vramByte(int offset) {
    return gbaVramRegion[offset];
}

int vramHalf(int offset) {
    return vramByte(offset) | vramByte(offset + 1) << 8;
}

u16 paletteColor(int entry) {
    return gbaPramRegion.read<u16>(2 * entry);
}

std::optional<u16> colorUnlessZero(int entry) {
    return entry ? std::optional(paletteColor(entry)) : std::nullopt;
}

int affineParameter(int bg, u32 ofBg2) {
    return static_cast<s16>(reg(ofBg2 + 16 * (bg - 2)));
}

// The value has 28 bits with the sign in bit 27, so 0x0FFFFFFF becomes -1. The registers of
// background 3 lie 16 bytes after those of background 2.
s32 referenceRegister(int bg, u32 ofBg2) {
    const s32 value = reg(ofBg2 + 16 * (bg - 2)) | reg(ofBg2 + 16 * (bg - 2) + 2) << 16;
    return bit(value, 27) ? value - (1 << 28) : value;
}

// The start is in the high byte, and the end is not included. A start beyond the end wraps round:
// 0xDC14 covers 220 and up as well as everything below 20. Equal edges cover nothing.
bool between(int position, int edges) {
    const int start = edges >> 8;
    const int end = edges & 255;
    return start <= end ? position >= start && position < end : position >= start || position < end;
}

int attribute(int entry, int number) {
    return gbaOamRegion.read<u16>(8 * entry + 2 * number);
}

// One sprite's attributes, decoded. The picture is w by h; the field is the area it may cover on
// screen, twice as large each way for an affine sprite of double size.
struct SpriteBox {
    explicit SpriteBox(int entry) : a0(attribute(entry, 0)), a1(attribute(entry, 1)), a2(attribute(entry, 2)) {
        const int shape = a0 >> 14;
        w = h = shape == 3 ? 8 : 8 << (a1 >> 14);
        // Turns the squares of 8, 16, 32 and 64 into 16x8, 32x8, 32x16 and 64x32. Shape 2 is the
        // same with the sides swapped.
        if (shape == 1 || shape == 2) {
            w *= w < 32 ? 2 : 1;
            h /= h > 8 ? 2 : 1;
        }
        if (shape == 2)
            std::swap(w, h);
        fieldW = bits(a0, 8, 9) == 3 ? 2 * w : w;
        fieldH = bits(a0, 8, 9) == 3 ? 2 * h : h;
        // A field that passes 512 comes back in from the left: 500 with a width of 32 starts at
        // -12. As some of it then reaches column 0, touches() needs no test for the left edge.
        left = (a1 & 511) + fieldW > 512 ? (a1 & 511) - 512 : a1 & 511;
        top = (a0 & 255) + fieldH > 256 ? (a0 & 255) - 256 : a0 & 255;
    }

    bool affine() const { return bit(a0, 8); }
    bool hidden() const { return bits(a0, 8, 9) == 2; }
    bool touches(int line) const { return line >= top && line < top + fieldH && left < 240; }

    // The colour number at a place in the field; nothing outside the picture.
    std::optional<int> texel(int column, int row, int mosaicHeight) const {
        // In an affine sprite bits 9 to 13 of a1 choose the parameters, so bit 13 is no flip
        // there. The flip comes before the mosaic, which therefore rounds the flipped row.
        if (!affine() && bit(a1, 13))
            row = h - 1 - row;
        if (bit(a0, 12))
            row -= row % mosaicHeight;
        int tx = bit(a1, 12) ? w - 1 - column : column;
        int ty = row;
        if (affine()) {
            const auto p = [&](int i) { return static_cast<s16>(attribute(4 * bits(a1, 9, 13) + i, 3)); };
            // The parameters turn and scale about the centre of the field, in steps of 1/256. w *
            // 128 is half the width in those steps: for a sprite 16 wide, the middle column gives
            // 2048 >> 8 = 8.
            tx = (p(0) * (column - fieldW / 2) + p(1) * (row - fieldH / 2) + w * 128) >> 8;
            ty = (p(2) * (column - fieldW / 2) + p(3) * (row - fieldH / 2) + h * 128) >> 8;
        }
        if (tx < 0 || tx >= w || ty < 0 || ty >= h)
            return std::nullopt;

        const bool linear = bit(reg(io::DISPCNT), 6);
        if (bit(a0, 13)) {
            // Tile numbers count 32 bytes, and a tile of 256 colours takes two of them, hence w /
            // 4 and the factor 2. The remainder wraps within the 32 KB of sprite tiles.
            const int tile = (a2 & (linear ? 1023 : 1022)) + ty / 8 * (linear ? w / 4 : 32) + tx / 8 * 2;
            return vramByte(0x10000 + (tile * 32 + ty % 8 * 8 + tx % 8) % 0x8000);
        }
        const int tile = (a2 & 1023) + ty / 8 * (linear ? w / 8 : 32) + tx / 8;
        const int nibble = vramByte(0x10000 + (tile * 32 + ty % 8 * 4 + tx % 8 / 2) % 0x8000) >> tx % 2 * 4 & 15;
        // Colour 0 is not the same as no value: it is still passed to put, where it can change the
        // priority and the mosaic.
        return nibble ? (a2 >> 12) * 16 + nibble : 0;
    }

    // Charges the sprite's time to cycles as it goes. Columns left of the screen cost nothing, but
    // those right of it do. Once the count is below zero nothing more is put, though the charge
    // goes on.
    template <class Put> void walk(int line, int mosaicHeight, int& cycles, Put put) const {
        cycles += affine() ? -8 : 2;
        // In the bitmap modes the lower 512 tiles belong to the picture, so such a sprite is not
        // drawn.
        if (bits(reg(io::DISPCNT), 0, 2) > 2 && (a2 & 1023) < 512)
            return;
        for (int x = std::max(left, 0); x < left + fieldW; ++x) {
            cycles -= affine() ? 2 : 1;
            const std::optional<int> colorNumber = texel(x - left, line - top, mosaicHeight);
            if (cycles >= 0 && x < 240 && colorNumber)
                put(x, *colorNumber);
        }
    }

    int a0, a1, a2, w, h, fieldW, fieldH, left, top;
};

template <class Mix> u16 mixChannels(u16 a, u16 b, Mix mix) {
    u16 color = 0;
    for (const int low : {0, 5, 10})
        color |= std::clamp(mix(bits(a, low, low + 4), bits(b, low, low + 4)), 0, 31) << low;
    return color;
}

}  // namespace

// Masking out bit 1 lets either half of the 32-bit register match. The marks stay until drawLine()
// clears them.
void PixelModel::noteWrite(u32 offset) {
    for (const int bg : {2, 3}) {
        references_[bg].reloadX |= (offset & ~2u) == io::BG2X_L + 16 * (bg - 2);
        references_[bg].reloadY |= (offset & ~2u) == io::BG2Y_L + 16 * (bg - 2);
    }
}

bool PixelModel::isText(int bg) const {
    return mode_ == 0 || bg < 2;
}

bool PixelModel::isShown(int bg) const {
    constexpr int kBackgroundsOfMode[] = {0b1111, 0b0111, 0b1100, 0b0100, 0b0100, 0b0100};
    return bit(kBackgroundsOfMode[mode_], bg) && layerOn(8 + bg);
}

void PixelModel::advanceReference(int bg) {
    auto& [point, reloadX, reloadY] = references_[bg];
    // At the top of a frame, or after a write, the point comes from the registers; otherwise it
    // moves on by one line's step. A second call for the same line would move it twice.
    const bool newFrame = line_ == 0 || line_ < lastAffineLine_;
    point.x = reloadX || newFrame ? referenceRegister(bg, io::BG2X_L) : point.x + affineParameter(bg, io::BG2PB);
    point.y = reloadY || newFrame ? referenceRegister(bg, io::BG2Y_L) : point.y + affineParameter(bg, io::BG2PD);
}

std::optional<u16> PixelModel::textPixel(int bg, int x) const {
    const int control = reg(io::BG0CNT + 2 * bg);
    const int width = bit(control, 14) ? 512 : 256;
    const int height = bit(control, 15) ? 512 : 256;
    const int blockHeight = bit(control, 6) ? bits(reg(io::MOSAIC), 4, 7) + 1 : 1;
    const int mapX = (reg(io::BG0HOFS + 4 * bg) + x) % width;
    const int mapY = (reg(io::BG0VOFS + 4 * bg) + line_ / blockHeight * blockHeight) % height;

    // Each map block covers 256 by 256 pixels. In a map of 512 by 512, the place 300, 300 lies in
    // the fourth block: 1 * 2 + 1 = 3 after the first.
    const int block = bits(control, 8, 12) + mapY / 256 * (width / 256) + mapX / 256;
    const int entry = vramHalf(block * 2048 + 2 * (mapY % 256 / 8 * 32 + mapX % 256 / 8));
    const int column = bit(entry, 10) ? 7 - mapX % 8 : mapX % 8;
    const int row = bit(entry, 11) ? 7 - mapY % 8 : mapY % 8;
    const int texel = (entry & 1023) * 64 + row * 8 + column;
    const int tiles = bits(control, 2, 3) * 16384;
    if (bit(control, 7))
        return colorUnlessZero(vramByte(tiles + texel));
    const int nibble = vramByte(tiles + texel / 2) >> texel % 2 * 4 & 15;
    return colorUnlessZero(nibble ? (entry >> 12) * 16 + nibble : 0);
}

std::optional<u16> PixelModel::affinePixel(int bg, int x) const {
    const int control = reg(io::BG0CNT + 2 * bg);
    Point start = references_[bg].point;
    int lines = bit(control, 6) ? -(line_ % (bits(reg(io::MOSAIC), 4, 7) + 1)) : 0;
    // Here the start comes from the registers, so the lines since the top of the picture are
    // added: 10 - 2 = 8 steps in that example.
    if (bit(control, 6) && mode_ >= 4) {
        start = {referenceRegister(bg, io::BG2X_L), referenceRegister(bg, io::BG2Y_L)};
        lines += line_;
    }
    int tx = (start.x + lines * affineParameter(bg, io::BG2PB) + x * affineParameter(bg, io::BG2PA)) >> 8;
    int ty = (start.y + lines * affineParameter(bg, io::BG2PD) + x * affineParameter(bg, io::BG2PC)) >> 8;

    const int width = mode_ <= 2 ? 128 << (control >> 14) : mode_ == 5 ? 160 : 240;
    const int height = mode_ <= 2 ? width : mode_ == 5 ? 128 : 160;
    if (mode_ <= 2 && bit(control, 13)) {
        // The remainder of a negative number is negative in C++, so the width is added before a
        // second one: -1 becomes 127 in a map of 128.
        tx = (tx % width + width) % width;
        ty = (ty % height + height) % height;
    }
    if (tx < 0 || tx >= width || ty < 0 || ty >= height)
        return std::nullopt;

    const int frame = mode_ >= 4 && bit(reg(io::DISPCNT), 4) ? 0xA000 : 0;
    // These pixels are colours in themselves and not palette entries, so 0 is black and not
    // transparent.
    if (mode_ == 3 || mode_ == 5)
        return vramHalf(frame + 2 * (ty * width + tx));
    if (mode_ == 4)
        return colorUnlessZero(vramByte(frame + ty * width + tx));
    const int tile = vramByte(bits(control, 8, 12) * 2048 + ty / 8 * (width / 8) + tx / 8);
    return colorUnlessZero(vramByte(bits(control, 2, 3) * 16384 + tile * 64 + ty % 8 * 8 + tx % 8));
}

std::optional<u16> PixelModel::backgroundPixel(int bg, int x) const {
    if (bit(reg(io::BG0CNT + 2 * bg), 6))
        x -= x % (bits(reg(io::MOSAIC), 0, 3) + 1);
    return isText(bg) ? textPixel(bg, x) : affinePixel(bg, x);
}

void PixelModel::putSpritePixel(int entry, int x, int colorNumber) {
    const int priority = bits(attribute(entry, 2), 10, 11);
    const bool mosaic = bit(attribute(entry, 0), 12);
    SpritePixel& pixel = sprites_[x];
    // Sprites come in the order of their entries, so the earlier one keeps the place at equal
    // priority, unless it has left no colour. A transparent pixel of better priority leaves the
    // colour below but takes over its priority.
    if (priority < pixel.priority || (colorNumber != 0 && !pixel.color)) {
        if (colorNumber != 0)
            pixel = {paletteColor(256 + colorNumber)};
        // Inside a mosaic block the left neighbour is copied, which relies on walk() going from
        // left to right.
        if (mosaic && mosaicCounter_ != 0 && x > 0)
            pixel = sprites_[x - 1];
        pixel.priority = priority;
        pixel.semiTransparent |= bits(attribute(entry, 0), 10, 11) == 1;
    }
    // The counter runs on from one sprite to the next and starts again only with a new line.
    if (mosaic && ++mosaicCounter_ > bits(reg(io::MOSAIC), 8, 11))
        mosaicCounter_ = 0;
}

void PixelModel::drawSprites() {
    sprites_ = {};
    spriteWindow_ = {};
    mosaicCounter_ = 0;
    int cycles = bit(reg(io::DISPCNT), 5) ? 954 : 1226;
    for (int entry = 0; entry < 128 && layerOn(12); ++entry) {
        // Kept from before the charge below. A window sprite spends this copy on its own pixels,
        // while the shared count is charged separately.
        int windowCycles = cycles;
        cycles -= 2;
        const SpriteBox box(entry);
        if (!box.touches(line_))
            continue;
        if (bits(box.a0, 10, 11) != 2) {
            if (cycles > 0 && !box.hidden())
                box.walk(line_, bits(reg(io::MOSAIC), 12, 15) + 1, cycles,
                         [&](int x, int colorNumber) { putSpritePixel(entry, x, colorNumber); });
        } else if (layerOn(15)) {
            const int visible = box.left < 0 ? box.fieldW + box.left : std::min(box.fieldW, 240 - box.left);
            if (cycles > 0)
                cycles -= box.affine() ? 8 + 2 * visible : visible - 2;
            if (windowCycles > 0 && !box.hidden())
                box.walk(line_, 1, windowCycles, [&](int x, int colorNumber) { spriteWindow_[x] |= colorNumber != 0; });
        }
    }
}

int PixelModel::windowControl(int x) const {
    if (gbaEffectsDisabled)
        return 0x1F;
    for (const int window : {0, 1}) {
        const int lines = reg(io::WIN0V + 2 * window);
        // Equal edges are normally empty, but from 232 up they count as covering every line.
        const bool onLine = between(line_, lines) || (lines >> 8 == (lines & 255) && lines >> 8 >= 232);
        if (layerOn(13 + window) && onLine && between(x, reg(io::WIN0H + 2 * window)))
            return reg(io::WININ) >> 8 * window;
    }
    if (!layerOn(13) && !layerOn(14) && !layerOn(15))
        return 0x3F;
    // Bits above 5 may remain in the result; the callers test only bits 0 to 5.
    return spriteWindow_[x] ? reg(io::WINOUT) >> 8 : reg(io::WINOUT);
}

std::vector<PixelModel::Candidate> PixelModel::candidatesFromTheFront(int x, int control) const {
    std::vector<Candidate> stack;
    for (int priority = 0; priority < 4; ++priority) {
        if (bit(control, 4) && sprites_[x].color && sprites_[x].priority == priority)
            stack.push_back({4, *sprites_[x].color, sprites_[x].semiTransparent});
        for (int bg = 0; bg < 4; ++bg)
            if ((reg(io::BG0CNT + 2 * bg) & 3) == priority && isShown(bg) && bit(control, bg))
                if (const std::optional<u16> color = backgroundPixel(bg, x))
                    stack.push_back({bg, *color});
    }
    // The backdrop goes in twice, so there is a second layer to blend with even where nothing else
    // is shown.
    stack.insert(stack.end(), 2, {5, paletteColor(0)});
    return stack;
}

u16 PixelModel::finalColor(int x) const {
    const int control = windowControl(x);
    const std::vector<Candidate> stack = candidatesFromTheFront(x, control);
    const Candidate& front = stack[0];
    const int bldmod = reg(io::BLDMOD);
    // A semi-transparent sprite gets past the window's effect bit, but the front layer must still
    // be a first target for effects 2 and 3.
    const int effect = bit(bldmod, front.layer) && (bit(control, 5) || front.semiTransparent) ? bits(bldmod, 6, 7) : 0;
    const int eva = std::min(bits(reg(io::COLEV), 0, 4), 16);
    const int evb = std::min(bits(reg(io::COLEV), 8, 12), 16);
    const int evy = std::min(reg(io::COLEY), 16);

    // A semi-transparent front blends whatever the effect is, provided the layer behind is a
    // second target; if not, brightening or darkening may still apply. With both weights at 8,
    // channels of 20 and 10 give 240 / 16 = 15.
    if ((effect == 1 || front.semiTransparent) && bit(bldmod, 8 + stack[1].layer))
        return mixChannels(front.color, stack[1].color, [&](int a, int b) { return (a * eva + b * evb) / 16; });
    if (effect == 2)
        return mixChannels(front.color, 0, [&](int a, int) { return a + (31 - a) * evy / 16; });
    if (effect == 3)
        return mixChannels(front.color, 0, [&](int a, int) { return a - a * evy / 16; });
    return front.color & 0x7FFF;
}

PixelModel::Colors PixelModel::drawLine(int line) {
    line_ = line;
    // Modes 6 and 7 keep the last proper mode, as the table in isShown() ends at 5.
    if (bits(reg(io::DISPCNT), 0, 2) <= 5)
        mode_ = bits(reg(io::DISPCNT), 0, 2);

    Colors colors;
    colors.fill(0x7FFF);
    if (!bit(reg(io::DISPCNT), 7)) {
        for (const int bg : {2, 3}) {
            if (isShown(bg) && !isText(bg))
                advanceReference(bg);
            // Cleared even if the layer is hidden, so a write made then does not wait for the
            // layer to appear. With the screen blanked this is skipped and the marks remain.
            if (bg == 2 ? mode_ != 0 : mode_ == 2)
                references_[bg].reloadX = references_[bg].reloadY = false;
        }
        drawSprites();
        for (int x = 0; x < 240; ++x)
            colors[x] = finalColor(x);
    }
    if (mode_ != 0)
        lastAffineLine_ = line;
    return colors;
}
