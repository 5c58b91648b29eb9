// The display's pixel format, and the tables that turn a console colour into such a pixel with one lookup.
// A console colour has five bits each of red, green and blue, red lowest; bit 15 is ignored.
#pragma once

#include "common/types.h"

#include <array>

inline int hostColorDepth = 16;  // 16, 24 or 32

// Where the five bits of each component sit: 11, 6, 0 for 565; 10, 5, 0 for 555; 19, 11, 3 for 32 bits.
inline int hostRedShift = 11;
inline int hostGreenShift = 6;
inline int hostBlueShift = 0;

// The lowest bit of each component, which must not spill into its neighbour when a pixel is halved.
inline u32 filterLowBitsMask = 0;

inline std::array<u16, 0x10000> outputColorTable16;
inline std::array<u32, 0x10000> outputColorTable32;  // also for 24 bits

// Fills the table of the current depth. Components are placed as they are, not widened: white is 0xF8F8F8.
void buildOutputColorTables();

struct OutputFormat {
    int depth;
    int redShift;
    int greenShift;
    int blueShift;

    bool operator==(const OutputFormat&) const = default;
};

constexpr OutputFormat kFormat565{16, 11, 6, 0};
constexpr OutputFormat kFormat555{16, 10, 5, 0};
constexpr OutputFormat kFormat32{32, 19, 11, 3};

OutputFormat currentOutputFormat();

// Sets the depth and the shifts, and builds the table.
void setOutputFormat(const OutputFormat& format);
