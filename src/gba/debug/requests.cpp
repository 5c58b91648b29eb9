/*
 * Carries out GDB's requests on registers, memory and write watches, and builds the reply texts.
 * Fields splits a request into numbers, and handlers check its ok before they act on them.
 * Whatever moves the program counter or the status goes through moveTo, so the pipeline follows.
 * Alignment waits until prepareToRun, which belongs just before execution resumes.
 */
#include "gba/debug/requests.h"

#include "common/byte_writer.h"
#include "gba/debug/diagnostic.h"
#include "gba/debug/packets.h"
#include "gba/memory.h"
#include "processor/instruction.h"
#include "processor/page_table.h"
#include "processor/status.h"

#include <charconv>
#include <utility>

namespace gdb {
namespace {

// GDB numbers an ARM's registers as if it had a floating-point unit: eight of 96 bits and their status follow R15.
constexpr u32 kCpsrNumber = 25;
// Eight registers of 12 bytes and a status of 4 make 100 bytes.
constexpr size_t kFloatingPointBytes = 8 * 12 + 4;

// Each byte becomes two digits: (1020 - 1) / 2 allows 509 bytes.
constexpr u32 kLongestRead = (kLongestPacketText - 1) / 2;
constexpr u32 kWriteWatch = 2;

constexpr char kEscape = '}';
constexpr u8 kEscapedBit = 0x20;

// Takes hexadecimal numbers off the front of a request. Anything unexpected fails it for good.
class Fields {
public:
    explicit Fields(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    std::string_view rest() const { return rest_; }

    // After a failure the rest is emptied, so later numbers fail too and one test of ok at the end
    // is enough.
    u32 numberBefore(char separator) {
        const size_t end = rest_.find(separator);
        ok_ &= end != rest_.npos;
        const u32 value = number(rest_.substr(0, end));
        rest_.remove_prefix(ok_ ? end + 1 : rest_.size());
        return value;
    }

    u32 lastNumber() { return number(std::exchange(rest_, {})); }

private:
    // Fails on an empty text, on a stray character as in "12g", and on values beyond 32 bits.
    u32 number(std::string_view digits) {
        u32 value = 0;
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, 16);
        ok_ &= error == std::errc{} && end == digits.end();
        return value;
    }

