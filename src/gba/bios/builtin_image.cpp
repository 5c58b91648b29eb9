#include "gba/bios/builtin_image.h"

#include "gba/bios/arm_assembler.h"
#include "gba/bios/math_calls.h"
#include "gba/io_registers.h"
#include "processor/bus.h"
#include "processor/registers.h"

namespace {

using namespace arm_assembler;

constexpr size_t kImageBytes = 0x2B4;

// Nearly every save state is taken inside the interrupt wait, so the code from there on has to keep its addresses.
constexpr u32 kWaitsAddress = 0x1F0;

constexpr u32 kIo = region::start(region::Io);
constexpr u32 kCartridge = region::start(region::Rom);

// The top of internal RAM repeats just below the I/O registers, so one base register reaches both.
constexpr s32 kProgramIrqHandler = -4;  // 0x03007FFC
constexpr s32 kIrqCheckFlags = -8;      // 0x03007FF8: the program's handler sets them, the waits clear them
constexpr s32 kHaltByte = io::HALTCNT + 1;

// A development cartridge says in its header that it carries a debug handler, and at which of two addresses.
constexpr s32 kHeaderDebugKey = 0x9C;
constexpr u32 kDebugKey = 0xA5;
constexpr s32 kHeaderDeviceType = 0xB4;
constexpr u32 kDeviceIsLarge = 0x80;

class BuiltInBios : public Assembler<kImageBytes> {
public:
    constexpr BuiltInBios() {
        for (int pass = 0; pass < 2; ++pass) {
            rewind();
            vectors();
            swiHandler();
            callTable();
            divide();
            squareRoot();
            arcTangent();
            origin(kWaitsAddress);
            interruptWait();
            checkInterruptFlags();
            irqHandler();
            undefinedHandler();
        }
    }

private:
    // The zeros between them do nothing, so an exception that the machine never raises runs on into the next vector.
    constexpr void vectors() {
        b(reset_);
        b(undefined_);
        b(swi_);
        origin(0x18);
        b(irq_);
        origin(0x20);
        place(reset_);
        mov(r0, kCartridge);
        mov(pc, r0);
    }

    // A call runs in System mode, on the caller's stack and with its interrupts, so that a wait can be woken.
    constexpr void swiHandler() {
        place(swi_);
        push({r11, r12, lr});
        ldrb(r12, lr, -2);  // the call number, in either instruction set
        adr(r11, calls_);
        ldr(r12, r11, lsl(r12, 2));
        mrs(r11, spsr);
        push({r11});
        and_(r11, r11, arm::IrqDisabledBit);
        orr(r11, r11, arm::SystemMode);
        msr(cpsr, r11);
        push({r2, lr});
        adr(lr, callDone_);
        bx(r12);

        place(callDone_);
        pop({r2, lr});
        mov(r12, arm::IrqDisabledBit | arm::FiqDisabledBit | arm::SupervisorMode);
        msr(cpsr, r12);
        pop({r11});
        msr(spsr, r11);
        pop({r11, r12, lr});
        movs(pc, lr);
    }

    constexpr void callTable() {
        place(calls_);
        for (const Label call : {nothing_, nothing_, nothing_, nothing_, wait_, vblankWait_, divide_, divideSwapped_,
                                 squareRoot_, arcTangent_})
            word(call.address);

        origin(kBiosReturnAddress);
        place(nothing_);
        bx(lr);
    }

    // Unsigned long division of r0 by r1, which r2 must equal. The quotient is shifted into r3; r0 keeps the remainder.
    constexpr void longDivision() {
        const Label align = here();
        cmp(r2, lsr(r0, 1));
        when(ls).mov(r2, lsl(r2, 1));
        when(cc).b(align);

        const Label nextBit = here();
        cmp(r0, r2);
        adc(r3, r3, r3);
        when(cs).sub(r0, r0, r2);
        teq(r2, r1);
        when(ne).mov(r2, lsr(r2, 1));
        when(ne).b(nextBit);
    }

    // r0 / r1 gives the quotient in r0, the remainder in r1 and the quotient's magnitude in r3.
    constexpr void divide() {
        place(divideSwapped_);
        mov(r3, r0);
        mov(r0, r1);
        mov(r1, r3);

        place(divide_);
        ands(r3, r1, 0x80000000);  // falls out of the top with the quotient's first bit
        when(mi).rsb(r1, r1, 0);
        eors(r12, r3, asr(r0, 32));  // bit 31 is the quotient's sign, bit 30 the remainder's
        when(cs).rsb(r0, r0, 0);
        movs(r2, r1);
        when(eq).b(byZero_);
        longDivision();

        const Label applySigns = here();
        mov(r1, r0);
        mov(r0, r3);
        movs(r12, lsl(r12, 1));
        when(cs).rsb(r0, r0, 0);
        when(mi).rsb(r1, r1, 0);
        bx(lr);

        // Zero would never line up with the dividend. It goes into it once, and leaves all of it over.
        place(byZero_);
        mov(r3, 1);
        b(applySigns);
    }

