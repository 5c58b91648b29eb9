// The serial EEPROM at 0x0D000000: 512 bytes or 8 KB in blocks of 64 bits, which games clock in and out by DMA, one bit
// to a halfword.
#pragma once

#include "common/state_fields.h"
#include "common/types.h"

#include <array>

constexpr int kSmallEepromBytes = 512;
constexpr int kLargeEepromBytes = 8192;

// The numbers are stored in states.
enum class EepromMode : s32 { Idle, Addressing, ReadPreamble, Sending, Receiving };

inline std::array<u8, kLargeEepromBytes> gbaEepromContents{};
inline int gbaEepromBytes = kSmallEepromBytes;  // grows when the game first uses a long address
inline bool gbaEepromAccessed = false;          // the game has addressed the chip since the last reset

inline EepromMode gbaEepromMode = EepromMode::Idle;
inline s32 gbaEepromByteIndex = 0;
inline s32 gbaEepromBitCount = 0;
inline s32 gbaEepromAddress = 0;  // a block number
inline std::array<u8, 16> gbaEepromBuffer{};

// Drops a request in progress. The contents and their size stay.
void gbaEepromReset();

u32 gbaEepromBitRead();

// Takes bit 0 of `value`. Only a running DMA reaches the chip, and its count tells how wide the address is.
void gbaEepromBitWrite(u32 value);

void gbaEepromSaveState(ByteWriter& stream);
void gbaEepromLoadState(ByteReader& stream, int version, StagedState& staged);  // fails the reader on a wild record
