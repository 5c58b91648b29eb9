/*
 * Rebuilds command packets from writes to the joypad port with a small state machine, and runs a
 * command once its last packet is in. A reset pulse leads from idle to receiving; a read of the
 * port or a timeout leads back to idle. While idle, the same writes are watched for a full reading
 * of the pad, which passes the turn to the next player.
 */
#include "gb/sgb/receiver.h"

#include "gb/joypad.h"
#include "gb/sgb/sgb.h"

using namespace dmg;

namespace {

using enum SgbReceiveState;

constexpr u8 kSawDirections = 1 << 0;
constexpr u8 kSawButtons = 1 << 1;
constexpr u8 kSawRead = 1 << 2;

void enter(SgbReceiveState state, int timeout) {
    dmgSgbReceiveState = state;
    dmgSgbTimeout = timeout;
}

void nextPlayerIfPadWasRead() {
    if (dmgSgbPulseFlags != (kSawDirections | kSawButtons | kSawRead)) {
        // Only the read is forgotten, so the two halves of the pad may be selected in separate
        // rounds.
        dmgSgbPulseFlags &= ~kSawRead;
        return;
    }
    dmgSgbPulseFlags = 0;
    // Four players go 0x0F, 0x0E, 0x0D, 0x0C and back to 0x0F; two go between 0x0F and 0x0E.
    if (--dmgSgbPadId == kDmgSgbFirstPadId - dmgSgbPlayerCount())
        dmgSgbPadId = kDmgSgbFirstPadId;
}

void writeWhileIdle(u8 lines) {
    enter(lines == p1::Both ? ResetSeen : Idle, 0);
    if (lines == p1::Directions)
        dmgSgbPulseFlags |= kSawDirections;
    else if (lines == p1::Buttons)
        dmgSgbPulseFlags |= kSawButtons;
    else if (lines == p1::Neither && dmgSgbMultiplayer)
        nextPlayerIfPadWasRead();
}

void writeAfterReset(u8 lines) {
    if (lines == p1::Both) {
        enter(ResetSeen, kSgbPulseTimeout);
    } else if (lines == p1::Neither) {
        enter(Receiving, kSgbPulseTimeout);
        // `dmgSgbPacketIndex` stays, so that a command's next packet lands behind the one before.
        dmgSgbByteIndex = dmgSgbBitCount = 0;
    } else {
        enter(Idle, 0);
    }
}

// The lowest bit of each byte comes first.
void endBit() {
    u8& byte = dmgSgbPackets[dmgSgbPacketIndex * kSgbPacketSize + dmgSgbByteIndex];
    // Eight shifts push out all that the byte held, so it needs no clearing first.
    byte = byte >> 1 | dmgSgbBitValue;
    dmgSgbByteIndex = ++dmgSgbBitCount / 8;
    dmgSgbTimeout = kSgbPulseTimeout;
}

void endPacket() {
    dmgSgbByteIndex = dmgSgbBitCount = dmgSgbTimeout = 0;
    // A count of 0 never matches: seven packets are then taken in and dropped without running.
    // Between packets the timeout is 0, which the clock does not count down.
    const bool complete = ++dmgSgbPacketIndex == (dmgSgbPackets[0] & 7);
    if (!complete && dmgSgbPacketIndex < kSgbMaxPackets)
        return;
    dmgSgbReceiveState = Idle;
    dmgSgbPacketIndex = 0;
    if (complete)
        dmgSgbExecute();
}

void writeWhileReceiving(u8 lines) {
    dmgSgbPulseFlags = 0;
    if (lines == p1::Both) {
        enter(ResetSeen, 0);
    } else if (lines != p1::Neither) {
        // The bit is only noted here; it is stored when both lines are high again.
        dmgSgbBitValue = lines == p1::Buttons ? 0x80 : 0;
        dmgSgbTimeout = kSgbPulseTimeout;
    } else if (dmgSgbBitCount < kSgbPacketBits) {
        endBit();
    } else {
        endPacket();
    }
}

}  // namespace

void dmgSgbResetReceiver() {
    enter(Idle, 0);
    dmgSgbPackets = {};
    dmgSgbBitValue = dmgSgbBitCount = dmgSgbByteIndex = dmgSgbPacketIndex = 0;
    dmgSgbMultiplayer = dmgSgbFourPlayers = false;
    dmgSgbPadId = kDmgSgbFirstPadId;
    dmgSgbPulseFlags = 0;
}

void dmgSgbJoypadWrite(u8 value) {
    const u8 lines = value & p1::Lines;
    switch (dmgSgbReceiveState) {
    case Idle: return writeWhileIdle(lines);
    case ResetSeen: return writeAfterReset(lines);
    case Receiving: return writeWhileReceiving(lines);
    default: return enter(Idle, 0);
    }
}

// A game that reads the port was only reading the pad, however much its writes looked like a packet.
void dmgSgbJoypadRead() {
    dmgSgbPulseFlags |= kSawRead;
    enter(Idle, 0);
}

void dmgSgbCountTimeout(int cycles) {
    dmgSgbTimeout -= cycles;
    if (dmgSgbTimeout < 1)
        enter(Idle, 0);
}
