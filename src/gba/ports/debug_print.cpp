/*
 * Carries a game's debug text to the host. A two-instruction flush routine is planted behind the
 * image; the game's halfword writes then unlock and fill a ring, and each flush prints at most one
 * line and moves the get position on. The ring, its header and the protocol switch lie in the ROM
 * buffer itself, so ordinary ROM reads can see them. `gbaDebugPrint` needs none of this and prints
 * a string straight from memory.
 */
#include "gba/ports/debug_print.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "gba/memory.h"
#include "processor/bus.h"

namespace {

constexpr u32 kDebuggerArea = 0x09FE2000;
constexpr u32 kFlushRoutine = 0x09FE209C;
constexpr u32 kProtocolSwitch = 0x09FE2FFE;

// The header: the ring's 64 KB bank, and where the debugger gets and the game puts the next character.
constexpr u32 kHeader = 0x09FE20F8;
constexpr u32 kHeaderBytes = 8;
constexpr u32 kBank = kHeader + 2;
constexpr u32 kGet = kHeader + 4;
constexpr u32 kPut = kHeader + 6;

constexpr u32 kBankBytes = 0x10000;

constexpr u16 kThumbSwiFlush = 0xDFFA;
constexpr u16 kThumbBxLr = 0x4770;

constexpr bool isRingBank(u32 bank) {
    return bank == 0x0FD || bank == 0x1FD;
}

bool isUnlockable(u32 address) {
    // The unsigned subtraction wraps for addresses below the header, so one comparison checks both
    // ends. For the ring, 0x09FD1234 lies 0x1FD1234 into the ROM, which is bank 0x1FD.
    return address - kHeader < kHeaderBytes || isRingBank((address - region::start(region::Rom)) / kBankBytes);
}

u16 readRom(u32 address) {
    return loadLe<u16>(gbaRomRegion + (address & kRomMask));
}

void writeRom(u32 address, u16 value) {
    storeLe(gbaRomRegion + (address & kRomMask), value);
}

// Returns where the next line starts.
u16 printLine(const u8* ring, u16 get, u16 put) {
    std::string line;
    // `get` has 16 bits and so wraps from 0xFFFF to 0 along with the 64 KB ring. Zero characters
    // are skipped, and without a newline the line ends at `put`.
    while (get != put && !line.ends_with('\n')) {
        if (const char character = ring[get++])
            line += character;
    }
    if (!line.empty() && (hostVerboseMask & kVerboseAgbPrint))
        hostDebugOutput(line);
    return get;
}

}  // namespace

void gbaInstallAgbPrint() {
    gbaAgbPrintProtocolOn = false;
    gbaAgbPrintFits = gbaRomSize < (kDebuggerArea & kRomMask);
    if (gbaAgbPrintFits) {
        writeRom(kFlushRoutine, kThumbSwiFlush);
        writeRom(kFlushRoutine + 2, kThumbBxLr);
    }
}

bool gbaAgbPrintPortWrite(u32 address, u16 value) {
    if (!gbaAgbPrintOn || !gbaAgbPrintFits)
        return false;
    if (address == kProtocolSwitch)
        gbaAgbPrintProtocolOn = value != 0;
    else if (!gbaAgbPrintProtocolOn || !isUnlockable(address))
        return false;
    writeRom(address, value);
    return true;
}

void gbaAgbPrintOutput() {
    const u16 bank = readRom(kBank);
    const u16 put = readRom(kPut);
    // The game writes the bank, so it is checked before it becomes an offset into the ROM buffer.
    if (isRingBank(bank)) {
        writeRom(kGet, printLine(gbaRomRegion + bank * kBankBytes, readRom(kGet), put));
    } else {
        hostDebugOutput("Did you forget to call AGBPrintInit?\n");
        writeRom(kGet, put);
    }
}

void gbaDebugPrint(u32 address) {
    // A memory without a zero in it repeats for megabytes, and a runaway pointer must not flood the log.
    constexpr size_t kLongestText = 4096;

    std::string text;
    while (text.size() < kLongestText && gbaPeek<char>(address))
        text += gbaPeek<char>(address++);
    hostDebugOutput(text);
}
