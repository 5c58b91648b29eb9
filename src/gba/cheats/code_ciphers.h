// How the cheat devices hide their codes. The GameShark and the Action Replay encipher each line with a block cipher
// under a key that seed lines can change; the CodeBreaker shuffles the bits of a line and mixes them with a key of its
// own, drawn from a number generator that its first line seeds.
#pragma once

#include "common/types.h"

#include <array>
#include <optional>

using GsaKey = std::array<u32, 4>;

// The key of a seed, for code versions 1 and 2 or for version 3. The devices build the keys of other seeds from tables
// that we do not have, so only the seed that every device starts with has one.
std::optional<GsaKey> gsaKeyForSeed(u16 seed, bool version3);

// Deciphers the 64-bit block of a line, address word first.
void gsaDecipher(const GsaKey& key, u32& address, u32& value);

struct CbaKey {
    std::array<u8, 48> permutation;  // of the bit positions of a line
    std::array<u32, 4> words;        // K1 to K4
    u32 seed;                        // the seed line's address word
};

CbaKey cbaMakeKey(u32 address, u16 value);
void cbaDecipher(const CbaKey& key, u32& address, u16& value);

// The CodeBreaker's check of a game: a CRC of the first 64 KB of its ROM.
u16 cbaRomCheck(ByteView rom);
