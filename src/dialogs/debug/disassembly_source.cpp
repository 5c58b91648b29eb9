/*
 * Turns memory into instruction listings and register fields, once for ARM and THUMB code and once
 * for the Game Boy's 8-bit code. Both machines share one listing loop, which takes each
 * instruction's text and length from a disassembler and marks the line of the next instruction to
 * run. go(), goToPc() and scroll() only move start_, so the change shows once list() is called
 * again. The Game Boy's list() also records where it ended, and next() and PageDown rely on that.
 */
#include "dialogs/debug/disassembly_source.h"

#include "common/run_settings.h"
#include "common/text.h"
#include "gb/cartridge.h"
#include "gb/cpu/processor.h"
#include "gb/debug/disassembler.h"
#include "gb/registers.h"
#include "gba/core.h"
#include "gba/debug/disassembler.h"
#include "gba/memory.h"
#include "processor/instruction.h"
#include "processor/status.h"
#include "shell/tmb.h"

namespace {

// `number` is handed on unchanged in the resulting Flag, and `bit` counts from 0 at the register's
// low end.
struct StatusBit {
    int number;
    const char* label;
    int bit;
};

constexpr StatusBit kGbaFlags[] = {
    {1210, "N", 31}, {1211, "Z", 30}, {1212, "C", 29}, {1213, "V", 28}, {1214, "F", 6}, {1215, "I", 7}, {1216, "T", 5},
};

constexpr StatusBit kGbFlags[] = {{1211, "Z", 7}, {1210, "N", 6}, {1243, "H", 5}, {1212, "C", 4}};

// The flags come out in table order. With kGbFlags a value of 0x80 sets Z alone, since only bit 7
// is on.
template <size_t N> std::vector<DisassemblySource::Flag> flagsOf(const StatusBit (&bits)[N], u32 value) {
    std::vector<DisassemblySource::Flag> flags;
    for (const StatusBit& bit : bits)
        flags.push_back({bit.number, bit.label, ((value >> bit.bit) & 1) != 0});
    return flags;
}

// `lineCount` lines from `address`, which steps by each instruction's length in the machine's own width of address;
// leaves `address` after the last one.
template <class Address, class Disassemble>
DisassemblySource::Listing listFrom(Address& address, int lineCount, Address next, Disassemble disassemble) {
    DisassemblySource::Listing listing;
    for (int line = 0; line < lineCount; ++line) {
        // Only an exact match counts: if the next instruction starts inside a listed one, no line
        // is marked and `current` stays -1.
        if (address == next)
            listing.current = line;
        DisassembledLine text = disassemble(address);
        listing.lines.push_back(std::move(text.text));
        // The address type does the wrapping: a u16 at 0xFFFF goes on at 0x0000 after a one-byte
        // instruction.
        address += text.length;
    }
    return listing;
}

}  // namespace

void GbaDisassembly::setMode(Mode mode) {
    // The mode has to be stored first, because width() depends on it. Choosing Arm with start_ at
    // 0x08000102 then clears the low two bits and gives 0x08000100.
    mode_ = mode;
    if (mode_ != Automatic)
        start_ &= ~(width() - 1);
}

bool GbaDisassembly::listsArm() const {
    return mode_ == Automatic ? armIsArmState : mode_ == Arm;
}

bool GbaDisassembly::loaded() const {
    return gbaRomRegion != nullptr;
}

bool GbaDisassembly::listable() const {
    return emulationActive || tmb->loadedSystem != ImageType::Gba;
}

DisassemblySource::Listing GbaDisassembly::list(int lineCount) {
    u32 address = start_;
    return listFrom(address, lineCount, armNextInsnAddr, listsArm() ? gbaDisassembleArm : gbaDisassembleThumb);
}

std::vector<DisassemblySource::Field> GbaDisassembly::registers() const {
    gbaPackCpsr();
    std::vector<Field> fields;
    for (u32 number = 0; number <= arm::CPSR; ++number)
        fields.push_back({int(1000 + number), formatText("R%d:", number), formatText("%08x", reg(number))});
    // The low five bits of the CPSR are the processor mode.
    fields.push_back({1152, "Mode:", formatText("%02x", reg(arm::CPSR) & 0x1F)});
    return fields;
}

