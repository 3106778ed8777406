// Deferred warnings: one copy of each text, printed in order, then freed.
#include <gtest/gtest.h>
#include <string>
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "monitor/output.h"

namespace {

TEST(DeferredWarnings, OneCopyOfEqualTextsPrintedInOrder)
{
    xInitAllocator();
    xInitMonitorIO();
    xCaptureOutputOn();
    xResetResult();
    EXPECT_FALSE(xDeferredWarningsPending());
    char text[] = "first";
    xAddDeferredWarning(text);
    text[0] = 'F';                       // the list holds its own copy
    xAddDeferredWarning("second");
    xAddDeferredWarning("first");
    xAddDeferredWarning("");
    EXPECT_TRUE(xDeferredWarningsPending());
    ASSERT_EQ(xListLength(xDeferredWarnings), 3);

    xPrintDeferredWarnings();
    EXPECT_STREQ(ResultBuffer, "first\nsecond\n\n");
    EXPECT_EQ(xListLength(xDeferredWarnings), 3);   // printing keeps them

    xFreeDeferredWarnings();
    EXPECT_FALSE(xDeferredWarningsPending());
    EXPECT_EQ(xDeferredWarnings, nullptr);
    xResetResult();
    xPrintDeferredWarnings();
    EXPECT_STREQ(ResultBuffer, "");
}

} // namespace
