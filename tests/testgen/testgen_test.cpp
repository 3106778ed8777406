/*
 * Checks that stopping test generation that was never started leaves it not started.
 */
#include <gtest/gtest.h>

#include <string>

#include "testgen/testgen.h"

namespace {

TEST(TestGenerationTest, NeverStarted)
{
    EXPECT_EQ(xTestGenerationStarted(), 0);
    xStopTestGeneration();
    EXPECT_EQ(xTestGenerationStarted(), 0);
}

} // namespace
