// The fields of the display registers, read from their shadows.
#pragma once

#include "gba/io_registers.h"
#include "gba/video/video.h"

namespace gba_video {

constexpr int field(u32 value, int firstBit, int width) {
    return value >> firstBit & ((1 << width) - 1);
}

constexpr bool flag(u32 value, int bit) {
    return field(value, bit, 1) != 0;
}

inline int currentLine() {
    return gbaShadow(io::VCOUNT);
}

constexpr int kFirstBitmapMode = 3;

struct DisplayControl {
    u16 bits = gbaDispcnt;

    int mode() const { return field(bits, 0, 3); }
    bool showsSecondFrame() const { return flag(bits, 4); }
    bool hBlankIsFree() const { return flag(bits, 5); }  // the sprite unit leaves that time to the processor
    bool spriteTilesAreLinear() const { return flag(bits, 6); }
    bool forcedBlank() const { return flag(bits, 7); }
};

// In the order of their bits in `gbaActiveLayers`.
enum class Plane { Bg0, Bg1, Bg2, Bg3, Sprites, Win0, Win1, SpriteWindow };

inline bool isActive(Plane plane) {
    return flag(gbaActiveLayers, 8 + static_cast<int>(plane));
}

struct BackgroundControl {
    u16 bits;

    int priority() const { return field(bits, 0, 2); }
    u32 tileBase() const { return field(bits, 2, 2) * 0x4000; }
    bool mosaic() const { return flag(bits, 6); }
    bool has256Colors() const { return flag(bits, 7); }
    u32 mapBase() const { return field(bits, 8, 5) * 0x800; }
    bool wraps() const { return flag(bits, 13); }

    bool isWideText() const { return flag(bits, 14); }  // 512 pixels in place of 256
    bool isTallText() const { return flag(bits, 15); }
    int affineSize() const { return 128 << field(bits, 14, 2); }
};

// The sizes of the mosaic's blocks.
struct Mosaic {
    u16 bits = gbaShadow(io::MOSAIC);

    int backgroundWidth() const { return field(bits, 0, 4) + 1; }
    int backgroundHeight() const { return field(bits, 4, 4) + 1; }
    int spriteWidth() const { return field(bits, 8, 4) + 1; }
    int spriteHeight() const { return field(bits, 12, 4) + 1; }
};

// Sets of layers, as BLDMOD and the window controls have them. In a window's set the last bit allows the effects.
constexpr u8 kSpritesBit = 1 << 4;
constexpr u8 kBackdropBit = 1 << 5;
constexpr u8 kEffectsBit = 1 << 5;

constexpr u8 backgroundBit(int number) {
    return 1 << number;
}

enum class Effect { None, AlphaBlend, Brighten, Darken };

struct BlendControl {
    u16 bits = gbaShadow(io::BLDMOD);

    u8 firstTargets() const { return field(bits, 0, 6); }
    Effect effect() const { return static_cast<Effect>(field(bits, 6, 2)); }
    u8 secondTargets() const { return field(bits, 8, 6); }
};

}  // namespace gba_video
