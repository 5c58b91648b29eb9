#include "gba/video/sprite.h"

#include "gba/video/registers.h"

#include <algorithm>

namespace gba_video {
namespace {

constexpr int kEntryBytes = 8;

// By shape and size.
constexpr PictureSize kSizes[4][4] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
    {{8, 8}, {8, 8}, {8, 8}, {8, 8}},  // the shape that does not exist
};

enum class Form { Normal, Affine, Hidden, DoubleSize };
enum class Mode { Normal, SemiTransparent, Window };

// Positions wrap: a sprite that would pass the end of a coordinate's range comes in from the left or the top.
constexpr int position(int attribute, int bits, int extent) {
    const int start = field(attribute, 0, bits);
    return start + extent > 1 << bits ? start - (1 << bits) : start;
}

}  // namespace

Sprite::Sprite(u16 attribute0, u16 attribute1, u16 attribute2) {
    const auto form = static_cast<Form>(field(attribute0, 8, 2));
    const auto mode = static_cast<Mode>(field(attribute0, 10, 2));
    isAffine = form == Form::Affine || form == Form::DoubleSize;
    isHidden = form == Form::Hidden;
    isWindow = mode == Mode::Window;
    mosaic = flag(attribute0, 12);
    has256Colors = flag(attribute0, 13);

    const PictureSize size = kSizes[field(attribute0, 14, 2)][field(attribute1, 14, 2)];
    width = size.width;
    height = size.height;
    fieldWidth = form == Form::DoubleSize ? 2 * width : width;
    fieldHeight = form == Form::DoubleSize ? 2 * height : height;
    left = position(attribute1, 9, fieldWidth);
    top = position(attribute0, 8, fieldHeight);

    matrixNumber = field(attribute1, 9, 5);
    mirrored = !isAffine && flag(attribute1, 12);
    upsideDown = !isAffine && flag(attribute1, 13);

    tile = field(attribute2, 0, 10);
    tag =
        priorityBits(field(attribute2, 10, 2)) | (mode == Mode::SemiTransparent ? kSemiTransparentLayer : kSpriteLayer);
    palette = kFirstSpriteEntry + (has256Colors ? 0 : field(attribute2, 12, 4) * 16);
}

// A matrix is spread over the spare last halfwords of four entries.
SpriteMatrix Sprite::matrix() const {
    const auto parameter = [this](int i) {
        return gbaOamRegion.read<s16>((4 * matrixNumber + i + 1) * kEntryBytes - sizeof(s16));
    };
    return {parameter(0), parameter(1), parameter(2), parameter(3)};
}

void SpriteTable::refresh() {
    if (decoded_ && std::memcmp(decodedFrom_.data(), gbaOamRegion.data(), sizeof decodedFrom_) == 0)
        return;
    for (int index = 0; index < kSpriteCount; ++index) {
        const u64 entry = gbaOamRegion.read<u64>(index * kEntryBytes);
        if (decoded_ && entry == decodedFrom_[index])
            continue;
        decodedFrom_[index] = entry;
        toggleLines(index);
        sprites_[index] = Sprite(entry, entry >> 16, entry >> 32);
        toggleLines(index);
    }
    decoded_ = true;
}

// Enters a sprite in the sets of its lines, or takes it out again.
void SpriteTable::toggleLines(int index) {
    const Sprite& sprite = sprites_[index];
    if (sprite.left >= kLineWidth || (sprite.isHidden && !sprite.isWindow))
        return;
    const int end = std::min(sprite.top + sprite.fieldHeight, kGbaPicture.height);
    for (int line = std::max(sprite.top, 0); line < end; ++line)
        onLine_[line][index / kSetBits] ^= u64{1} << index % kSetBits;
}

}  // namespace gba_video
