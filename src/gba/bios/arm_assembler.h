// Just enough of an ARM assembler to write the built-in BIOS as instructions and have the compiler encode them. A
// program derives from `Assembler` and calls one member for each instruction; what cannot be encoded does not compile.
#pragma once

#include "common/types.h"

#include <array>
#include <bit>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace arm_assembler {

enum Register : u32 { r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, sp, lr, pc };
enum Condition : u32 { eq, ne, cs, cc, mi, pl, vs, vc, hi, ls, ge, lt, gt, le, al };
enum StatusRegister : u32 { cpsr, spsr };

using Registers = std::initializer_list<Register>;

constexpr void require(bool encodable) {
    if (!encodable)
        throw std::logic_error("not an ARM instruction");
}

struct Shifted {
    u32 bits;
};

constexpr Shifted shifted(Register source, u32 kind, u32 amount) {
    return {amount % 32 << 7 | kind << 5 | source};  // a right shift by 32 is written as one by 0
}
constexpr Shifted lsl(Register source, u32 amount) {
    return shifted(source, 0, amount);
}
constexpr Shifted lsr(Register source, u32 amount) {
    return shifted(source, 1, amount);
}
constexpr Shifted asr(Register source, u32 amount) {
    return shifted(source, 2, amount);
}

// The second operand of a data-processing instruction.
struct Operand {
    constexpr Operand(Register source) : bits(source) {}
    constexpr Operand(Shifted source) : bits(source.bits) {}

    // A constant is a byte, rotated right by an even amount.
    constexpr Operand(u32 constant) {
        int rotation = 0;
        while (std::rotl(constant, 2 * rotation) > 0xFF)
            require(++rotation < 16);
        bits = 1 << 25 | rotation << 8 | std::rotl(constant, 2 * rotation);
    }

    u32 bits = 0;
};

// A program is assembled twice, so that the second pass knows the labels that lie ahead.
struct Label {
    u32 address = 0;
};

