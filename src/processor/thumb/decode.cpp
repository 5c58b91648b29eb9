// Which handler serves which THUMB opcodes. Each function here sees a sample opcode that has only the index bits.

#include "processor/opcode_tables.h"
#include "processor/thumb/arithmetic.h"
#include "processor/thumb/control.h"
#include "processor/thumb/memory.h"

namespace thumb {
namespace {

using enum AluOp;

// In the order of opcode bits 12 and 11, so 0x2000 is MOV and 0x3800 is SUB.
constexpr AluOp kByteOperations[] = {Mov, Cmp, Add, Sub};

// From 0x4000, by bits 9 to 6.
constexpr Handler kTwoRegisterOperations[] = {
    andOrDebugPrint,           twoRegisters<Eor>,
    shiftRegister<Shift::Lsl>, shiftRegister<Shift::Lsr>,
    shiftRegister<Shift::Asr>, twoRegisters<Adc>,
    twoRegisters<Sbc>,         shiftRegister<Shift::Ror>,
    twoRegisters<Tst>,         negate,
    twoRegisters<Cmp>,         twoRegisters<Cmn>,
    twoRegisters<Orr>,         multiply,
    twoRegisters<Bic>,         twoRegisters<Mvn>,
};

// From 0x4400, by bits 9 and 8, then by which of the two registers are high.
constexpr Handler kHighRegisterOperations[4][4] = {
    {armUndefinedSlot, highRegisters<Add, false>, highRegisters<Add, true>, highRegisters<Add, true>},
    {armUndefinedSlot, highRegisters<Cmp, false>, highRegisters<Cmp, true>, highRegisters<Cmp, true>},
    {armUndefinedSlot, highRegisters<Mov, false>, highRegisters<Mov, true>, highRegisters<Mov, true>},
    {exchange, exchange, armUndefinedSlot, armUndefinedSlot},
};

// From 0x5000, by bits 11 to 9. This LDRH alone waits as long as a word would.
constexpr Handler kRegisterIndexedTransfers[] = {
    store<u32, registerIndexed>, store<u16, registerIndexed>, store<u8, registerIndexed>,
    load<s8, registerIndexed>,   load<u32, registerIndexed>,  load<u16, registerIndexed, u32>,
    load<u8, registerIndexed>,   load<s16, registerIndexed>,
};

// From 0x6000, one for every 0x800 opcodes.
constexpr Handler kImmediateIndexedForms[] = {
    store<u32, immediateIndexed<u32>>,
    load<u32, immediateIndexed<u32>>,
    store<u8, immediateIndexed<u8>>,
    load<u8, immediateIndexed<u8>>,
    store<u16, immediateIndexed<u16>>,
    load<u16, immediateIndexed<u16>>,
    store<u32, wordsFrom<arm::SP>, 8>,
    loadRelative<arm::SP>,
    loadAddress<arm::PC>,
    loadAddress<arm::SP>,
};

constexpr Handler decodeStackOperation(u32 sample) {
    switch (sample >> 8) {
    // Bit 7 is the sign of the offset: 0xB080 moves SP down, 0xB000 up.
    case 0xB0: return bit(sample, 7) ? adjustStack<true> : adjustStack<false>;
    case 0xB4: return push<false>;
    case 0xB5: return push<true>;
    case 0xBC: return pop;
    case 0xBD: return popAndReturn;
    case 0xBE: return thumbBreakpoint;
    default: return armUndefinedSlot;
    }
}

// From 0xDE00, where the two conditions that a branch has no use for would be.
constexpr Handler decodeUnconditionalFlow(u32 sample) {
    switch (sample & 0xF800) {
    // Samples below 0xDE00 have gone to branchIf, so only 0xDE and 0xDF arrive here as high bytes,
    // and bit 8 tells them apart.
    case 0xD800: return bit(sample, 8) ? softwareInterrupt : armUndefinedSlot;
    case 0xE000: return branch;
    case 0xF000: return prepareCall;
    case 0xF800: return call;
    default: return armUndefinedSlot;
    }
}

// Each test gives only an upper limit and relies on those before it, so the limits must stay in
// ascending order. The branches not taken are never instantiated, so a handler template is made
// only with arguments from its own range; shiftImmediate, for one, never gets shift kind 3.
template <u32 Sample> constexpr Handler decode() {
    if constexpr (Sample < 0x1800)
        return shiftImmediate<Shift(bits(Sample, 11, 2)), bits(Sample, 6, 5)>;
    else if constexpr (Sample < 0x2000)
        return threeOperands<(bit(Sample, 9) ? Sub : Add), bit(Sample, 10), bits(Sample, 6, 3)>;
    else if constexpr (Sample < 0x4000)
        return withByte<kByteOperations[bits(Sample, 11, 2)], bits(Sample, 8, 3)>;
    else if constexpr (Sample < 0x4400)
        return kTwoRegisterOperations[bits(Sample, 6, 4)];
    else if constexpr (Sample < 0x4800)
        return kHighRegisterOperations[bits(Sample, 8, 2)][bits(Sample, 6, 2)];
    else if constexpr (Sample < 0x5000)
        return loadRelative<arm::PC>;
    else if constexpr (Sample < 0x6000)
        return kRegisterIndexedTransfers[bits(Sample, 9, 3)];
    else if constexpr (Sample < 0xB000)
        return kImmediateIndexedForms[(Sample - 0x6000) / 0x800];
    else if constexpr (Sample < 0xC000)
        return decodeStackOperation(Sample);
    else if constexpr (Sample < 0xD000)
        return bit(Sample, 11) ? loadBlock : storeBlock;
    else if constexpr (Sample < 0xDE00)
        return branchIf<Condition(bits(Sample, 8, 4))>;
    else
        return decodeUnconditionalFlow(Sample);
}

// Turns a table index back into an opcode whose low six bits are zero. The choice of handler
// therefore cannot depend on those bits; a handler that needs them reads them from the real
// opcode, as andOrDebugPrint does when it compares the whole of it.
struct Decoder {
    template <u32 Index> static constexpr Handler handler = decode<Index << 6>();
};

}  // namespace
}  // namespace thumb

// One entry for each value of opcode bits 15 to 6, so each serves 64 opcodes. It is filled at
// compile time, so it can be used before any dynamic initialisation has run.
constinit const std::array<Handler, 1024> thumbOpcodeTable = makeTable<1024, thumb::Decoder>();
