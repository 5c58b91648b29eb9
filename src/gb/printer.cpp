// A packet is 0x88 0x33, a command, a compression flag, a length, that much data and a checksum. Two more bytes follow,
// during which the printer says that it is there and how it is.
#include "gb/printer.h"

#include "common/byte_reader.h"
#include "common/host.h"

namespace {

enum Command : u8 { kInitialise = 1, kPrint = 2, kData = 4 };

constexpr std::array<u8, 2> kMagic{0x88, 0x33};
constexpr size_t kHeaderSize = 6;
constexpr u8 kAlive = 0x81;
constexpr u8 kStatusWell = 0;

std::array<u8, 1024> dmgPrinterPacket;  // the header, and as much of the data as fits
size_t dmgPrinterIndex = 0;             // the bytes of this packet so far
u16 checksumLeft = 0;                   // their sum, less the checksum
size_t dmgPrinterImageOffset = 0;

size_t dataEnd() {
    return kHeaderSize + loadLe<u16>(&dmgPrinterPacket[4]);
}

void append(u8 byte) {
    if (dmgPrinterImageOffset < dmgPrinterImage.size())
        dmgPrinterImage[dmgPrinterImageOffset++] = byte;
}

// Runs of one byte, and runs of bytes as they are.
void appendCompressed(ByteView data) {
    ByteReader reader(data);
    while (!reader.atEnd()) {
        const u8 control = reader.read<u8>();
        const bool repeats = control & 0x80;
        for (const u8 byte : reader.bytes(std::min<size_t>(repeats ? 1 : control + 1, reader.remaining())))
            for (int copies = repeats ? (control & 0x7F) + 2 : 1; copies > 0; --copies)
                append(byte);
    }
}

void dmgPrinterStoreData() {
    const ByteView data = ByteView(dmgPrinterPacket).first(std::min(dataEnd(), dmgPrinterPacket.size()));
    if (const bool compressed = dmgPrinterPacket[3]; compressed)
        appendCompressed(data.subspan(kHeaderSize));
    else
        std::ranges::for_each(data.subspan(kHeaderSize), append);
}

void dmgPrinterRunCommand() {
    switch (dmgPrinterPacket[2]) {
    case kInitialise: dmgPrinterImageOffset = 0; return;
    case kPrint: return hostShowPrinterOutput();
    case kData: return dmgPrinterStoreData();
    }
}

u8 takeTrailerByte(size_t position, u8 byte) {
    switch (position) {
    case 0: checksumLeft -= byte; return 0;
    case 1:
        if (checksumLeft == byte << 8)
            dmgPrinterRunCommand();
        return 0;
    case 2: return kAlive;
    default: dmgPrinterIndex = 0; return kStatusWell;
    }
}

}  // namespace

void dmgPrinterReset() {
    dmgPrinterIndex = dmgPrinterImageOffset = 0;
}

u8 dmgPrinterSerialByte(u8 byte) {
    const size_t index = dmgPrinterIndex++;
    if (index < kMagic.size()) {
        checksumLeft = 0;
        if (byte != kMagic[index])
            dmgPrinterReset();
        return 0;
    }
    if (index >= kHeaderSize && index >= dataEnd())
        return takeTrailerByte(index - dataEnd(), byte);
    if (index < dmgPrinterPacket.size())
        dmgPrinterPacket[index] = byte;
    checksumLeft += byte;
    return 0;
}
