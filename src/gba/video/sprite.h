// One of the 128 entries of object attribute memory.
#pragma once

#include "gba/video/registers.h"

namespace gba_video {

constexpr int kSpriteCount = 128;

// Positions wrap: a sprite that would pass these edges comes in from the left or the top.
constexpr int kSpriteSpaceWidth = 512;
constexpr int kSpriteSpaceHeight = 256;

struct SpriteMatrix {
    int pa, pb, pc, pd;  // 8.8 fixed point
};

class Sprite {
public:
    explicit Sprite(int index) : attributes_(gbaOamRegion.read<u64>(index * kEntryBytes)) {}

    int y() const { return field(attribute(0), 0, 8); }
    bool isAffine() const { return flag(attribute(0), 8); }
    bool isHidden() const { return field(attribute(0), 8, 2) == 2; }
    bool isDoubleSize() const { return field(attribute(0), 8, 2) == 3; }
    bool isSemiTransparent() const { return field(attribute(0), 10, 2) == 1; }
    bool isWindow() const { return field(attribute(0), 10, 2) == 2; }
    bool mosaic() const { return flag(attribute(0), 12); }
    bool has256Colors() const { return flag(attribute(0), 13); }

    int x() const { return field(attribute(1), 0, 9); }
    bool mirrored() const { return flag(attribute(1), 12); }  // these two only when it is not affine
    bool upsideDown() const { return flag(attribute(1), 13); }

    int tile() const { return field(attribute(2), 0, 10); }
    int priority() const { return field(attribute(2), 10, 2); }
    int paletteBank() const { return field(attribute(2), 12, 4); }

    int width() const { return size().width; }
    int height() const { return size().height; }

    // The part of the screen that it takes up.
    int fieldWidth() const { return width() << isDoubleSize(); }
    int fieldHeight() const { return height() << isDoubleSize(); }

    // The line of its field that lies on a screen line, if that is below `fieldHeight`.
    u32 lineAt(int screenLine) const {
        return screenLine - (y() + fieldHeight() > kSpriteSpaceHeight ? y() - kSpriteSpaceHeight : y());
    }

    bool crosses(int screenLine) const { return lineAt(screenLine) < static_cast<u32>(fieldHeight()); }

    // A matrix is spread over the spare halfwords of four entries.
    SpriteMatrix matrix() const {
        const int first = field(attribute(1), 9, 5) * 4;
        const auto parameter = [first](int i) { return static_cast<s16>(Sprite(first + i).attribute(3)); };
        return {parameter(0), parameter(1), parameter(2), parameter(3)};
    }

private:
    static constexpr int kEntryBytes = 8;

    struct Size {
        u8 width;
        u8 height;
    };

    static constexpr Size kSizes[4][4] = {
        {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
        {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
        {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
        {{8, 8}, {8, 8}, {8, 8}, {8, 8}},  // the shape that does not exist
    };

    u16 attribute(int number) const { return attributes_ >> 16 * number; }
    Size size() const { return kSizes[field(attribute(0), 14, 2)][field(attribute(1), 14, 2)]; }

    u64 attributes_;
};

}  // namespace gba_video
