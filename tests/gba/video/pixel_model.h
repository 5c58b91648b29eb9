// The picture unit worked out the slow and obvious way, one pixel at a time. It is the renderer's judge, so it shares
// nothing with it but the memories and registers that both read.
#pragma once

#include "common/types.h"

#include <array>
#include <optional>

class PixelModel {
public:
    using Colors = std::array<u16, 240>;

    // Tells the model that a game wrote to the register at this offset.
    void noteWrite(u32 offset);

    Colors drawLine(int line);

private:
    struct Point {
        s32 x = 0;
        s32 y = 0;
    };

    struct Reference {
        Point point;
        bool reloadX = false;
        bool reloadY = false;
    };

    struct SpritePixel {
        std::optional<u16> color;
        int priority = 0;
        bool semiTransparent = false;
    };

    struct Candidate {
        int layer;  // its bit in BLDMOD
        u16 color;
        bool semiTransparent = false;
    };

    bool isText(int bg) const;
    bool isShown(int bg) const;
    void advanceReference(int bg);
    std::optional<u16> textPixel(int bg, int x) const;
    std::optional<u16> affinePixel(int bg, int x) const;
    std::optional<u16> backgroundPixel(int bg, int x) const;

    void drawSprites();
    void putSpritePixel(int entry, int x, int colorNumber);

    int windowControl(int x) const;
    std::vector<Candidate> candidatesFromTheFront(int x, int control) const;
    u16 finalColor(int x) const;

    int line_ = 0;
    int mode_ = 0;
    int lastAffineLine_ = 0;
    std::array<Reference, 4> references_;
    std::array<SpritePixel, 240> sprites_;
    std::array<bool, 240> spriteWindow_{};
    int mosaicCounter_ = 0;
};
