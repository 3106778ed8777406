// Model options of the alarm clock: written as command lines, and their
// defaults.
#include <gtest/gtest.h>

#include <cstdio>

#include "explore/optionlists.h"
#include "explore/options.h"
#include "explore/serial.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

std::string modelOptions(int all)
{
    FILE *file = tmpfile();
    xWriteModelOptions(file, all);
    std::string text;
    // Turns the stream from writing to reading, which C requires before fgetc may follow the
    // output.
    rewind(file);
    for (int c; (c = fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    fclose(file);
    return text;
}

}  // namespace

TEST(RootModelOptions, DefaultsWriteNothing)
{
    sgStart();
    EXPECT_EQ(modelOptions(0), "");
}

TEST(RootModelOptions, ChangedOptionsAndTheirDefaults)
{
    sgStart();
    xMaxTestValues = 4;
    DisplayProcess.isObserver = 1;
    // ChToEnv and ChFromEnv both belong to ch, so the two flags give a single line in the listing.
    ChToEnv.queueFlag = 1;
    ChFromEnv.queueFlag = 1;
    MemoryProcess.skipSender = 1;
    Control_TimeHour.skip = 1;
    // The skip flags above were set directly, so the change has to be announced by hand.
    xVariableModesChanged();
    EXPECT_EQ(modelOptions(0), "define-max-test-values 4\n"
                               "define-observer Display\n"
                               "define-channel-queue ch on\n"
                               "define-variable-mode Memory Sender Skip\n"
                               "define-variable-mode Control TimeHour Skip\n");
    // The full listing also writes settings left at their defaults, with clear-observer for a
    // process that is not an observer; env gets no variable modes even here.
    std::string all = modelOptions(1);
    EXPECT_NE(all.find("define-max-signal-definitions 10\n"), std::string::npos);
    EXPECT_NE(all.find("clear-observer Buttons\n"), std::string::npos);
    EXPECT_NE(all.find("define-variable-mode Buttons Parent Compare\n"), std::string::npos);
    EXPECT_NE(all.find("define-variable-mode Memory TimeHour Compare\n"), std::string::npos);
    EXPECT_EQ(all.find("define-variable-mode env"), std::string::npos);

    // Resetting prints nothing and must undo both channel flags and each changed mode; the empty
    // listing at the end confirms that no difference is left.
    EXPECT_EQ(sgOutput([] { xDefaultModelOptions(); }), "");
    EXPECT_EQ(xMaxTestValues, 10);
    EXPECT_EQ(DisplayProcess.isObserver, 0);
    EXPECT_EQ(ChToEnv.queueFlag, 0);
    EXPECT_EQ(ChFromEnv.queueFlag, 0);
    EXPECT_EQ(MemoryProcess.skipSender, 0);
    EXPECT_EQ(Control_TimeHour.skip, 0);
    EXPECT_EQ(modelOptions(0), "");
}
