/*
 * Gives the processor its way into colour palette memory through an index port and the data port
 * after it, and builds the table that imitates the colour LCD. The data port's byte in dmgMemory
 * is a copy of the addressed palette byte, renewed whenever the index is written, so a read needs
 * no lookup.
 */
#include "gb/video/palette.h"

#include "gb/model.h"
#include "gb/registers.h"
#include "gb/video/locks.h"

#include <algorithm>

using namespace dmg;

namespace {

constexpr u8 kIndexBits = 0x3F;
constexpr u8 kAutoIncrement = 0x80;

u16& addressedColour(u16 port) {
    // The index counts bytes, two to a colour: 0x0B is the high byte of colour 5.
    return dmgPalette[(port == io::OCPS ? kSpriteColours : 0) + (dmgMemory[port] & kIndexBits) / 2];
}

int addressedShift(u16 port) {
    return dmgMemory[port] & 1 ? 8 : 0;
}

// The colour LCD brightens quickly and then levels off.
double response(int component) {
    const double level = component * (1.0 / 31);
    // A component of 15 out of 31 already gives about 0.73.
    return 2 * level - level * level;
}

// Its dyes are impure, so each component runs between a floor and a ceiling that the others set.
int between(int floor, int ceiling, double level) {
    return int(floor + (ceiling - floor) * level) - 4;
}

int greenOrBlue(double own, double other, double red) {
    // The conversion to int drops fractions, so t1 is 0 for any red below full. Full white comes
    // out as 25, 26, 26.
    const int t1 = red, t3 = 3 * red, t5 = 5 * red;
    return between(4 + t5 + (t3 + 10 - t5) * other, 24 + t3 + (5 + t1 - t3) * other, own);
}

u16 corrected(u16 colour) {
    const double red = response(colour & 31), green = response(colour >> 5 & 31), blue = response(colour >> 10);
    return between(10 * green + 4, 5 * green + 24, red) | greenOrBlue(green, blue, red) << 5 |
           greenOrBlue(blue, green, red) << 10;
}

}  // namespace

void dmgApplyMonoPalette() {
    if (!dmgColourMode && !dmgSgbMode)
        std::copy_n(&dmgMonoPalettes[dmgMonoPaletteSlot * kMonoSetSize], kMonoSetSize, dmgPalette.begin());
}

void dmgBuildColourCorrection() {
    for (size_t colour = 0; colour < dmgColourCorrection.size(); ++colour)
        dmgColourCorrection[colour] = corrected(colour);
}

void dmgWritePaletteIndex(u16 port, u8 value) {
    dmgMemory[port] = value;
    dmgMemory[port + 1] = addressedColour(port) >> addressedShift(port);
}

// The index moves on even when the write was lost.
void dmgWritePaletteData(u16 port, u8 value) {
    if (!dmgPalettesLocked()) {
        u16& colour = addressedColour(port);
        const int shift = addressedShift(port);
        colour = ((colour & ~(0xFF << shift)) | value << shift) & kWhite;
        dmgMemory[port + 1] = value;
    }
    // The mask wraps the index from 63 to 0 and keeps the carry out of the flag bits: 0xBF becomes
    // 0x80.
    if (dmgMemory[port] & kAutoIncrement)
        dmgWritePaletteIndex(port, kAutoIncrement | ((dmgMemory[port] + 1) & kIndexBits));
}

u8 dmgReadPaletteData(u16 port) {
    return dmgPalettesLocked() ? 0xFF : dmgMemory[port + 1];
}
