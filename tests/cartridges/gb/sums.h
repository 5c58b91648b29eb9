// Computations whose results depend on nothing but the language, so that any processor must agree on them. Whoever
// includes this supplies `report`.
#pragma once

#include <stdint.h>

// One generator feeds the sort and the arithmetic, and 66 results go to `report`: a Fibonacci
// number, a checksum of sorted numbers, then four results from each of 16 rounds. Later results
// depend on how many draws came before, so the order of the steps matters.
static void report(uint32_t result);

static uint16_t seed;

static uint16_t nextRandom(void) {
    seed ^= (uint16_t)(seed << 7);
    seed ^= seed >> 9;
    seed ^= (uint16_t)(seed << 8);
    return seed;
}

static uint32_t checksum(const uint8_t* bytes, uint16_t count) {
    uint32_t crc = 0xFFFFFFFF;
    while (count--) {
        crc ^= *bytes++;
        for (uint8_t bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

static uint16_t fibonacci(uint8_t n) {
    return n < 2 ? n : fibonacci(n - 1) + fibonacci(n - 2);
}

static void sortAndCheck(void) {
    int16_t numbers[60];
    for (uint8_t count = 0; count < 60; ++count) {
        const int16_t number = (int16_t)nextRandom();
        uint8_t place = count;
        for (; place > 0 && numbers[place - 1] > number; --place)
            numbers[place] = numbers[place - 1];
        numbers[place] = number;
    }
    report(checksum((const uint8_t*)numbers, sizeof numbers));
}

static void multiplyAndDivide(void) {
    // Drawn in a statement of its own, since C does not fix which operand of | is evaluated first.
    const uint32_t high = nextRandom();
    const uint32_t wide = high << 16 | nextRandom();
    // Even and never zero, which rules out dividing by 0 and the overflow of the lowest integer
    // divided by -1: 0xFFFF becomes -2.
    const int16_t narrow = (int16_t)(nextRandom() | 2) & ~1;
    report(wide * (uint32_t)narrow);
    report((uint32_t)((int32_t)wide / narrow));
    report(wide % (uint16_t)narrow);
    report((uint32_t)((int32_t)wide >> (narrow & 31)));
}

static void doSums(void) {
    seed = 1;
    report(fibonacci(15));
    sortAndCheck();
    for (uint8_t round = 0; round < 16; ++round)
        multiplyAndDivide();
}
