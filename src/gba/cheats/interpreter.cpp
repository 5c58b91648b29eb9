// The interpreter of the cheat list. A pass walks the list once: writes, fills and slides change memory, conditions
// skip the lines after them or switch off the rest of a block, and patches go into the cartridge. The devices make
// passes at the start of vertical blank, or, under a master code, whenever the game reaches the code's address.
#include "common/host.h"
#include "common/run_settings.h"
#include "gba/cheats/rom_patches.h"
#include "gba/io_registers.h"
#include "processor/bus.h"
#include "processor/registers.h"
#include "processor/slice.h"

#include <optional>
#include <utility>

namespace {

using namespace cheat_type;

constexpr u32 kGameSharkButton = 1 << 2;  // of the extra keys
constexpr s32 kSlowdownCyclesPerUnit = 7;

enum class Relation : u8 { Equal, Less, Greater, LessOrEqual, GreaterOrEqual, Overlap };
enum class Effect : u8 { SkipOne, SkipTwo, EndBlock };

// A test of one unit of memory: 0, 1 or 2 for a byte, a half-word or a word. Its effect follows when the relation
// comes out as `effectWhen`.
struct Test {
    u8 size;
    bool maskedValue;  // the value cut to the unit's width; otherwise all 32 bits
    bool isSigned;
    Relation relation;
    Effect effect;
    bool effectWhen;
};

// Three tests in a row, of a byte, a half-word and a word.
constexpr void putTriple(std::array<std::optional<Test>, 116>& tests, int type, Test test) {
    for (u8 size = 0; size < 3; ++size) {
        test.size = size;
        tests[type + size] = test;
    }
}

constexpr auto kTests = [] {
    std::array<std::optional<Test>, 116> tests{};
    using enum Relation;
    using enum Effect;
    constexpr u8 B = 0, H = 1, W = 2;
    tests[8] = Test{H, false, false, Equal, SkipOne, false};
    tests[10] = Test{H, false, false, Equal, SkipOne, true};
    tests[19] = Test{B, false, false, Equal, SkipOne, false};
    tests[20] = Test{W, false, false, Equal, SkipOne, false};
    tests[21] = Test{B, false, false, Equal, SkipOne, true};
    tests[22] = Test{W, false, false, Equal, SkipOne, true};
    putTriple(tests, 25, {0, false, false, Equal, SkipTwo, false});
    putTriple(tests, 28, {0, false, false, Equal, SkipTwo, true});
    tests[34] = Test{H, false, false, GreaterOrEqual, SkipOne, true};
    tests[35] = Test{H, false, false, LessOrEqual, SkipOne, true};
    tests[106] = Test{H, false, false, Greater, SkipOne, true};
    tests[107] = Test{H, false, false, Less, SkipOne, true};
    int type = 43;
    for (const Effect effect : {SkipOne, SkipTwo})
        for (const Relation relation : {Less, Greater, Overlap}) {
            putTriple(tests, type, {0, true, false, relation, effect, false});
            type += 3;
        }
    type = 63;
    for (const Effect effect : {SkipOne, SkipTwo})
        for (const Relation relation : {Less, Greater}) {
            putTriple(tests, type, {0, true, true, relation, effect, false});
            type += 3;
        }
    putTriple(tests, 78, {0, false, false, Equal, EndBlock, false});
    putTriple(tests, 81, {0, false, false, Equal, EndBlock, true});
    putTriple(tests, 84, {0, true, true, Less, EndBlock, false});
    putTriple(tests, 87, {0, true, true, Greater, EndBlock, false});
    putTriple(tests, 90, {0, true, false, Less, EndBlock, false});
    putTriple(tests, 93, {0, true, false, Greater, EndBlock, false});
    putTriple(tests, 96, {0, true, false, Overlap, EndBlock, false});
    tests[99] = tests[98];
    return tests;
}();

u32 readUnit(int size, u32 address) {
    switch (size) {
    case 0: return gbaReadByte(address);
    case 1: return gbaReadHalf(address);
    default: return gbaReadWord(address);
    }
}

void writeUnit(int size, u32 address, u32 value) {
    switch (size) {
    case 0: gbaWriteByte(address, value); break;
    case 1: gbaWriteHalf(address, value); break;
    default: gbaWriteWord(address, value); break;
    }
}

constexpr u32 unitMask(int size) {
    return size == 0 ? 0xFF : size == 1 ? 0xFFFF : 0xFFFFFFFF;
}

s32 signExtended(int size, u32 value) {
    return size == 0 ? s32(s8(value)) : size == 1 ? s32(s16(value)) : s32(value);
}

template <class T> bool relate(Relation relation, T left, T right) {
    switch (relation) {
    case Relation::Equal: return left == right;
    case Relation::Less: return left < right;
    case Relation::Greater: return left > right;
    case Relation::LessOrEqual: return left <= right;
    case Relation::GreaterOrEqual: return left >= right;
    case Relation::Overlap: return (left & right) != 0;
    }
    return false;
}

bool holds(const Test& test, u32 address, u32 value) {
    const u32 unit = readUnit(test.size, address);
    const u32 operand = test.maskedValue ? value & unitMask(test.size) : value;
    if (test.isSigned)
        return relate(test.relation, signExtended(test.size, unit), s32(operand));
    return relate(test.relation, unit, operand);
}

bool inWorkRam(u32 pointer) {
    return (pointer >= 0x02000000 && pointer < 0x02040000) || (pointer >= 0x03000000 && pointer < 0x03008000);
}

// Writes to these would pass the I/O write routine; the key and the display status registers are spared.
constexpr u32 kIoCheatLimit = 0x400;
constexpr u32 kSparedStatus = 6;
constexpr u32 kSparedKeys = 0x130;

// Entries that a switched-off entry takes with it.
int passedOver(const CheatEntry& entry) {
    switch (entry.type) {
    case 7:
    case HalfwordSlide: return 2;
    case ByteString: return int(((entry.value - 1) & 0xFFFF) / 3 + 1);
    default: return 1;
    }
}

class Pass {
public:
    Pass(u32 keys, bool buttonDown) : keys_(keys), buttonDown_(buttonDown) {}