    // Newton's method, from a power of two that is too large, for as long as the estimate in r4 shrinks.
    constexpr void squareRoot() {
        place(squareRoot_);
        push({r4});
        mov(r12, r0);
        mov(r1, 1);
        const Label guess = here();
        cmp(r0, r1);
        when(hi).mov(r0, lsr(r0, 1));
        when(hi).mov(r1, lsl(r1, 1));
        when(hi).b(guess);

        const Label refine = here();
        mov(r4, r1);
        mov(r0, r12);
        mov(r2, r1);
        mov(r3, 0);
        longDivision();
        add(r1, r1, r3);
        mov(r1, lsr(r1, 1));
        cmp(r1, r4);
        when(cc).b(refine);

        mov(r0, r4);
        pop({r4});
        bx(lr);
    }

    constexpr void arcTangent() {
        place(arcTangent_);
        mul(r1, r0, r0);
        mov(r1, asr(r1, kFixedPointBits));
        rsb(r1, r1, 0);
        mov(r3, 0);
        adr(r12, series_);

        const Label nextTerm = here();
        ldmia(r12, {r2});
        mul(r3, r1, r3);
        add(r3, r2, asr(r3, kFixedPointBits));
        adr(r2, seriesEnd_);
        cmp(r12, r2);
        when(ne).b(nextTerm);

        mul(r0, r3, r0);
        mov(r0, asr(r0, 16));
        bx(lr);

        place(series_);
        for (const s32 coefficient : kArcTanSeries)
            word(coefficient);
        place(seriesEnd_);
    }

    // Sleeps until one of the interrupts in r1 has come. With r0 set, those that came before the call do not count.
    constexpr void interruptWait() {
        place(vblankWait_);
        mov(r0, 1);
        mov(r1, 1);

        place(wait_);
        push({r4, lr});
        mov(r3, 0);
        mov(r4, 1);
        cmp(r0, 0);
        when(ne).bl(check_);

        const Label sleep = here();
        strb(r3, r12, kHaltByte);  // misses, harmlessly, until a check has pointed r12 at the I/O registers
        bl(check_);
        when(eq).b(sleep);
        pop({r4, lr});
        bx(lr);
    }

    // Takes the wanted flags, with interrupts held off so that none is lost. Z is set when there were none.
    constexpr void checkInterruptFlags() {
        place(check_);
        mov(r12, kIo);
        strb(r3, r12, io::IME);
        ldrh(r2, r12, kIrqCheckFlags);
        ands(r0, r1, r2);
        when(ne).eor(r2, r2, r0);
        when(ne).strh(r2, r12, kIrqCheckFlags);
        strb(r4, r12, io::IME);
        bx(lr);
    }

    // Saves what a C function may spoil, so that the program's handler can be one.
    constexpr void irqHandler() {
        place(irq_);
        push({r0, r1, r2, r3, r12, lr});
        mov(r0, kIo);
        adr(lr, irqDone_);
        ldr(pc, r0, kProgramIrqHandler);

        place(irqDone_);
        pop({r0, r1, r2, r3, r12, lr});
        subs(pc, lr, 4);
    }

    // Offers the instruction to the cartridge's debug handler, then tries it again.
    constexpr void undefinedHandler() {
        place(undefined_);
        ldr(sp, emptyStack_);
        push({r12, lr});
        mrs(r12, spsr);
        mrs(lr, cpsr);
        push({r12, lr});
        mov(r12, kCartridge);
        ldrb(lr, r12, kHeaderDebugKey);
        cmp(lr, kDebugKey);
        when(ne).b(debugDone_);
        ldrb(lr, r12, kHeaderDeviceType);
        tst(lr, kDeviceIsLarge);
        adr(lr, debugDone_);
        when(ne).ldr(pc, largeDebugger_);
        ldr(pc, smallDebugger_);

        place(debugDone_);
        ldr(sp, filledStack_);
        pop({r12, lr});
        msr(spsr, r12);
        pop({r12, lr});
        subs(pc, lr, 4);

        literal(emptyStack_, 0x03007FF0);
        literal(largeDebugger_, 0x09FE2000);
        literal(smallDebugger_, 0x09FFC000);
        literal(filledStack_, 0x03007FE0);
    }

    Label reset_, swi_, callDone_, calls_, nothing_;
    Label divideSwapped_, divide_, byZero_, squareRoot_, arcTangent_, series_, seriesEnd_;
    Label vblankWait_, wait_, check_, irq_, irqDone_;
    Label undefined_, debugDone_, emptyStack_, filledStack_, largeDebugger_, smallDebugger_;
};

constexpr auto kImage = BuiltInBios().image();

// The bus shows this word to a program that reads the BIOS after an interrupt.
static_assert(std::bit_cast<std::array<u32, kImageBytes / 4>>(kImage)[0x2C / 4] == kBiosLatchAfterIrq);

}  // namespace

ByteView gbaBuiltInBios() {
    return kImage;
}
