// Sends the results of sums.h on the serial port, low byte first.
#include "sums.h"

#include "hardware.h"

static void report(u32 result) {
    for (u8 i = 0; i < 4; ++i, result >>= 8)
        serialExchange(result);
}

void main(void) {
    doSums();
}
