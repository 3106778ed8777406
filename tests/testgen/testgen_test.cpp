#include <gtest/gtest.h>

#include <string>

#include "monitor/output.h"
#include "testgen/testgen.h"

namespace {

TEST(TestGenerationTest, NeverStarted)
{
    EXPECT_EQ(xTestGenerationStarted(), 0);
    xStopTestGeneration();
    EXPECT_EQ(xTestGenerationStarted(), 0);
}

TEST(TestGenerationTest, HandlersSayNotImplemented)
{
    void (*handlers[])() = {xCmdSaveMSCTestCase, xCmdPrintGeneratedTestCase, xCmdSaveTestSuite};
    xInitMonitorIO();
    xCaptureOutputOn();
    xResetResult();
    for (auto handler : handlers)
        handler();
    std::string out = ResultBuffer;
    xCaptureOutputOff();
    int count = 0;
    for (size_t at = 0; (at = out.find("is not implemented yet.", at)) != std::string::npos; at++)
        count++;
    EXPECT_EQ(count, 3);
}

} // namespace