std::vector<DisassemblySource::Flag> GbaDisassembly::flags() const {
    return flagsOf(kGbaFlags, reg(arm::CPSR));
}

void GbaDisassembly::go(u32 address) {
    // A chosen mode aligns the address to its instruction width, so 0x08000103 becomes 0x08000102
    // for Thumb. Automatic keeps it as given, since the width can change with the processor's
    // state.
    start_ = mode_ == Automatic ? address : address & ~(width() - 1);
}

// The next instruction is the fifth line.
void GbaDisassembly::goToPc() {
    if (loaded())
        start_ = armNextInsnAddr - (armIsArmState ? 16 : 8);
}

void GbaDisassembly::next(int lineCount) {
    if (!loaded())
        return;
    gbaRunCycles(1);
    // Measured after the run, because the instruction may have switched state: 20 lines cover 80
    // bytes in ARM state but 40 in THUMB state.
    const u32 shownBytes = lineCount * (armIsArmState ? 4 : 2);
    if (armNextInsnAddr < start_ || armNextInsnAddr >= start_ + shownBytes)
        goToPc();
}

void GbaDisassembly::scroll(Scroll how, int lineCount) {
    switch (how) {
    case Scroll::LineUp: start_ -= width(); break;
    case Scroll::LineDown: start_ += width(); break;
    case Scroll::PageUp: start_ -= lineCount * width(); break;
    case Scroll::PageDown: start_ += lineCount * width(); break;
    }
}

bool GbDisassembly::loaded() const {
    return dmgCartridgeLoaded();
}

bool GbDisassembly::listable() const {
    return emulationActive && tmb->loadedSystem == ImageType::Gb;
}

DisassemblySource::Listing GbDisassembly::list(int lineCount) {
    // The loop advances this copy, so start_ stays on the first line.
    u16 address = start_;
    Listing listing = listFrom(address, lineCount, u16(dmgRegPC), dmgDisassembleOne);
    // The loop leaves `address` just past the last instruction: 0x20 bytes listed from 0x0100 give
    // 0x011F.
    end_ = address - 1;
    return listing;
}

std::vector<DisassemblySource::Field> GbDisassembly::registers() const {
    const std::pair<const char*, u16> values[] = {
        {"AF:", dmgRegAF}, {"BC:", dmgRegBC}, {"DE:", dmgRegDE},     {"HL:", dmgRegHL},
        {"SP:", dmgRegSP}, {"PC:", dmgRegPC}, {"IFF:", dmgCpuFlags},
    };
    std::vector<Field> fields;
    // Position in the table decides the number, from 1000 for AF to 1006 for IFF, so reordering
    // the rows would move values to other numbers.
    for (int number = 1000; const auto& [label, value] : values)
        fields.push_back({number++, label, formatText("%04x", value)});
    fields.push_back({1267, "LY:", formatText("%04x", dmgRegLy)});
    return fields;
}

std::vector<DisassemblySource::Flag> GbDisassembly::flags() const {
    // The low byte of AF is the flag register F.
    return flagsOf(kGbFlags, dmgRegAF & 0xFF);
}

void GbDisassembly::go(u32 address) {
    start_ = address & 0xFFFF;
}

void GbDisassembly::goToPc() {
    start_ = dmgRegPC;
}

void GbDisassembly::next(int) {
    if (!loaded())
        return;
    dmgRunCycles(1);
    if (dmgRegPC < start_ || dmgRegPC >= end_)
        start_ = dmgRegPC;
}

void GbDisassembly::scroll(Scroll how, int lineCount) {
    if (!loaded())
        return;  // there is no memory to measure an instruction in
    switch (how) {
    // Instructions vary in length and cannot be measured backwards, so going up moves by one byte,
    // and a page up by one byte per line. The lines below may then decode differently.
    case Scroll::LineUp: start_ = u16(start_ - 1); break;
    // Going down skips the whole first instruction: three bytes at 0x0150 lead to 0x0153.
    case Scroll::LineDown: start_ = u16(start_ + dmgDisassembleOne(start_).length); break;
    case Scroll::PageUp: start_ = u16(start_ - lineCount); break;
    case Scroll::PageDown: start_ = end_; break;
    }
}