template <size_t Size> class Assembler {
public:
    constexpr const std::array<u8, Size>& image() const { return image_; }

protected:
    constexpr Label here() const { return {position_}; }
    constexpr void place(Label& label) { label = here(); }
    constexpr void rewind() { position_ = 0; }

    // Skips ahead, over zeros, to an address that something else relies on.
    constexpr void origin(u32 address) {
        require(address >= position_);
        position_ = address;
    }

    constexpr void word(u32 value) {
        for (int byte = 0; byte < 4; ++byte)
            image_[position_++] = static_cast<u8>(value >> 8 * byte);
    }

    constexpr void literal(Label& label, u32 value) {
        place(label);
        word(value);
    }

    // Makes the next instruction conditional: when(mi).rsb(r1, r1, 0).
    constexpr Assembler& when(Condition condition) {
        condition_ = condition;
        return *this;
    }

public:
    constexpr void and_(Register to, Register a, Operand b) { alu(And, to, a, b); }
    constexpr void ands(Register to, Register a, Operand b) { alu(And | S, to, a, b); }
    constexpr void eor(Register to, Register a, Operand b) { alu(Eor, to, a, b); }
    constexpr void eors(Register to, Register a, Operand b) { alu(Eor | S, to, a, b); }
    constexpr void sub(Register to, Register a, Operand b) { alu(Sub, to, a, b); }
    constexpr void subs(Register to, Register a, Operand b) { alu(Sub | S, to, a, b); }
    constexpr void rsb(Register to, Register a, Operand b) { alu(Rsb, to, a, b); }
    constexpr void add(Register to, Register a, Operand b) { alu(Add, to, a, b); }
    constexpr void adc(Register to, Register a, Operand b) { alu(Adc, to, a, b); }
    constexpr void orr(Register to, Register a, Operand b) { alu(Orr, to, a, b); }
    constexpr void tst(Register a, Operand b) { alu(Tst | S, r0, a, b); }
    constexpr void teq(Register a, Operand b) { alu(Teq | S, r0, a, b); }
    constexpr void cmp(Register a, Operand b) { alu(Cmp | S, r0, a, b); }
    constexpr void mov(Register to, Operand b) { alu(Mov, to, r0, b); }
    constexpr void movs(Register to, Operand b) { alu(Mov | S, to, r0, b); }
    constexpr void mul(Register to, Register a, Register b) { emit(0x00000090 | to << 16 | b << 8 | a); }

    constexpr void adr(Register to, Label label) {
        const s32 offset = distanceTo(label);
        alu(offset < 0 ? Sub : Add, to, pc, magnitude(offset));
    }

    constexpr void mrs(Register to, StatusRegister from) { emit(0x010F0000 | from << 22 | to << 12); }
    constexpr void msr(StatusRegister to, Register from) { emit(0x0129F000 | to << 22 | from); }  // flags and control

    constexpr void b(Label target) { emit(0x0A000000 | (distanceTo(target) / 4 & 0xFFFFFF)); }
    constexpr void bl(Label target) { emit(0x0B000000 | (distanceTo(target) / 4 & 0xFFFFFF)); }
    constexpr void bx(Register target) { emit(0x012FFF10 | target); }

    constexpr void ldr(Register to, Register base, s32 offset) { transfer(0x05100000, to, base, offset); }
    constexpr void ldrb(Register to, Register base, s32 offset) { transfer(0x05500000, to, base, offset); }
    constexpr void strb(Register from, Register base, s32 offset) { transfer(0x05400000, from, base, offset); }
    constexpr void ldrh(Register to, Register base, s32 offset) { halfTransfer(0x015000B0, to, base, offset); }
    constexpr void strh(Register from, Register base, s32 offset) { halfTransfer(0x014000B0, from, base, offset); }
    constexpr void ldr(Register to, Label literal) { ldr(to, pc, distanceTo(literal)); }
    constexpr void ldr(Register to, Register base, Shifted index) {
        emit(0x07900000 | base << 16 | to << 12 | index.bits);
    }

    // All three move their base register on.
    constexpr void ldmia(Register base, Registers list) { emit(0x08B00000 | base << 16 | maskOf(list)); }
    constexpr void push(Registers list) { emit(0x09200000 | sp << 16 | maskOf(list)); }
    constexpr void pop(Registers list) { ldmia(sp, list); }

private:
    // Opcode bits 24 to 20: the operation, then whether it sets the flags.
    enum : u32 {
        S = 1,
        And = 0x0 << 1,
        Eor = 0x1 << 1,
        Sub = 0x2 << 1,
        Rsb = 0x3 << 1,
        Add = 0x4 << 1,
        Adc = 0x5 << 1,
        Tst = 0x8 << 1,
        Teq = 0x9 << 1,
        Cmp = 0xA << 1,
        Orr = 0xC << 1,
        Mov = 0xD << 1,
    };

    static constexpr u32 magnitude(s32 offset) { return offset < 0 ? -offset : offset; }
    static constexpr u32 upBit(s32 offset) { return offset < 0 ? 0 : 1 << 23; }

    static constexpr u32 maskOf(Registers list) {
        u32 mask = 0;
        for (const Register member : list)
            mask |= 1 << member;
        return mask;
    }

    // From R15, which is two instructions ahead.
    constexpr s32 distanceTo(Label label) const { return static_cast<s32>(label.address - (position_ + 8)); }

    constexpr void emit(u32 bits) { word(std::exchange(condition_, al) << 28 | bits); }

    constexpr void alu(u32 operation, Register to, Register a, Operand b) {
        emit(operation << 20 | a << 16 | to << 12 | b.bits);
    }

    constexpr void transfer(u32 form, Register data, Register base, s32 offset) {
        require(magnitude(offset) <= 0xFFF);
        emit(form | upBit(offset) | base << 16 | data << 12 | magnitude(offset));
    }

    // The offset's two nibbles lie on either side of the bits that mark the form.
    constexpr void halfTransfer(u32 form, Register data, Register base, s32 offset) {
        const u32 size = magnitude(offset);
        require(size <= 0xFF);
        emit(form | upBit(offset) | base << 16 | data << 12 | (size & 0xF0) << 4 | (size & 0xF));
    }

    std::array<u8, Size> image_{};
    u32 position_ = 0;
    Condition condition_ = al;
};

}  // namespace arm_assembler