    s32 run() {
        for (index_ = 0; index_ < gbaCheatCount; ++index_) {
            CheatEntry& entry = gbaCheatList[index_];
            if (!entry.enabled) {
                index_ += passedOver(entry) - 1;
                continue;
            }
            prepare(entry);
            if (condition_ && index_ < gbaCheatCount)
                apply(gbaCheatList[index_]);
        }
        return extraCycles_;
    }

private:
    const CheatEntry* consume() {
        if (index_ + 1 >= gbaCheatCount)
            return nullptr;
        return &gbaCheatList[++index_];
    }

    void skip(int count) { index_ += count; }

    // What runs whether or not a block's condition failed.
    void prepare(CheatEntry& entry) {
        const u32 a = entry.address, v = entry.value;
        switch (entry.type) {
        case RomPatch:
            if (!(entry.status & kCheatApplied) && gbaReadHalf(a) != v) {
                entry.oldValue = gbaReadHalf(a);
                entry.status |= kCheatApplied;
                gbaCheatRomStore16(a, v);
            }
            break;
        case 12:
        case 13:
        case 14:
            if (const CheatEntry* next = consume(); next && buttonDown_)
                writeUnit(entry.type - 12, v, next->address);
            break;
        case 15:
        case 100:
        case 101:
        case 102:
            if (const CheatEntry* next = consume()) {
                RomPatchSlot& slot = gbaCheatRomPatchSlots[entry.type == 15 ? 0 : entry.type - 99];
                slot.address = (v & 0xFFFFFF) * 2 + 0x08000000;
                slot.saved = gbaReadHalf(slot.address);
                slot.patch = next->rawAddress;
            }
            break;
        case 16:
        case 17:
        case 18:
            if (const CheatEntry* next = consume())
                slide(entry.type - 16, v, *next);
            break;
        case 31: slowdown(entry); break;
        case 77: condition_ = true; break;
        case MasterCode: gbaCheatHookAddress = a; break;
        default: break;
        }
    }

    void slide(int size, u32 address, const CheatEntry& data) {
        const int count = data.value >> 16 & 0xFF;
        const u32 step = (data.value & 0xFFFF) << size;
        const u32 increment = data.value >> 24;
        u32 value = data.rawAddress & unitMask(size);
        for (int written = 0; written < count; ++written) {
            writeUnit(size, address, value);
            value = (value + increment) & unitMask(size);
            address += step;
        }
    }

    void slowdown(CheatEntry& entry) {
        if ((entry.status & kCheatButtonWasDown) && !buttonDown_)
            entry.status ^= kCheatApplied;
        entry.status = buttonDown_ ? entry.status | kCheatButtonWasDown : entry.status & ~kCheatButtonWasDown;
        if (entry.status & kCheatApplied)
            extraCycles_ += (entry.value & 0xFFFF) * kSlowdownCyclesPerUnit;
    }

