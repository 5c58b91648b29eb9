#include "flights.h"

#include "display.h"
#include "lettering.h"

// Save memory takes one byte at a time. It starts with a mark that tells our count from a blank chip.
enum { kMark = 'T', kMarkAt = 0, kLowByteAt, kHighByteAt, kMostFlights = 9999 };

static char caption[] = "FLIGHT     ";
enum { kNumberAt = sizeof "FLIGHT" };

static void writeNumber(char* text, u32 number) {
    u32 unit = 1;
    while (unit * 10 <= number)
        unit *= 10;
    for (; unit; unit /= 10)
        *text++ = '0' + number / unit % 10;
}

void countFlight(void) {
    u32 count = SAVE_MEMORY[kMarkAt] == kMark ? SAVE_MEMORY[kLowByteAt] | SAVE_MEMORY[kHighByteAt] << 8 : 0;
    count = count < kMostFlights ? count + 1 : kMostFlights;

    SAVE_MEMORY[kMarkAt] = kMark;
    SAVE_MEMORY[kLowByteAt] = count;
    SAVE_MEMORY[kHighByteAt] = count >> 8;
    writeNumber(caption + kNumberAt, count);
}

void showFlightNumber(void) {
    showText(4, kScreenHeight - 11, caption);
}
