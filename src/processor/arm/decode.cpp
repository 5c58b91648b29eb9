// Which handler serves which ARM opcodes. Each function here sees a sample opcode that has only the index bits.

#include "processor/arm/arithmetic.h"
#include "processor/arm/control.h"
#include "processor/arm/memory.h"
#include "processor/opcode_tables.h"

namespace arm {
namespace {

// The same bits mean much the same in every group.
template <u32 Sample> struct Form {
    static constexpr bool kImmediate = bit(Sample, 25);
    static constexpr bool kBefore = bit(Sample, 24);
    static constexpr bool kUp = bit(Sample, 23);
    static constexpr bool kWriteBack = bit(Sample, 21);
    // Bit 21 is W to a transfer but the accumulate bit to a multiply, so a decoder must use the
    // name that fits its own group; bit 20 is shared in the same way.
    static constexpr bool kAccumulate = bit(Sample, 21);
    static constexpr bool kLoad = bit(Sample, 20);
    static constexpr bool kSetFlags = bit(Sample, 20);
    static constexpr Shift kShift = Shift(bits(Sample, 5, 2));
    static constexpr Indexing kIndexing{kBefore, kUp, kWriteBack || !kBefore};
    using ByteOrWord = std::conditional_t<bit(Sample, 22), u8, u32>;
};

template <u32 Sample> constexpr Handler decodeDataProcessing() {
    using F = Form<Sample>;
    // Bit 21, `kWriteBack` elsewhere, is here the lowest bit of the operation number.
    constexpr AluOp kOp = AluOp(bits(Sample, 21, 4));
    if constexpr (F::kImmediate)
        return dataProcessing<kOp, F::kSetFlags, Operand::Immediate, Shift::Ror>;
    else if constexpr (bit(Sample, 4))
        return dataProcessing<kOp, F::kSetFlags, Operand::ShiftedByRegister, F::kShift>;
    else
        return dataProcessing<kOp, F::kSetFlags, Operand::ShiftedByImmediate, F::kShift>;
}

// A test without S would do nothing, so these encodings were given to other instructions.
constexpr Handler decodeInPlaceOfTest(u32 sample) {
    // An immediate form is matched on bits 27 to 20 alone, as its bits 7 to 4 belong to the
    // constant. A register form must match those four as well.
    switch (bit(sample, 25) ? sample & 0x0FF00000 : sample) {
    // The index leaves out bits 19 to 8 and 3 to 0, so `onlyWhen` tests them at run time:
    // 0xE10F0000 masked with 0xF0FFF gives 0xF0000 and passes.
    case 0x01000000: return onlyWhen<0xF0FFF, 0xF0000, readStatus<CPSR>>;
    case 0x01400000: return onlyWhen<0xF0FFF, 0xF0000, readStatus<SPSR>>;
    case 0x01200000: return onlyWhen<0xFFF0, 0xF000, writeCpsr<false>>;
    case 0x01600000: return onlyWhen<0xFFF0, 0xF000, writeSpsr<false>>;
    case 0x03200000: return onlyWhen<0xF000, 0xF000, writeCpsr<true>>;
    case 0x03600000: return onlyWhen<0xF000, 0xF000, writeSpsr<true>>;
    case 0x01200010: return onlyWhen<0xFFF00, 0xFFF00, exchange>;
    case 0x01200070: return armBreakpoint;
    default: return armUndefinedSlot;
    }
}

template <u32 Sample> constexpr Handler decodeMultiplyOrSwap() {
    using F = Form<Sample>;
    // Bit 24 clear means a multiply, long if bit 23 is set. A sample such as 0x00400090 fits none
    // of the three tests and ends as undefined.
    if constexpr ((Sample & 0x01C00000) == 0)
        return multiply<F::kAccumulate, F::kSetFlags>;
    else if constexpr ((Sample & 0x01800000) == 0x00800000)
        return multiplyLong<bit(Sample, 22), F::kAccumulate, F::kSetFlags>;
    else if constexpr ((Sample & 0x01B00000) == 0x01000000)
        return swap<typename F::ByteOrWord>;
    else
        return armUndefinedSlot;
}

template <u32 Sample, class T, Offset OffsetOf> constexpr Handler decodeTransfer() {
    using F = Form<Sample>;
    // Only a load can extend a sign, so a signed `T` with the load bit clear has no handler.
    if constexpr (F::kLoad)
        return load<T, F::kIndexing, OffsetOf>;
    else if constexpr (std::is_unsigned_v<T>)
        return store<T, F::kIndexing, OffsetOf>;
    else
        return armUndefinedSlot;
}

// Post-indexing always writes the base back, and the processor pays no heed to W there.
template <u32 Sample> constexpr Handler decodeHalfwordTransfer() {
    // Bit 22 chooses the kind of offset here, not byte or word, so `ByteOrWord` must not be used.
    constexpr Offset kOffset = bit(Sample, 22) ? halfwordImmediateOffset : registerOffset;
    // Bits 6 and 5 are 01 for u16, 10 for s8 and 11 for s16. The pair 00 does not arrive, because
    // `decode` has already sent it to the multiplies and swaps.
    if constexpr (bit(Sample, 6))
        return decodeTransfer<Sample, std::conditional_t<bit(Sample, 5), s16, s8>, kOffset>();
    else
        return decodeTransfer<Sample, u16, kOffset>();
}

template <u32 Sample> constexpr Handler decodeWordTransfer() {
    using F = Form<Sample>;
    // Bit 25 has the opposite sense to `kImmediate`: clear means a constant offset, set means a
    // shifted register.
    if constexpr (!bit(Sample, 25))
        return decodeTransfer<Sample, typename F::ByteOrWord, wordImmediateOffset>();
    else if constexpr (!bit(Sample, 4))
        return decodeTransfer<Sample, typename F::ByteOrWord, shiftedOffset<F::kShift>>();
    else  // debuggers use the last of the undefined encodings as their breakpoint
        return Sample == 0x07F000F0 ? armBreakpoint : armUndefinedSlot;
}

template <u32 Sample> constexpr Handler decodeBlockTransfer() {
    using F = Form<Sample>;
    // W is passed on as it stands, without the forced write-back of `kIndexing`; bit 22 asks for
    // the user bank.
    constexpr BlockMode kMode{F::kBefore, F::kUp, F::kWriteBack, bit(Sample, 22)};
    if constexpr (F::kLoad)
        return loadBlock<kMode>;
    else
        return storeBlock<kMode>;
}

template <u32 Sample> constexpr Handler decode() {
    constexpr auto is = [](u32 mask, u32 pattern) { return (Sample & mask) == pattern; };
    // The order matters, for the earlier patterns are special cases of later ones: 0x00000090
    // would also pass as data processing.
    if constexpr (is(0x0E0000F0, 0x00000090))
        return decodeMultiplyOrSwap<Sample>();
    else if constexpr (is(0x0E000090, 0x00000090))
        return decodeHalfwordTransfer<Sample>();
    else if constexpr (is(0x0D900000, 0x01000000))
        return decodeInPlaceOfTest(Sample);
    else if constexpr (is(0x0C000000, 0x00000000))
        return decodeDataProcessing<Sample>();
    else if constexpr (is(0x0C000000, 0x04000000))
        return decodeWordTransfer<Sample>();
    else if constexpr (is(0x0E000000, 0x08000000))
        return decodeBlockTransfer<Sample>();
    else if constexpr (is(0x0E000000, 0x0A000000))
        return branch<bit(Sample, 24)>;
    else if constexpr (is(0x0F000000, 0x0F000000))
        return softwareInterrupt;
    else  // there is no coprocessor
        return armUndefinedSlot;
}

// Where bits 7 to 4 belong to a constant or a list, one sample does for all sixteen, and the compiler has less to do.
constexpr u32 sampleFor(u32 index) {
    // Index 0x121 gives row 0x01200000 in group 0, which keeps its low four bits and becomes
    // 0x01200010. Indexes 0xA00 to 0xA0F all become 0x0A000000.
    const u32 row = index >> 4 << 20;
    const u32 group = bits(row, 25, 3);
    return group == 0 || group == 3 ? row | bits(index, 0, 4) << 4 : row;
}

struct Decoder {
    template <u32 Index> static constexpr Handler handler = decode<sampleFor(Index)>();
};

}  // namespace
}  // namespace arm

// `sampleFor` undoes `armTableIndex`, so the two must change together.
constinit const std::array<Handler, 4096> armOpcodeTable = makeTable<4096, arm::Decoder>();
