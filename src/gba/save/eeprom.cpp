// A request is a start bit, a direction bit and a block number of 6 or 14 bits. A read then ends with a stop bit and is
// answered with four zeros and the block; a write goes on with the block and then the stop bit.
#include "gba/save/eeprom.h"

#include "common/run_settings.h"
#include "gba/dma.h"
#include "gba/state/state_versions.h"

#include <algorithm>

namespace {

constexpr int kBlockBytes = 8;
constexpr int kBlockBits = 8 * kBlockBytes;
constexpr int kBlockCount = kLargeEepromBytes / kBlockBytes;
constexpr int kPreambleBits = 4;

// The length of a read request, which is also where either kind is understood: one bit after its address.
constexpr int kShortRequestBits = 2 + 6 + 1;
constexpr int kLongRequestBits = 2 + 14 + 1;

// In a request's first byte.
constexpr u8 kReadBit = 1 << 6;
constexpr u8 kAddressBits = 0x3F;

void enter(EepromMode mode) {
    gbaEepromMode = mode;
    gbaEepromByteIndex = 0;
    gbaEepromBitCount = 0;
}

void countBit() {
    if (++gbaEepromBitCount % 8 == 0)
        ++gbaEepromByteIndex;
}

void startWith(EepromMode mode, u8 bit) {
    enter(mode);
    gbaEepromBuffer[0] = bit;
    countBit();
}

void shiftIn(u8 bit) {
    u8& byte = gbaEepromBuffer[gbaEepromByteIndex];
    byte = byte << 1 | bit;
    countBit();
}

u8* addressedBlock() {
    return &gbaEepromContents[gbaEepromAddress * kBlockBytes];
}

// Nothing on the wire tells the two chips apart, but a game sends each request with one DMA of just its length.
bool addressIsLong() {
    return gbaDmaRunningCount == kLongRequestBits || gbaDmaRunningCount == kLongRequestBits + kBlockBits;
}

void acceptRequest(u8 lastBit) {
    gbaEepromAddress = gbaEepromBuffer[0] & kAddressBits;
    if (addressIsLong()) {
        gbaEepromAddress = (gbaEepromAddress << 8 | gbaEepromBuffer[1]) % kBlockCount;  // the top four lines are unused
        gbaEepromBytes = kLargeEepromBytes;
    }
    gbaEepromAccessed = true;

    if (gbaEepromBuffer[0] & kReadBit)
        enter(EepromMode::ReadPreamble);
    else
        startWith(EepromMode::Receiving, lastBit);
}

void receiveRequestBit(u8 bit) {
    shiftIn(bit);
    if (gbaEepromBitCount == (addressIsLong() ? kLongRequestBits : kShortRequestBits))
        acceptRequest(bit);
    else if (gbaEepromBitCount >= kLongRequestBits)
        enter(EepromMode::Idle);  // pieced together from transfers that disagree about the width
}

void receiveDataBit(u8 bit) {
    shiftIn(bit);
    if (gbaEepromBitCount == kBlockBits) {
        std::copy_n(gbaEepromBuffer.begin(), kBlockBytes, addressedBlock());
        gbaEepromAccessed = true;
        noteBatteryWrite();
    } else if (gbaEepromBitCount > kBlockBits) {
        enter(EepromMode::Idle);
    }
}

u32 sendDataBit() {
    const u32 bit = addressedBlock()[gbaEepromByteIndex] >> (7 - gbaEepromBitCount % 8) & 1;
    countBit();
    if (gbaEepromBitCount == kBlockBits)
        gbaEepromMode = EepromMode::Idle;
    return bit;
}

// The large chip came later, so a state holds the first 512 bytes twice.
StateFields stateFields(int version) {
    StateFields fields{gbaEepromMode,    gbaEepromByteIndex, gbaEepromBitCount,
                       gbaEepromAddress, gbaEepromAccessed,  {gbaEepromContents.data(), kSmallEepromBytes},
                       gbaEepromBuffer};
    if (version >= state_version::LargeEeprom)
        fields.insert(fields.end(), {gbaEepromBytes, gbaEepromContents});
    return fields;
}

bool canStandAt(EepromMode mode, s32 byteIndex, s32 bitCount) {
    if (byteIndex < 0 || byteIndex > kBlockBytes || bitCount < 0 || bitCount > kBlockBits + 1)
        return false;
    const bool inStep = byteIndex == bitCount / 8;
    switch (mode) {
    case EepromMode::Addressing: return inStep && bitCount < kLongRequestBits;
    case EepromMode::ReadPreamble: return bitCount < kPreambleBits;
    case EepromMode::Sending: return inStep && bitCount < kBlockBits;
    case EepromMode::Receiving: return inStep && bitCount <= kBlockBits;
    default: return true;
    }
}

}  // namespace

void gbaEepromReset() {
    enter(EepromMode::Idle);
    gbaEepromAddress = 0;
    gbaEepromBuffer = {};
    gbaEepromAccessed = false;
}

u32 gbaEepromBitRead() {
    switch (gbaEepromMode) {
    case EepromMode::Idle:
    case EepromMode::Addressing:
    case EepromMode::Receiving: return 1;  // ready: a write takes no time
    case EepromMode::ReadPreamble:
        if (++gbaEepromBitCount == kPreambleBits)
            enter(EepromMode::Sending);
        return 0;
    case EepromMode::Sending: return sendDataBit();
    }
    return 0;
}

void gbaEepromBitWrite(u32 value) {
    const u8 bit = value & 1;
    switch (gbaEepromMode) {
    case EepromMode::Idle: return startWith(EepromMode::Addressing, bit);
    case EepromMode::Addressing: return receiveRequestBit(bit);
    case EepromMode::Receiving: return receiveDataBit(bit);
    case EepromMode::ReadPreamble:
    case EepromMode::Sending: gbaEepromMode = EepromMode::Idle;
    }
}

void gbaEepromSaveState(ByteWriter& stream) {
    writeStateFields(stateFields(state_version::Current), stream);
}

void gbaEepromLoadState(ByteReader& stream, int version, StagedState& staged) {
    staged.set(gbaEepromBytes, kSmallEepromBytes);
    readStateFields(stateFields(version), stream, staged);

    const int size = staged.get(gbaEepromBytes);
    const s32 block = staged.get(gbaEepromAddress);
    if ((size != kSmallEepromBytes && size != kLargeEepromBytes) || block < 0 || block >= kBlockCount ||
        !canStandAt(staged.get(gbaEepromMode), staged.get(gbaEepromByteIndex), staged.get(gbaEepromBitCount)))
        stream.fail();
}