    // What a block's failed condition switches off.
    void apply(const CheatEntry& entry) {
        const u32 a = entry.address, v = entry.value, r = entry.rawAddress;
        const u32 vB = v & 0xFF, vH = v & 0xFFFF;
        if (entry.type >= 0 && entry.type < s32(kTests.size()) && kTests[entry.type])
            return test(*kTests[entry.type], a, v);

        switch (entry.type) {
        case Write8:
        case Write16:
        case Write32: writeUnit(entry.type, a, v); break;
        case 4:
        case 5:
        case 6:
            if (buttonDown_)
                writeUnit(entry.type - 4, a, v);
            break;
        case 7: keyCondition(a & 0xF0, vH); break;
        case HalfwordSlide: halfwordSlide(a, vH); break;
        case 11: gbaWriteHalf(a, gbaReadHalf(a) & vH); break;
        case 23: fillBytes(a, v); break;
        case 24: fillHalfwords(a, v); break;
        case 32: addToUnit(a, v); break;
        case 33: gbaWriteHalf(a, gbaReadHalf(a) | vH); break;
        case ByteString: byteString(a, v); break;
        case 37:
        case 38:
        case 39: pointerWrite(entry.type - 37, a, v); break;
        case 40: gbaWriteByte(a, gbaReadWord(a) + vB); break;
        case 41: gbaWriteHalf(a, gbaReadWord(a) + vH); break;
        case 42: gbaWriteWord(a, gbaReadWord(a) + v); break;
        case 61: skip(1); break;
        case 62: skip(2); break;
        case 75: ioWriteHalf(a, vB); break;
        case 76: ioWriteWord(a, v); break;
        case 103: oneWordToMany(a, v); break;
        case 104:
        case 105:
            if (const CheatEntry* next = consume())
                addToWord(v, entry.type == 104 ? next->rawAddress : 0 - next->rawAddress);
            break;
        case 108:
        case 109:
        case 110:
        case 111: compareAndSkip(entry.type - 108, gbaReadHalf(a), v, r >> 16 & 0xFF); break;
        case RawWrite16:
        case RawWrite32: rawWrite(entry.type == RawWrite16 ? 1 : 2, a, v); break;
        default: break;
        }
    }

    // `value` holds the byte and, above it, how many follow the first.
    static void fillBytes(u32 address, u32 value) {
        for (u32 left = (value >> 8) + 1; left > 0; --left, ++address)
            gbaWriteByte(address, value & 0xFF);
    }

    static void fillHalfwords(u32 address, u32 value) {
        for (u32 left = (value >> 16) + 1; left > 0; --left, address += 2)
            gbaWriteHalf(address, value & 0xFFFF);
    }

    // An odd address adds to the word around it, an even one to the halfword.
    static void addToUnit(u32 address, u32 value) {
        if (address & 1)
            addToWord(address & 0x0FFFFFFE, value);
        else
            gbaWriteHalf(address, gbaReadHalf(address) + value);
    }

    static void addToWord(u32 address, u32 value) { gbaWriteWord(address, gbaReadWord(address) + value); }

    // Straight into the registers' memory, past the write routine, but never over the keys or the display status.
    static void ioWriteHalf(u32 address, u32 value) {
        if (address < kIoCheatLimit && address != kSparedStatus && address != kSparedKeys)
            gbaIoRegion[address & 0x3FE] = value;
    }

    static void ioWriteWord(u32 address, u32 value) {
        if (address >= kIoCheatLimit)
            return;
        const u32 offset = address & 0x3FC;
        if (offset != kSparedKeys)
            gbaIoRegion[offset] = value & 0xFF;
        if (offset + 2 != kSparedStatus)
            gbaIoRegion[offset + 2] = value >> 16;
    }

    // The four comparisons in order: unequal, equal, greater, less.
    void compareAndSkip(int comparison, u32 unit, u32 value, int lines) {
        const bool taken = comparison == 0   ? unit != value
                           : comparison == 1 ? unit == value
                           : comparison == 2 ? unit > value
                                             : unit < value;
        if (taken)
            skip(lines);
    }

    // Below the cartridge a raw code writes memory; at the cartridge it patches the image.
    static void rawWrite(int size, u32 address, u32 value) {
        if ((address & 0xFF000000) < 0x08000000)
            writeUnit(size, address, value);
        else if (size == 1)
            gbaCheatRomStore16(address, value);
        else
            gbaCheatRomStore32(address, value);
    }

