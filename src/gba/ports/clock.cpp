// The game raises chip select, clocks a command in with its top bit first, and then clocks that command's bytes in or
// out with their bottom bits first. Bits move on the rising edge.
#include "gba/ports/clock.h"

#include "common/host.h"
#include "gba/memory.h"

#include <algorithm>
#include <bitset>

namespace {

// The pins. In the direction register a set bit means that the game drives the pin.
constexpr u8 kClockPin = 1 << 0;
constexpr u8 kDataPin = 1 << 1;
constexpr u8 kSelectPin = 1 << 2;

constexpr u8 kPortEnabled = 1 << 0;

enum Command : u8 {
    kReset = 0x60,
    kWriteStatus = 0x62,
    kReadStatus = 0x63,
    kWriteDateAndTime = 0x64,
    kReadDateAndTime = 0x65,
    kReadTime = 0x67,
};

// A read of the status returns this byte whatever the game has written, since a written status
// only lands in `chip.data`.
constexpr u8 kStatus24Hours = 0x40;
constexpr int kDateAndTimeBytes = 7;
constexpr int kTimeBytes = 3;

ClockState& chip = gbaClockState;

// A game that polls with an unknown command would otherwise bury the user in boxes.
std::bitset<256> reportedCommands;

void enter(ClockPhase phase) {
    chip.phase = phase;
    chip.bitCount = 0;
}

void send(ByteView bytes) {
    std::ranges::copy(bytes, chip.data.begin());
    chip.dataLength = bytes.size();
    enter(ClockPhase::Sending);
}

// What arrives is dropped: the host's clock is not the game's to set.
void receive(int length) {
    chip.dataLength = length;
    enter(ClockPhase::Receiving);
}

// The order is that of the wire: year, month, day, weekday, hour, minute, second, so the last
// three bytes alone are the time. `tm_year` counts from 1900 and `tm_mon` from 0; for 2024 the
// year is 124, of which `gbaToBcd` keeps 24 and makes 0x24.
std::array<u8, kDateAndTimeBytes> dateAndTime() {
    const std::tm now = hostLocalTime();
    return {gbaToBcd(now.tm_year), gbaToBcd(now.tm_mon + 1), gbaToBcd(now.tm_mday), gbaToBcd(now.tm_wday),
            gbaToBcd(now.tm_hour), gbaToBcd(now.tm_min),     gbaToBcd(now.tm_sec)};
}

void reportUnknownCommand() {
    if (reportedCommands[chip.command])
        return;
    reportedCommands[chip.command] = true;
    hostErrorBox("Unknown RTC command %02x", chip.command);
}

void runCommand() {
    // Going idle first covers the reset and the unknown commands, which carry no bytes. `send` and
    // `receive` then replace that phase.
    enter(ClockPhase::Idle);
    switch (chip.command) {
    case kReset: return;
    case kWriteStatus: return receive(1);
    case kReadStatus: return send({&kStatus24Hours, 1});
    case kWriteDateAndTime: return receive(kDateAndTimeBytes);
    case kReadDateAndTime: return send(dateAndTime());
    case kReadTime: return send(ByteView(dateAndTime()).last(kTimeBytes));
    default: reportUnknownCommand();
    }
}

void moveDataBit(u8 bitOnPin) {
    const bool gameDrives = chip.direction & kDataPin;
    // The game must drive the pin while the chip receives and leave it alone while the chip sends.
    // An edge that does not fit is not counted, so the transfer stays where it was.
    if (gameDrives != (chip.phase == ClockPhase::Receiving))
        return;

    u8& byte = chip.data[chip.bitCount / 8];
    // A received bit enters at bit 7 and is pushed down, so after eight edges the first one has
    // reached bit 0. A sent bit is picked in place: at `bitCount` 10 it is bit 2 of byte 1.
    if (gameDrives)
        byte = bitOnPin << 7 | byte >> 1;
    else
        chip.pins = (chip.pins & ~kDataPin) | (byte >> chip.bitCount % 8 & 1 ? kDataPin : 0);

    if (++chip.bitCount == 8 * chip.dataLength)
        enter(ClockPhase::Idle);
}

void risingEdge() {
    const u8 bitOnPin = (chip.pins & kDataPin) != 0;
    switch (chip.phase) {
    case ClockPhase::Idle: break;
    case ClockPhase::Command:
        // Bits are only ORed in, so this relies on `writePins` having zeroed the command at its
        // start.
        chip.command |= bitOnPin << (7 - chip.bitCount);
        if (++chip.bitCount == 8)
            runCommand();
        break;
    case ClockPhase::Sending:
    case ClockPhase::Receiving: moveDataBit(bitOnPin);
    }
}

void writePins(u16 value) {
    // Select must rise while the clock stays high and the data pin is low: the register goes from
    // exactly 1 to exactly 5.
    if (chip.phase == ClockPhase::Idle && chip.pins == kClockPin && value == (kClockPin | kSelectPin)) {
        chip.command = 0;
        return enter(ClockPhase::Command);
    }
    const bool clockRises = value & ~chip.pins & kClockPin;
    // The edge is found against the old pins, so they are replaced after that, but before
    // `risingEdge`, which takes the game's bit from them and may put the chip's bit there.
    chip.pins = value;
    if (clockRises)
        risingEdge();
}

// Keeps a loaded record from leading `moveDataBit` outside `data`: seven bytes are bits 0 to 55,
// so the byte index ends at 6. A transfer of length 0 is refused too, as is a phase outside the
// enumeration.
bool isPossible(const ClockState& state) {
    if (state.dataLength < 0 || state.dataLength > kDateAndTimeBytes || state.bitCount < 0)
        return false;
    switch (state.phase) {
    case ClockPhase::Idle: return state.bitCount <= 8 * kDateAndTimeBytes;
    case ClockPhase::Command: return state.bitCount < 8;
    case ClockPhase::Sending:
    case ClockPhase::Receiving: return state.bitCount < 8 * state.dataLength;
    }
    return false;
}

}  // namespace

// The port is disabled and all pins are low afterwards, so a game has to set control bit 0 and
// raise the clock alone before a command can start.
void gbaResetClock() {
    chip = {};
    reportedCommands.reset();
}

u16 gbaClockPortRead(u32 address) {
    if (gbaClockEnabled) {
        switch (address) {
        case kClockDataAddress: return chip.pins;
        case kClockDirectionAddress: return chip.direction;
        case kClockControlAddress: return chip.control;
        }
    }
    return loadLe<u16>(gbaRomRegion + (address & kRomMask & ~1u));
}

bool gbaClockPortWrite(u16 value, u32 address) {
    if (!gbaClockEnabled)
        return false;
    if (address == kClockControlAddress)
        chip.control = value;
    else if (address == kClockDirectionAddress)
        chip.direction = value;
    else if (address == kClockDataAddress && (chip.control & kPortEnabled))
        writePins(value);
    return true;
}

void gbaClockSaveState(ByteWriter& stream) {
    writeStateFields({chip}, stream);
}

void gbaClockLoadState(ByteReader& stream, StagedState& staged) {
    readStateFields({chip}, stream, staged);
    if (!isPossible(staged.get(chip)))
        stream.fail();
}
