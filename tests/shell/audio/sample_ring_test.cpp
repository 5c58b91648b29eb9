/*
 * Checks that a ring of fixed capacity returns bytes in the order written, fills up with zeros
 * when it runs dry and gives up its oldest bytes for a block that does not fit.
 */
#include "shell/audio/sample_ring.h"

#include <gtest/gtest.h>

namespace {

Bytes take(SampleRing& ring, size_t count) {
    // The filler is not zero, so silence has to be written by the ring to pass.
    Bytes samples(count, 0xEE);
    ring.read(samples);
    return samples;
}

TEST(SampleRing, KeepsOrderAcrossItsEndAndRunsOutIntoSilence) {
    SampleRing ring(6);
    ring.write(Bytes{1, 2, 3, 4});
    EXPECT_EQ(take(ring, 3), (Bytes{1, 2, 3}));
    ring.write(Bytes{5, 6, 7, 8});
    EXPECT_EQ(take(ring, 7), (Bytes{4, 5, 6, 7, 8, 0, 0}));
}

TEST(SampleRing, ABlockThatDoesNotFitReplacesTheOldestSamples) {
    SampleRing ring(6);
    ring.write(Bytes{1, 2, 3, 4});
    ring.write(Bytes{5, 6, 7, 8});
    EXPECT_EQ(take(ring, 6), (Bytes{3, 4, 5, 6, 7, 8}));
}

}  // namespace
