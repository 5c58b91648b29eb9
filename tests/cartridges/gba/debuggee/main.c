// Mixes a checksum in an ARM and a THUMB function by turns, and times itself. Any instruction that a debugger makes it
// skip or repeat, and any cycle that gets lost, shows in `result`.
#include "hardware.h"

enum Phase { STARTING, MIXING = 5, DONE };

struct Result {
    u32 checksum;
    u32 cycles;
    enum Phase phase;
    const struct Result* self;
    u8 trail[8];
};

volatile u32 rounds = 8;
volatile u32 idleLoops;
EWRAM_DATA volatile struct Result result;

IWRAM_CODE u32 mixArm(u32 checksum, u32 round) {
    return (checksum << 5 | checksum >> 27) ^ (round * 0x9E3779B9);
}

__attribute__((noipa)) static u32 mixThumb(u32 checksum, u32 round) {
    const u32 mixed = checksum * 33 + round;
    result.trail[round % 8] = mixed;
    return mixed;
}

__attribute__((noipa, noreturn)) void finish(void) {
    for (;;)
        ++idleLoops;
}

int main(void) {
    u32 checksum = 1;
    result.phase = MIXING;
    TMCNT(0) = 0x80;
    for (u32 round = 0; round < rounds; ++round)
        checksum = mixThumb(mixArm(checksum, round), round);
    result.cycles = TMD(0);
    result.checksum = checksum;
    result.phase = DONE;
    finish();
}