    std::string_view rest_;
    bool ok_ = true;
};

// To a debugger the program counter is the next instruction, not where the pipeline has got to.
u32 registerValue(u32 number) {
    if (number != kCpsrNumber)
        return number == arm::PC ? armNextInsnAddr : reg(number);
    gbaPackCpsr();
    return reg(arm::CPSR);
}

std::string registerText(u32 number) {
    ByteWriter value;
    value.write<u32>(registerValue(number));
    return toHex(value.data());
}

u32 instructionWidth() {
    return armIsArmState ? Arm::kWidth : Thumb::kWidth;
}

// Not aligned yet: to enter THUMB code, GDB moves the program counter first and changes the state afterwards.
void moveTo(u32 address) {
    armNextInsnAddr = address;
    // R15 runs one instruction ahead of the next one: 0x08000000 in ARM state puts 0x08000004
    // here.
    reg(arm::PC) = address + instructionWidth();
    armReloadPipeline();
}

bool setStatus(u32 status) {
    // An unknown mode is refused before anything has changed. The mode is switched before the
    // status is overwritten.
    if (const u32 mode = status & arm::ModeBits; mode != armCurrentMode) {
        if (!armIsMode(mode))
            return false;
        gbaChangeMode(mode, false, false);
    }
    reg(arm::CPSR) = status;
    gbaUnpackCpsr(false);
    // The new status may select the other instruction set, whose width decides R15, so the
    // pipeline is refilled last.
    moveTo(armNextInsnAddr);
    return true;
}

// An escape byte is dropped and the next one has bit 0x20 flipped: '}' and 0x03 give 0x23, a '#'.
// A lone escape at the end fails the whole text.
std::optional<Bytes> fromBinary(std::string_view data) {
    Bytes bytes;
    bool escaped = false;
    for (const char byte : data) {
        const bool announcesEscape = byte == kEscape && !escaped;
        if (!announcesEscape)
            bytes.push_back(escaped ? byte ^ kEscapedBit : byte);
        escaped = announcesEscape;
    }
    return escaped ? std::nullopt : std::optional(std::move(bytes));
}

std::string writeMemory(std::string_view request, std::optional<Bytes> (*decode)(std::string_view)) {
    Fields fields(request);
    u32 address = fields.numberBefore(',');
    const u32 length = fields.numberBefore(':');
    const std::optional<Bytes> bytes = decode(fields.rest());
    if (!fields.ok() || !bytes || bytes->size() != length)
        return kRefused;
    // A full pass over the pages comes before the first write, so a request that runs into
    // unmapped memory has no partial effect.
    for (u32 offset = 0; offset < length; ++offset)
        if (!gbaPageTable[pageOf(address + offset)].mapsMemory())
            return kRefused;  // nothing is written
    for (const u8 byte : *bytes)
        gbaPoke<u8>(address++, byte);
    return kDone;
}

// An address below the region wraps to a huge offset and fails the first test. Comparing with size
// - offset avoids an overflow in address + length.
bool liesIn(u32 page, u32 size, u32 address, u32 length) {
    const u32 offset = address - region::start(page);
    return offset < size && length <= size - offset;
}

}  // namespace

// Numbers are hexadecimal, so signal 5 starts with "T05" and the status register appears as "19:".
std::string stopReply(int signal) {
    std::string reply = formatText("T%02x", signal);
    const auto add = [&](u32 number) { reply += formatText("%02x:%s;", number, registerText(number)); };
    for (u32 number = 0; number <= arm::PC; ++number)
        add(number);
    add(kCpsrNumber);
    return reply;
}

// The order and widths are fixed: 64 bytes of registers, 100 of zeros, 4 of status, 336 digits in
// all.
std::string readRegisters() {
    std::string reply;
    for (u32 number = 0; number <= arm::PC; ++number)
        reply += registerText(number);
    return reply + toHex(Bytes(kFloatingPointBytes)) + registerText(kCpsrNumber);
}

std::string writeRegister(std::string_view request) {
    Fields fields(request);
    const u32 number = fields.numberBefore('=');
    std::optional<Bytes> bytes = fromHex(fields.rest());
    if (!fields.ok() || !bytes || bytes->empty() || number > kCpsrNumber)
        return kRefused;
    // Floating-point registers are accepted and ignored. This precedes the size test because their
    // values are longer than four bytes.
    if (number > arm::PC && number < kCpsrNumber)
        return kDone;
    if (bytes->size() > sizeof(u32))
        return kRefused;

    // A shorter value is filled up with zero high bytes: "12" becomes 0x12.
    bytes->resize(sizeof(u32));
    const u32 value = loadLe<u32>(bytes->data());
    if (number == kCpsrNumber)
        return setStatus(value) ? kDone : kRefused;
    if (number == arm::PC)
        moveTo(value);
    else
        reg(number) = value;
    return kDone;
}

std::string readMemory(std::string_view request) {
    Fields fields(request);
    u32 address = fields.numberBefore(',');
    const u32 length = fields.lastNumber();
    if (!fields.ok() || length > kLongestRead)
        return kRefused;
    Bytes bytes(length);
    for (u8& byte : bytes)
        byte = gbaPeek<u8>(address++);
    return toHex(bytes);
}

std::string writeHexMemory(std::string_view request) {
    return writeMemory(request, fromHex);
}

std::string writeBinaryMemory(std::string_view request) {
    return writeMemory(request, fromBinary);
}

std::string changeWatch(std::string_view request, bool set) {
    Fields fields(request);
    if (fields.numberBefore(',') != kWriteWatch)
        return kUnsupported;  // GDB then plants breakpoint instructions by itself
    const u32 address = fields.numberBefore(',');
    const u32 length = fields.lastNumber();
    if (!fields.ok())
        return kRefused;

    printDiagnostic("Write watch for %08x %d\n", address, length);
    if (!liesIn(region::Wram, gbaWramRegion.size(), address, length) &&
        !liesIn(region::Iram, gbaIramRegion.size(), address, length))
        return kRefused;
    // The same request sets or clears the marks, depending on set.
    gbaSetFreezeMarks(address, length, set);
    return kDone;
}

void prepareToRun() {
    // Clears the low address bits by the current width: 0x08000003 becomes 0x08000002 in THUMB
    // state and 0x08000000 in ARM state.
    moveTo(armNextInsnAddr & ~(instructionWidth() - 1));
}

}  // namespace gdb
