// Runs the workload again and again. Work RAM starts with the number of rounds done, and then their results.

#include "hardware.h"

#if defined(IN_IWRAM)
#define WORKLOAD_CODE __attribute__((section(".iwram")))
#elif defined(MIXED)
#define WORKLOAD_OTHER_CODE IWRAM_CODE
#endif
#include "workload.h"

// Read at run time, so that the compiler cannot work the results out by itself.
volatile u32 seed = 2463534242;

int main(void) {
    volatile u32* const report = (volatile u32*)0x02000000;
    WAITCNT = 0x4317;  // as most games have it: a fast ROM, with prefetch
    for (;;) {
        runWorkload(seed, report + 1);
        ++report[0];
    }
}
