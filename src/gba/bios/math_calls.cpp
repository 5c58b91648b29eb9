#include "gba/bios/math_calls.h"

#include "gba/bios/call_registers.h"
#include "processor/bus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace bios;

namespace {

constexpr u32 kQuarterTurn = 0x4000;
constexpr u32 kHalfTurn = 0x8000;
constexpr u32 kWholeTurn = 0x10000;

const auto gbaSineLookup = [] {
    std::array<s16, 256> table{};
    for (size_t step = 0; step < table.size(); ++step)
        table[step] = static_cast<s16>((1 << kFixedPointBits) * std::sin(2 * std::numbers::pi * step / table.size()));
    return table;
}();

// Unsigned factors wrap, and the low 32 bits of a product do not depend on the signs.
s32 scaledProduct(u32 a, u32 b, int shift = kFixedPointBits) {
    return static_cast<s32>(a * b) >> shift;
}

s32 magnitude(s32 value) {
    return value < 0 ? 0u - value : value;
}

// The divisor is never zero here.
void gbaBiosDiv(s64 dividend, s64 divisor) {
    r0 = dividend / divisor;
    r1 = dividend % divisor;
    r3 = magnitude(r0);
}

// Leaves the division's other results in R1 and R3, as the firmware does.
u32 arcTanOfRatio(s32 numerator, s32 denominator) {
    gbaBiosDiv(numerator << kFixedPointBits, denominator);
    gbaBiosArcTan();
    return r0;
}

// The series is good only up to a ratio of one, so a steep angle is measured from the vertical.
u32 angleOf(s32 x, s32 y) {
    const u32 vertical = kQuarterTurn + (y < 0 ? kHalfTurn : 0);
    if (y == 0)
        return x < 0 ? kHalfTurn : 0;
    if (x == 0)
        return vertical;
    if (magnitude(x) < magnitude(y) || (x == y && x < 0))
        return vertical - arcTanOfRatio(x, y);
    return arcTanOfRatio(y, x) + (x < 0 ? kHalfTurn : y < 0 ? kWholeTurn : 0);
}

s16 readSigned(u32 address) {
    return static_cast<s16>(gbaReadHalf(address));
}

using Matrix = std::array<s16, 4>;  // PA, PB, PC, PD

// From three halfwords: the two scales and the angle.
Matrix readMatrix(u32 address) {
    const s16 scaleX = readSigned(address);
    const s16 scaleY = readSigned(address + 2);
    const u8 angle = readSigned(address + 4) >> 8;
    const s16 sine = gbaSineLookup[angle];
    const s16 cosine = gbaSineLookup[static_cast<u8>(angle + gbaSineLookup.size() / 4)];
    return {static_cast<s16>(scaledProduct(scaleX, cosine)), static_cast<s16>(-scaledProduct(scaleX, sine)),
            static_cast<s16>(scaledProduct(scaleY, sine)), static_cast<s16>(scaledProduct(scaleY, cosine))};
}

// Returns the address behind the last element.
u32 writeMatrix(const Matrix& matrix, u32 address, u32 stride) {
    for (const s16 element : matrix) {
        gbaWriteHalf(address, element);
        address += stride;
    }
    return address;
}

// These calls are charged no time, so a wild count would freeze the host for minutes. No RAM holds more records.
s32 recordCount() {
    constexpr s32 kMostRecords = 0x8000;
    return std::min(static_cast<s32>(r2), kMostRecords);
}

}  // namespace

void gbaBiosSqrt() {
    r0 = static_cast<u32>(std::sqrt(static_cast<double>(r0)));
}

void gbaBiosArcTan() {
    const s32 minusSquare = -scaledProduct(r0, r0);
    s32 sum = 0;
    for (const s32 coefficient : kArcTanSeries)
        sum = scaledProduct(sum, minusSquare) + coefficient;
    r0 = scaledProduct(sum, r0, 16);
}

void gbaBiosArcTan2() {
    r0 = angleOf(r0, r1);
}

// A record names the point of the texture that is to appear at a point of the screen; the display wants the one that
// appears in its corner.
void gbaBiosBgAffineSet() {
    u32 source = r0;
    u32 destination = r1;
    for (s32 left = recordCount(); left > 0; --left, source += 20, destination += 16) {
        const u32 textureX = gbaReadWord(source);
        const u32 textureY = gbaReadWord(source + 4);
        const s16 screenX = readSigned(source + 8);
        const s16 screenY = readSigned(source + 10);
        const Matrix matrix = readMatrix(source + 12);

        writeMatrix(matrix, destination, 2);
        gbaWriteWord(destination + 8, textureX - matrix[0] * screenX - matrix[1] * screenY);
        gbaWriteWord(destination + 12, textureY - matrix[2] * screenX - matrix[3] * screenY);
    }
}

void gbaBiosObjAffineSet() {
    u32 source = r0;
    u32 destination = r1;
    for (s32 left = recordCount(); left > 0; --left, source += 8)
        destination = writeMatrix(readMatrix(source), destination, r3);
}

// A sample's header gives its rate at the highest key. The divisor may be tiny, so the quotient may be anything.
void gbaBiosMidiKey2Freq() {
    constexpr u32 kHighestKey = 180;
    const double semitonesDown = (kHighestKey - r1) - r2 / 256.0;
    const double rate = static_cast<s32>(gbaReadWord(r0 + 4)) / std::pow(2.0, semitonesDown / 12);
    r0 = std::abs(rate) < 0x1p63 ? static_cast<s64>(rate) : 0;
}
