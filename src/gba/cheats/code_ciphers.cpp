/*
 * Deciphers cheat code lines of two families and computes the checksum of a ROM. The GSA side
 * picks one of two fixed keys and runs the TEA block cipher backwards over an address and a value.
 * The CBA side first expands a seed line into a `CbaKey`, a bit permutation and four words all
 * drawn from one number generator, and `cbaDecipher` then applies that key to a 48-bit line.
 * Deciphering works in place and keeps no state between lines.
 */
#include "gba/cheats/code_ciphers.h"

#include <bit>
#include <tuple>
#include <utility>

namespace {

// The key that a device uses until a seed line tells it otherwise.
constexpr GsaKey kFirstGsaKey = {0x09F4FBBD, 0x9681884A, 0x352027E9, 0xF3DEE5A7};
constexpr GsaKey kFirstArKey = {0x7AA9648F, 0x7FAE6994, 0xC0EFAAD5, 0x42712C57};

constexpr u32 kTeaDelta = 0x9E3779B9;
constexpr int kTeaCycles = 32;

// The CodeBreaker's number generator and the constants of its key.
constexpr u32 kCbaMultiplier = 0x41C64E6D;
constexpr u32 kCbaIncrement = 0x3039;
constexpr u32 kCbaPermutationSalt = 0x1111;
constexpr u32 kCbaSecondChainSalt = 0xF254;
constexpr u32 kCbaFirstChainStart = 0x4EFAD1C3;
constexpr int kCbaSwaps = 80;
constexpr int kLineBits = 48;

// Fifteen bits per step; a draw takes three steps, of which the first gives only its two lowest bits.
u32 draw(u32& state) {
    // The state is advanced in place, so successive draws continue one sequence and their order
    // matters.
    u32 result = 0;
    for (int step = 0; step < 3; ++step) {
        state = state * kCbaMultiplier + kCbaIncrement;
        result = result << 15 | (state >> 16 & 0x7FFF);
    }
    return result;
}

// A chain takes each draw as the state of the next, then draws two key words from where it ends.
std::pair<u32, u32> chain(u32 start, int links) {
    // With no links, the two words are drawn straight from `start`.
    u32 state = start;
    for (int link = 0; link < links; ++link) {
        u32 from = state;
        state = draw(from);
    }
    const u32 first = draw(state);
    return {first, draw(state)};
}

using LineBits = std::array<u8, kLineBits / 8>;

// Bit 0 is the lowest bit of the first byte and bit 47 the top bit of the sixth; bit 10 is bit 2
// of byte 1.
bool bitOf(const LineBits& line, int bit) {
    return line[bit >> 3] >> (bit & 7) & 1;
}

void setBit(LineBits& line, int bit, bool on) {
    line[bit >> 3] = (line[bit >> 3] & ~(1 << (bit & 7))) | on << (bit & 7);
}

}  // namespace

std::optional<GsaKey> gsaKeyForSeed(u16 seed, bool version3) {
    // Only seed 0 has a key here, so callers must be ready for an empty result.
    if (seed != 0)
        return std::nullopt;
    return version3 ? kFirstArKey : kFirstGsaKey;
}

void gsaDecipher(const GsaKey& key, u32& address, u32& value) {
    // Wraps to 0xC6EF3720, the sum that enciphering ends with. It counts down from there, and the
    // last cycle uses a single delta.
    u32 sum = kTeaDelta * kTeaCycles;
    for (int cycle = 0; cycle < kTeaCycles; ++cycle) {
        // `value` goes first and `address` then uses the new `value`; this is the reverse of
        // enciphering, and swapping the two lines would break it.
        value -= ((address << 4) + key[2]) ^ (address + sum) ^ ((address >> 5) + key[3]);
        address -= ((value << 4) + key[0]) ^ (value + sum) ^ ((value >> 5) + key[1]);
        sum -= kTeaDelta;
    }
}

CbaKey cbaMakeKey(u32 address, u16 value) {
    CbaKey key{};
    // For a value of 0x1234, the low byte gives the state 0x34 ^ 0x1111 = 0x1125. The high byte
    // gives 18 links below, starting from 0x12 ^ 0xF254 = 0xF246.
    u32 state = (value & 0xFF) ^ kCbaPermutationSalt;
    for (int position = 0; position < kLineBits; ++position)
        key.permutation[position] = position;
    for (int swap = 0; swap < kCbaSwaps; ++swap) {
        // Two statements fix which draw comes first; as arguments of one call their order would be
        // open. Swapping within the identity keeps each position in the table exactly once.
        const u32 first = draw(state);
        const u32 second = draw(state);
        std::swap(key.permutation[first % kLineBits], key.permutation[second % kLineBits]);
    }
    std::tie(key.words[2], key.words[3]) = chain(kCbaFirstChainStart, address >> 24 & 0xF);
    const int links = value >> 8 & 0xFF;
    std::tie(key.words[0], key.words[1]) = chain(links ^ kCbaSecondChainSalt, links);
    key.seed = address;
    return key;
}

void cbaDecipher(const CbaKey& key, u32& address, u16& value) {
    LineBits line{u8(address >> 24), u8(address >> 16), u8(address >> 8), u8(address), u8(value >> 8), u8(value)};
    // The swaps overlap, so the direction from bit 47 down to 0 is part of the cipher. A bit that
    // is paired with itself stays as it is.
    for (int bit = kLineBits - 1; bit >= 0; --bit) {
        const int other = key.permutation[bit];
        const bool here = bitOf(line, bit);
        setBit(line, bit, bitOf(line, other));
        setBit(line, other, here);
    }

    const u32 a = (u32{line[0]} << 24 | line[1] << 16 | line[2] << 8 | line[3]) ^ key.words[0];
    // Only the low half of `words[1]` counts, as that of `words[3]` does below, because the result
    // is cut to 16 bits.
    const u16 v = (line[4] << 8 | line[5]) ^ key.words[1];
    const u32 a3 = a >> 24, a2 = a >> 16 & 0xFF, a1 = a >> 8 & 0xFF, a0 = a & 0xFF;
    const u32 vh = v >> 8, vl = v & 0xFF;
    const u32 s0 = key.seed & 0xFF, s1 = key.seed >> 8 & 0xFF;
    // Only XORs, so nothing carries from one byte into another. Of the seed, just the two lowest
    // bytes take part.
    address = ((s0 ^ s1 ^ a3 ^ a2) << 24 | (s0 ^ a3 ^ a1) << 16 | (s0 ^ a2 ^ a0) << 8 | (s0 ^ a1 ^ vh)) ^ key.words[2];
    value = ((s0 ^ a0 ^ vl) << 8 | (s0 ^ vh)) ^ key.words[3];
}

// A CRC-16 with polynomial 0x1021, top bit first, starting from 0xFFFF, which is also the result
// for an empty ROM. The table is built on the first call.
u16 cbaRomCheck(ByteView rom) {
    static const auto table = [] {
        std::array<u16, 256> entries{};
        for (u32 byte = 0; byte < 256; ++byte) {
            // Byte 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth pushes
            // the top bit out and leaves 0x1021.
            u16 crc = byte << 8;
            for (int bit = 0; bit < 8; ++bit)
                crc = crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1;
            entries[byte] = crc;
        }
        return entries;
    }();
    u16 crc = 0xFFFF;
    for (const u8 byte : rom)
        crc = crc << 8 ^ table[(crc >> 8 ^ byte) & 0xFF];
    return crc;
}
