#include <gtest/gtest.h>

#include "testgen/testgen.h"

// Counts the handlers that reached the monitor's not-implemented text; weak,
// so the real one takes over once it is linked in.
static int gNotImplemented;
__attribute__((weak)) void xCommandNotImplemented() { gNotImplemented++; }

namespace {

TEST(TestGenerationTest, NeverStartedAndPatternsRefused)
{
    EXPECT_EQ(xTestGenerationStarted(), 0);
    xStopTestGeneration();
    EXPECT_EQ(xTestGenerationStarted(), 0);
    void *code = reinterpret_cast<void *>(1);
    const char *error = nullptr;
    EXPECT_EQ(xCompilePattern("a*", &code, &error), 0);
    EXPECT_STREQ(error, "Pattern matching not available");
    EXPECT_EQ(code, nullptr);
    EXPECT_EQ(xMatchPattern("abc", nullptr), 0);
}

TEST(TestGenerationTest, HandlersSayNotImplemented)
{
    void (*handlers[])() = {xCmdSaveMSCTestCase, xCmdGenerateTestCase, xCmdTranslateMSCIntoTestCase,
                            xCmdPrintGeneratedTestCase, xCmdSaveTestSuite};
    for (auto handler : handlers)
        handler();
    EXPECT_EQ(gNotImplemented, 5);
}

} // namespace
