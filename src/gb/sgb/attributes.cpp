/*
 * Turns each attribute command into palette numbers in `dmgSgbAttributeMap`. A command reads its
 * parameters from the packets, then hands `paint` a function that is asked about every cell of the
 * screen. The map is changed in place, so where blocks or lines of one command overlap, the later
 * one wins.
 */
#include "gb/sgb/attributes.h"

#include "common/little_endian.h"
#include "gb/sgb/sgb.h"

#include <algorithm>

using namespace dmg;

namespace {

// Negative, so no palette value can equal it, even one with higher bits that `paint` has yet to
// cut off.
constexpr int kKeep = -1;

// `paletteAt(x, y)` gives each cell's new palette, or `kKeep`.
template <class PaletteAt> void paint(PaletteAt paletteAt) {
    for (int y = 0; y < kSgbRows; ++y)
        for (int x = 0; x < kSgbColumns; ++x)
            if (const int palette = paletteAt(x, y); palette != kKeep)
                dmgSgbAttributeMap[y * kSgbColumns + x] = palette & 3;
}

int coordinate(u8 byte) {
    return byte & 0x1F;
}

// Five bits reach 31, past the map's end: row 31 becomes 17 and column 31 becomes 19.
int clampLine(int line, bool isRow) {
    return std::min(line, (isRow ? kSgbRows : kSgbColumns) - 1);
}

// A block has three zones, each with a bit that enables it and two bits of palette.
void paintBlock(ByteView block) {
    enum Zone { kInside, kEdge, kOutside };
    const int enabled = block[0] & 7, palettes = block[1];
    const int left = coordinate(block[2]), top = coordinate(block[3]);
    const int right = coordinate(block[4]), bottom = coordinate(block[5]);

    paint([&](int x, int y) {
        // With left 2, top 3, right 6 and bottom 8, cell (4, 5) gives 2, (2, 5) gives 0 and (1, 5)
        // gives -1.
        const int depth = std::min({x - left, right - x, y - top, bottom - y});
        Zone zone = depth > 0 ? kInside : depth == 0 ? kEdge : kOutside;
        if (zone == kEdge && block[0] == 1 << kInside)  // an inside alone takes its edge with it
            zone = kInside;
        return enabled >> zone & 1 ? palettes >> 2 * zone : kKeep;
    });
}

}  // namespace

void dmgSgbAttributeBlocks(ByteView packets) {
    constexpr int kBlockSize = 6;
    for (int block = 0; block < std::clamp<int>(packets[1], 1, 12); ++block)
        paintBlock(packets.subspan(2 + block * kBlockSize, kBlockSize));
}

void dmgSgbAttributeLines(ByteView packets) {
    for (const u8 entry : packets.subspan(2, std::min<size_t>(packets[1], packets.size() - 2))) {
        const bool isRow = entry & 0x80;
        const int line = clampLine(coordinate(entry), isRow);
        // Entry 0xC5 is row 5 with palette 2: the shift leaves 6, and `paint` drops the row bit.
        paint([&](int x, int y) { return (isRow ? y : x) == line ? entry >> 5 : kKeep; });
    }
}

void dmgSgbAttributeDivide(ByteView packets) {
    const int after = packets[1], before = packets[1] >> 2, on = packets[1] >> 4;
    const bool isRow = packets[1] & 0x40;
    const int line = clampLine(packets[2], isRow);
    paint([&](int x, int y) {
        const int position = isRow ? y : x;
        return position < line ? before : position == line ? on : after;
    });
}

void dmgSgbAttributeCharacters(ByteView packets) {
    const int x = clampLine(coordinate(packets[1]), false), y = clampLine(coordinate(packets[2]), true);
    const bool downwards = packets[5] & 1;
    const ByteView data = packets.subspan(6);
    const int cells = 4 * std::min<int>(loadLe<u16>(&packets[3]), data.size());

    const auto turnOf = [&](int column, int row) {
        return downwards ? column * kSgbRows + row : row * kSgbColumns + column;
    };
    paint([&](int column, int row) {
        // Going across from (18, 2), which is turn 58, cell (0, 3) is turn 60 and takes cell 2 of
        // the data. Cells before the start come out negative and are kept.
        const int cell = turnOf(column, row) - turnOf(x, y);
        return cell >= 0 && cell < cells ? dmgSgbPackedCell(data, cell) : kKeep;
    });
}
