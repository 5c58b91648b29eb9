// The picture's colours and pixels as the console takes them: an XPM file names each colour by one hexadecimal digit.
#pragma once

#include "hardware.h"

#include "art.h"

enum {
    kArtColours = 16,
    kArtFirstRow = 1 + kArtColours,
};

static int hexDigit(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

static int component(const char* hex) {
    return (hexDigit(hex[0]) * 16 + hexDigit(hex[1])) >> 3;
}

// "k c #RRGGBB": the key is the colour's number, in the order of the lines.
static u16 artColour(int number) {
    const char* line = art[1 + number];
    return RGB(component(line + 5), component(line + 7), component(line + 9));
}

static int artPixel(int x, int y) {
    return hexDigit(art[kArtFirstRow + y][x]);
}
