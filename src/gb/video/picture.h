// Where the screen's lines land in the frame buffer: at its corner, or in the middle of the Super Game Boy's border.
#pragma once

#include "common/frame_buffer.h"

namespace dmg {

constexpr int kScreenWidth = kGbPicture.width;
constexpr int kScreenHeight = kGbPicture.height;

// The screen's corner inside the border.
constexpr int kScreenLeft = 48;
constexpr int kScreenTop = 40;

}  // namespace dmg

inline bool dmgBorderShown = false;

inline PictureSize dmgPictureSize() {
    return dmgBorderShown ? kBorderedPicture : kGbPicture;
}

inline int dmgFrameWidth() {
    return dmgPictureSize().width;
}

inline int dmgFrameOffsetX() {
    return dmgBorderShown ? dmg::kScreenLeft : 0;
}

inline int dmgFrameOffsetY() {
    return dmgBorderShown ? dmg::kScreenTop : 0;
}

// Stores colours from (x, y) of the whole picture on.
void dmgStorePixels(int x, int y, std::span<const u16> colours);

// Stores one line of the screen.
void dmgStoreScreenLine(int y, std::span<const u16, dmg::kScreenWidth> colours);

// Puts the border around the picture, or takes it away, without waiting for the next frame.
void dmgReframePicture(bool withBorder);

// Hands the picture, with its border, to the host, unless the Super Game Boy has masked the screen.
void dmgPresentFrame();
