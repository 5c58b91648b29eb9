// Object attribute memory, decoded. Games rewrite it once a frame at most as a rule, and it is read for every line, so
// the decoded entries are kept, each with the lines that it crosses, until their attributes change.
#pragma once

#include "gba/video/line_buffers.h"

namespace gba_video {

constexpr int kSpriteCount = 128;

struct SpriteMatrix {
    int pa, pb, pc, pd;  // 8.8 fixed point
};

struct Sprite {
    Sprite() = default;
    Sprite(u16 attribute0, u16 attribute1, u16 attribute2);

    SpriteMatrix matrix() const;

    // The field is the part of the screen that it takes up: its own size, or twice that to leave room for rotating.
    int left = 0;
    int top = 0;
    int fieldWidth = 0;
    int fieldHeight = 0;
    int width = 0;
    int height = 0;

    int tile = 0;
    int matrixNumber = 0;
    PixelWord tag = 0;      // its priority and its layer
    PixelWord palette = 0;  // the entry that its colour numbers count from

    bool isAffine = false;
    bool isHidden = false;
    bool isWindow = false;
    bool mosaic = false;
    bool has256Colors = false;
    bool mirrored = false;
    bool upsideDown = false;
};

class SpriteTable {
public:
    // Calls `visit(index, sprite)` for the sprites on a line, in order. Of the hidden ones, that is only the window
    // sprites, which cost cycles even so.
    template <class Visit> void forEachOnLine(int line, Visit visit) const {
        for (int first = 0; first < kSpriteCount; first += kSetBits) {
            for (u64 set = onLine_[line][first / kSetBits]; set != 0; set &= set - 1) {
                const int index = first + std::countr_zero(set);
                visit(index, sprites_[index]);
            }
        }
    }

    // Catches up with object attribute memory.
    void refresh();

private:
    static constexpr int kSetBits = 64;

    void toggleLines(int index);

    std::array<u64, kSpriteCount> decodedFrom_{};
    bool decoded_ = false;
    std::array<Sprite, kSpriteCount> sprites_;
    std::array<std::array<u64, kSpriteCount / kSetBits>, kGbaPicture.height> onLine_{};
};

}  // namespace gba_video
