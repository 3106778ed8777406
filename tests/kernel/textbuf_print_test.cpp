// Printing formatted texts and values through the central output routine,
// seen through output capture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/predefined.h"
#include "kernel/textbuf.h"
#include "kernel/writer.h"
#include "monitor/output.h"

namespace {

// Sends printed text into ResultBuffer for the length of a test. The buffer is emptied after
// capture starts, so a test sees only its own output.
class PrintCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitMonitorIO();
        xCaptureOutputOn();
        xResetResult();
    }
    void TearDown() override { xCaptureOutputOff(); }
    static std::string captured() { return ResultBuffer; }
};

TEST_F(PrintCapture, LongFormattedTextIsPrintedWholeAndTheBufferReleased)
{
    std::string big(6000, 'w');
    xPrintFormat("%s", big.c_str());
    EXPECT_EQ(captured(), big);
    // A long text does not leave its large buffer behind: the shared buffer is released, and the
    // next print makes a new one of at least 1000 bytes.
    EXPECT_EQ(xPrintBuffer, nullptr);
    xResetResult();
    xPrintFormat("%d", 5);
    EXPECT_EQ(captured(), "5");
    ASSERT_NE(xPrintBuffer, nullptr);
    EXPECT_GE(xTextBufferCapacity(xPrintBuffer), 1000u);
}

TEST_F(PrintCapture, ShortTextsKeepTheSharedBuffer)
{
    xPrintFormat("%s-%d\n", "a", 1);
    // Comparing the handles shows that a short print uses the existing buffer again.
    TextBuffer kept = xPrintBuffer;
    xPrintFormat("%s", "b");
    EXPECT_EQ(xPrintBuffer, kept);
    EXPECT_EQ(captured(), "a-1\nb");
}

TEST_F(PrintCapture, PrintValueGoesThroughThePrintRoutine)
{
    int32_t n = 42;
    xPrintValue(&n, &xIntegerTypeInfo);
    char *s = xMakeCharstring("x", 'V');
    xPrintValue(&s, &xCharstringTypeInfo);
    xGenericFree(&s, &xCharstringTypeInfo);
    // The values follow each other without a separator, and the character string is printed in
    // quotes.
    EXPECT_EQ(captured(), "42'x'");
}

}  // namespace
