// Ordinary C of the kinds that games are made of. The same text is compiled for the cartridges and for the host, and
// both must arrive at the same numbers.
#pragma once

#include <stdint.h>

#ifndef WORKLOAD_CODE
#define WORKLOAD_CODE
#endif
#ifndef WORKLOAD_OTHER_CODE
// A separate definition places nextRandom, wideArithmetic and fall apart from the rest, so that
// calls cross between the two placements in both directions.
#define WORKLOAD_OTHER_CODE WORKLOAD_CODE
#endif

enum { kWorkloadResults = 6, kWorkloadItems = 96 };

// A xorshift step: the new state is also the number returned. A state of 0 would stay 0 for good,
// so the seed must not be 0.
WORKLOAD_OTHER_CODE static uint32_t nextRandom(uint32_t* state) {
    *state ^= *state << 13;
    *state ^= *state >> 17;
    return *state ^= *state << 5;
}

WORKLOAD_CODE static uint32_t checksum(const uint8_t* bytes, int count) {
    uint32_t crc = ~0u;
    for (int i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int round = 0; round < 8; ++round)
            crc = crc & 1 ? crc >> 1 ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// Quicksort in place; low and high are both inclusive, and an empty or single-item range returns
// at once.
WORKLOAD_CODE static void sort(int16_t* items, int low, int high) {
    if (low >= high)
        return;
    // The value is copied, since the swaps below may move the item it came from.
    const int16_t pivot = items[(low + high) / 2];
    int left = low, right = high;
    while (left <= right) {
        while (items[left] < pivot)
            ++left;
        while (items[right] > pivot)
            --right;
        if (left <= right) {
            const int16_t item = items[left];
            items[left++] = items[right];
            items[right--] = item;
        }
    }
    // Here right < left, and an item left between them equals the pivot, so neither call needs it.
    sort(items, low, right);
    sort(items, left, high);
}

WORKLOAD_CODE static uint32_t sortedDigest(uint32_t* state) {
    int16_t items[kWorkloadItems];
    for (int i = 0; i < kWorkloadItems; ++i)
        items[i] = (int16_t)nextRandom(state);
    sort(items, 0, kWorkloadItems - 1);
    uint32_t digest = 0;
    // Negative items are sign-extended first: -1 adds 0xFFFFFFFF, which takes 1 away modulo 2^32.
    for (int i = 0; i < kWorkloadItems; ++i)
        digest = digest * 31 + (uint32_t)items[i];
    return digest;
}

WORKLOAD_OTHER_CODE static uint32_t wideArithmetic(uint32_t* state) {
    uint64_t sum = 1;
    for (int i = 0; i < 32; ++i) {
        const uint32_t a = nextRandom(state), b = nextRandom(state);
        sum += (uint64_t)a * b;
        // The product is signed and 64 bits wide before it is shifted.
        sum -= (uint64_t)((int64_t)(int32_t)a * (int32_t)b >> (b & 31));
        // The mask keeps the count below 64, the width of sum. A count of 0 makes sum 0.
        sum ^= sum << (a & 63);
        if ((int64_t)sum < (int64_t)(int32_t)a)
            sum = -sum;
    }
    // Setting the lowest bit keeps the divisor from being 0.
    return (uint32_t)(sum / (*state | 1)) ^ (uint32_t)(sum >> 32);
}

WORKLOAD_CODE static uint32_t interpret(const uint8_t* program, int count) {
    uint32_t a = 1, b = 2;
    for (int i = 0; i < count; ++i) {
        switch (program[i] & 7) {
        case 0: a += b; break;
        case 1: b -= a; break;
        case 2: a ^= b >> 3; break;
        case 3: b = b << 7 | b >> 25; break;
        case 4: a *= b | 1; break;
        // The whole byte is the operand, its low three bits included: 0xFD selects this case and
        // adds -3.
        case 5: b += (uint32_t)(int8_t)program[i]; break;
        case 6: a = (uint32_t)((int32_t)a >> 2) + (a > b); break;
        default: b &= ~a | 0xFFFF; break;
        }
    }
    return a ^ b;
}

typedef struct {
    int32_t x, y, dx, dy;
    uint16_t bounces;
    int8_t spin;
} Body;

WORKLOAD_CODE static void drift(Body* body) {
    body->x += body->dx;
    body->y += body->dy;
}

WORKLOAD_OTHER_CODE static void fall(Body* body) {
    body->dy += body->spin;
    drift(body);
}

WORKLOAD_CODE static void bounce(Body* body) {
    // The copy keeps the old dx, which is overwritten before dy needs it: (3, -2) becomes (2, 3).
    const Body before = *body;
    body->dx = -before.dy;
    body->dy = before.dx;
    body->bounces += 1000;
}

WORKLOAD_CODE static uint32_t simulate(const uint8_t* moves, int count) {
    static void (*const behaviours[])(Body*) = {drift, fall, bounce, fall};
    Body bodies[2] = {{0, 0, 3, -2, 0, -5}, {9, 9, -1, 4, 0, 7}};
    for (int i = 0; i < count; ++i) {
        // Even moves act on the first body and odd ones on the second.
        behaviours[moves[i] & 3](&bodies[i & 1]);
        if (moves[i] > 250)
            bodies[0] = bodies[1];
    }
    return (uint32_t)(bodies[0].x + bodies[1].y + bodies[0].bounces);
}

// The seed is a copy, so a repeated call gives the same results. It runs on from one part to the
// next, so changing the order or the number of draws changes the later results.
WORKLOAD_CODE __attribute__((noinline)) static void runWorkload(uint32_t seed, volatile uint32_t* results) {
    uint8_t bytes[kWorkloadItems];
    for (int i = 0; i < kWorkloadItems; ++i)
        bytes[i] = (uint8_t)nextRandom(&seed);
    results[0] = checksum(bytes, kWorkloadItems);
    results[1] = sortedDigest(&seed);
    results[2] = wideArithmetic(&seed);
    results[3] = interpret(bytes, kWorkloadItems);
    results[4] = simulate(bytes, kWorkloadItems);
    results[5] = (uint32_t)((int32_t)seed / 1000) + seed % 77;
}
