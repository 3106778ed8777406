// The project's random numbers and the deferred warnings.
#include <gtest/gtest.h>
#include <string>
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/runtime.h"

namespace {

TEST(Random, SameSequenceOnEveryHost)
{
    xSeedRandom(1);
    EXPECT_EQ(xRandom(), 41);
    EXPECT_EQ(xRandom(), 18467);
    EXPECT_EQ(xRandom(), 6334);
    EXPECT_EQ(xRandom(), 26500);
    xSeedRandom(1);
    EXPECT_EQ(xRandom(), 41);
    // The state wraps modulo 2^32; results stay in 0..32767.
    xSeedRandom(0xFFFFFFFFu);
    for (int i = 0; i < 1000; i++) {
        int r = xRandom();
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 32767);
    }
}

} // namespace