    void test(const Test& test, u32 address, u32 value) {
        if (holds(test, address, value) != test.effectWhen)
            return;
        switch (test.effect) {
        case Effect::SkipOne: skip(1); break;
        case Effect::SkipTwo: skip(2); break;
        case Effect::EndBlock: condition_ = false; break;
        }
    }

    void keyCondition(u32 mode, u32 keys) {
        switch (mode) {
        case 0x20:
            if (!(keys_ & keys))
                skip(1);
            break;
        case 0x10:
            if ((keys_ & keys) == keys)
                skip(1);
            break;
        case 0x00:
            if ((~keys_ & 0x3FF) == keys)
                skip(1);
            break;
        default: break;
        }
    }

    void halfwordSlide(u32 address, u32 value) {
        const CheatEntry* next = consume();
        if (!next)
            return;
        const u32 count = ((next->address - 1) & 0xFFFF) + 1;
        for (u32 written = 0; written < count; ++written) {
            gbaWriteHalf(address, value);
            address += next->value;
            value += next->address >> 16;
        }
    }

    // Six bytes to a line: its address word from the top down, then the two low bytes of its value.
    void byteString(u32 address, u32 value) {
        const u32 count = 2 * (((value - 1) & 0xFFFF) + 1);
        const CheatEntry* line = nullptr;
        for (u32 written = 0; written < count; ++written) {
            const int place = written % 6;
            if (place == 0 && !(line = consume()))
                return;
            const u32 byte = place < 4 ? line->address >> (24 - 8 * place) : line->value >> (8 * (5 - place));
            gbaWriteByte(address + written, byte);
        }
    }

    void pointerWrite(int size, u32 address, u32 value) {
        const u32 pointer = gbaReadWord(address);
        if (!inWorkRam(pointer))
            return;
        switch (size) {
        case 0: gbaWriteByte(pointer + (value >> 8), value); break;
        case 1: gbaWriteHalf(pointer + 2 * (value >> 16), value); break;
        default: gbaWriteWord(pointer, value); break;
        }
    }

    // The first write goes to the value itself; then each consumed line gives two addresses, its first word and its
    // value.
    void oneWordToMany(u32 address, u32 value) {
        const u32 writes = (address & 0xFFFE) + 1;
        gbaWriteWord(value, value);
        const CheatEntry* line = nullptr;
        for (u32 write = 2; write <= writes; ++write) {
            if (write % 2 == 0) {
                if (!(line = consume()))
                    return;
                gbaWriteWord(line->rawAddress, value);
            } else {
                gbaWriteWord(line->value, value);
            }
        }
    }

    u32 keys_;
    bool buttonDown_;
    int index_ = 0;
    bool condition_ = true;
    s32 extraCycles_ = 0;
};

void masterCodeHook();

// The processor's hook is ours only while a master code is armed; another user of it is left alone.
void armMasterCodeHook(bool armed) {
    if (armed && !armInstructionHook)
        armInstructionHook = masterCodeHook;
    else if (!armed && armInstructionHook == masterCodeHook)
        armInstructionHook = nullptr;
}

// Under a master code the list runs each time the game reaches the code's address.
void masterCodeHook() {
    if (!cheatsEnabledFlag || gbaCheatHookAddress == 0)
        return armMasterCodeHook(false);
    if (gbaCheatHookAddress != armNextInsnAddr)
        return;
    const u32 extraKeys = hostPollInput() ? hostReadPad(kDefaultPad) : 0;
    const u32 keys = gbaIoRegion.read<u16>(io::P1) ^ 0x3FF;
    gbaCyclesDone += gbaCheatRun(keys & 0x3FF, extraKeys >> 10);
}

}  // namespace

s32 gbaCheatRun(u32 keys, u32 extraKeys) {
    gbaCheatHookAddress = 0;
    for (RomPatchSlot& slot : gbaCheatRomPatchSlots)
        if (const u32 address = std::exchange(slot.address, 0); address != 0)
            gbaCheatRomStore16(address, slot.saved);

    const s32 extraCycles = Pass(keys, extraKeys & kGameSharkButton).run();

    for (const RomPatchSlot& slot : gbaCheatRomPatchSlots)
        if (slot.address != 0)
            gbaCheatRomStore16(slot.address, slot.patch);
    armMasterCodeHook(gbaCheatHookAddress != 0);
    return extraCycles;
}

s32 gbaCheatFrame(u32 buttons) {
    if (!cheatsEnabledFlag)
        return 0;
    if (gbaCheatHookAddress != 0) {
        armMasterCodeHook(true);  // in case cheats were off for a while
        return 0;
    }
    return gbaCheatRun(buttons & 0x3FF, buttons >> 10);
}
