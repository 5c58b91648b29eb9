// The Super Game Boy listens to the joypad port's two select lines. Both low start a packet; then each bit is one line
// low and both high again, 128 of them and a stop bit. Between packets it watches the game read the pad, to know when
// to move on to the next player's.
#pragma once

#include "common/types.h"

#include <array>

namespace dmg {

enum class SgbReceiveState : s32 { Idle, ResetSeen, Receiving };

constexpr int kSgbPacketSize = 16;
constexpr int kSgbPacketBits = 8 * kSgbPacketSize;
constexpr int kSgbMaxPackets = 7;
constexpr int kSgbPulseTimeout = 66666;

}  // namespace dmg

// The first byte is the command, times 8, plus the number of its packets.
inline std::array<u8, dmg::kSgbMaxPackets * dmg::kSgbPacketSize> dmgSgbPackets{};

inline dmg::SgbReceiveState dmgSgbReceiveState = dmg::SgbReceiveState::Idle;
inline s32 dmgSgbBitValue = 0;  // the bit that is being sent, in bit 7
inline s32 dmgSgbBitCount = 0;
inline s32 dmgSgbByteIndex = 0;
inline s32 dmgSgbPacketIndex = 0;
inline s32 dmgSgbTimeout = 0;  // cycles until a packet that has stopped coming is given up

// With neither line low the port shows whose turn it is, counting down.
constexpr u8 kDmgSgbFirstPadId = 0x0F;

inline bool dmgSgbMultiplayer = false;
inline bool dmgSgbFourPlayers = false;
inline u8 dmgSgbPadId = kDmgSgbFirstPadId;
inline u8 dmgSgbPulseFlags = 0;  // the steps of reading a pad that have been seen

inline int dmgSgbPlayerCount() {
    return dmgSgbFourPlayers ? 4 : 2;
}

void dmgSgbResetReceiver();
void dmgSgbJoypadWrite(u8 value);
void dmgSgbJoypadRead();
void dmgSgbCountTimeout(int cycles);
