// Times every instruction with TIMA, and sends for each its opcode and its cycles with all flags clear and with all
// set. The prefixed ones come last. Each restart's time includes the RET that waits at its vector.
#include "hardware.h"

#include <string.h>

#define RET_AND_GAP 0xC9, 0, 0, 0, 0, 0, 0, 0
__at(0x0000) const u8 vectors[] = {RET_AND_GAP, RET_AND_GAP, RET_AND_GAP, RET_AND_GAP,
                                   RET_AND_GAP, RET_AND_GAP, RET_AND_GAP, RET_AND_GAP};

enum { kPrefix = 0xCB, kHighScratch = 0x80 };

// STOP, HALT, the prefix and the undefined opcodes.
static const u8 kUntimed[] = {0x10, 0x76, 0xCB, 0xD3, 0xDB, 0xDD, 0xE3, 0xE4, 0xEB, 0xEC, 0xED, 0xF4, 0xFC, 0xFD};

static const u16 kScratch = 0xD080;
static const u16 kStack = 0xD100;

static u8 routine[48];
static u8* end;
static u16 savedSp;
static u8 ticks;

static void emit(u8 byte) {
    *end++ = byte;
}

static void emitWithWord(u8 opcode, u16 word) {
    emit(opcode);
    emit(word);
    emit(word >> 8);
}

static u8 isJump(u8 op) {
    return op == 0xC3 || op == 0xCD || (op & 0xE7) == 0xC2 || (op & 0xE7) == 0xC4;
}

// Every branch leads to the next instruction, and every access to scratch memory.
static void emitTimed(u8 prefixed, u8 op) {
    if (prefixed)
        emit(kPrefix);
    if (!prefixed && isJump(op))
        emitWithWord(op, (u16)end + 3);
    else if (!prefixed && ((op & 0xCF) == 0x01 || op == 0x08 || op == 0xEA || op == 0xFA))
        emitWithWord(op, kScratch);
    else
        emit(op);
    if (!prefixed && (op == 0x18 || (op & 0xE7) == 0x20))
        emit(0);
    else if (!prefixed && ((op & 0xC7) == 0x06 || (op & 0xC7) == 0xC6 || (op & 0xE7) == 0xE0))
        emit(kHighScratch);
}

static u8 ticksOf(u8 prefixed, u8 op, u8 flags, u8 padding) {
    end = routine;
    emitWithWord(0x08, (u16)&savedSp);  // ld (savedSp), sp
    emitWithWord(0x31, kStack - 2);     // ld sp, ...
    emit(0xF1);                         // pop af
    emitWithWord(0x01, kScratch);       // ld bc, ...
    emitWithWord(0x11, kScratch);       // ld de, ...
    u8* const loadHl = end;
    emitWithWord(0x21, kScratch);
    emitWithWord(0xEA, (u16)&DIV);   // ld (DIV), a
    emitWithWord(0xEA, (u16)&TIMA);  // ld (TIMA), a
    emitTimed(prefixed, op);

    ((u16*)kStack)[-1] = flags;
    ((u16*)kStack)[0] = (u16)end;
    if (!prefixed && op == 0xE9)
        *(u16*)(loadHl + 1) = (u16)end;

    while (padding--)
        emit(0x00);
    emitWithWord(0xFA, (u16)&TIMA);   // ld a, (TIMA)
    emitWithWord(0xEA, (u16)&ticks);  // ld (ticks), a
    emitWithWord(0x31, (u16)&savedSp);
    emit(0xE1);  // pop hl
    emit(0xF9);  // ld sp, hl
    emit(0xC9);  // ret
    ((void (*)(void))routine)();
    return ticks;
}

// TIMA ticks every four cycles; four runs, each a cycle longer, add up to the exact count.
static u8 cyclesOf(u8 prefixed, u8 op, u8 flags) {
    u8 sum = 0;
    for (u8 padding = 0; padding < 4; ++padding)
        sum += ticksOf(prefixed, op, flags, padding);
    return sum;
}

void main(void) {
    TAC = 5;
    const u8 overhead = cyclesOf(0, 0x00, 0) - 1;
    for (u16 index = 0; index < 512; ++index) {
        const u8 prefixed = index >> 8, op = index;
        if (!prefixed && memchr(kUntimed, op, sizeof kUntimed))
            continue;
        serialExchange(op);
        serialExchange(cyclesOf(prefixed, op, 0x00) - overhead);
        serialExchange(cyclesOf(prefixed, op, 0xF0) - overhead);
    }
}
