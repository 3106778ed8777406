// The priority matrix and the state-space options as a table and as the
// command lines that set them again.
#include <gtest/gtest.h>

#include <sstream>

#include "comm/sbclient.h"
#include "explore/optionlists.h"
#include "explore/options.h"
#include "monitor/output.h"

namespace {

// With all at 0 only options away from their defaults are written, with 1 all of them. The buffer
// is reset first, so the result holds this call's lines alone, and it is returned as a string that
// a later call cannot change.
std::string written(int all)
{
    xResetResult();
    xWriteStateSpaceOptions(all);
    return ResultBuffer;
}

std::string printed(void (*print)())
{
    testing::internal::CaptureStdout();
    print();
    // Empties stdio's buffer before the captured text is read.
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}  // namespace

class PriorityOptions : public testing::Test {
protected:
    // The priority matrix is global and the tests change it, so each one starts again from the
    // default levels 1 2 2 1 2.
    void SetUp() override
    {
        xInitMonitorIO();
        xDefaultPriorities();
    }
};

TEST_F(PriorityOptions, DefaultsWriteNothing)
{
    EXPECT_EQ(written(0), "");
}

TEST_F(PriorityOptions, AllOptionsWritten)
{
    EXPECT_EQ(written(1), "Define-Timer-Check-Level 1\nDefine-Condition-Check Off\nDefine-Max-Input-Port-Length 3\n"
                          "Define-Max-Transition-Length 1000\ndefine-priorities 1 2 2 1 2 \nDefine-Transition SDL\n"
                          "Define-Scheduling First\nDefine-Max-Instance 100\nDefine-Timer-Progress On\n"
                          "Define-Spontaneous-Transition-Progress On\nDefine-Symbol-Time Zero\n"
                          "Define-MSC-Search-Mode Violation\n");
}

TEST_F(PriorityOptions, OnePriorityLineAndOneLevelPerClass)
{
    // The numbers are levels, given in the order of the printed rows: internal 2, ENV 1, timeout
    // 3, channel 2, spontaneous 2.
    xSetPriorities(2, 1, 3, 2, 2);
    EXPECT_FALSE(xPrioritiesAreDefault());
    xResetResult();
    xWritePriorities();
    EXPECT_STREQ(ResultBuffer, "define-priorities 2 1 3 2 2 \n");
    // Nothing else is away from its default, so the full option writer gives the priority line
    // alone.
    EXPECT_EQ(written(0), "define-priorities 2 1 3 2 2 \n");
    // One row for each class and one column for each level, with a single 1 in a row: level 3 for
    // the timeouts gives 0 0 1 0 0.
    EXPECT_EQ(printed(xPrintPriorities), "\nEvent priorities:         1 2 3 4 5\n"
                                         "Internal events         : 0 1 0 0 0\n"
                                         "Input from ENV          : 1 0 0 0 0\n"
                                         "Timeout events          : 0 0 1 0 0\n"
                                         "Channel output          : 0 1 0 0 0\n"
                                         "Spontaneous transition  : 0 1 0 0 0\n");
}

TEST_F(PriorityOptions, StateSpaceListing)
{
    xToolKind = 25000;
    EXPECT_EQ(printed(xPrintStateSpaceOptions), "\nEvent priorities:         1 2 3 4 5\n"
                                                "Internal events         : 1 0 0 0 0\n"
                                                "Input from ENV          : 0 1 0 0 0\n"
                                                "Timeout events          : 0 1 0 0 0\n"
                                                "Channel output          : 1 0 0 0 0\n"
                                                "Spontaneous transition  : 0 1 0 0 0\n"
                                                "\nState space generation options\n"
                                                "Max input port length     : 3\n"
                                                "Max symbols in transition : 1000\n"
                                                "Scheduling                : First\n"
                                                "Transition                : SDL\n"
                                                "Max no of instances       : 100\n"
                                                "Spont. transition progress: On\n"
                                                "Timer progress            : On\n"
                                                "Timer check level         : 1\n"
                                                "MSC condition check       : Off\n"
                                                "Symbol time               : Zero\n");
    // xToolKind decides which rows are listed; with this value the condition check and the symbol
    // time are left out.
    xToolKind = 32000;
    std::string other = printed(xPrintStateSpaceOptions);
    EXPECT_EQ(other.find("MSC condition check"), std::string::npos);
    EXPECT_EQ(other.find("Symbol time"), std::string::npos);
}

TEST_F(PriorityOptions, DefaultsKeepTheConditionCheck)
{
    xMscConditionCheck = 1;
    // The control value: its return to 100 shows that the reset did run, so the unchanged
    // condition check is not just the effect of a call that did nothing.
    xMaxInstances = 7;
    xDefaultStateSpaceOptions();
    EXPECT_EQ(xMscConditionCheck, 1);
    EXPECT_EQ(xMaxInstances, 100);
}

// Every option away from its default, written, reset, and replayed through
// the setters of each line gives the same values back.
TEST_F(PriorityOptions, WrittenLinesReplayToTheSameValues)
{
    // The members are plain integers of one size, which leaves no padding where int has 32 bits.
    // The memcmp at the end relies on that; a member of another size could bring in bytes with no
    // defined value.
    struct Values {
        int32_t timerCheck, condition, port, transition, mode, scheduling, instances, timerProgress, spont,
            symbolTime, search;
        int levels[5];
    };
    auto current = [] {
        // The initialisers follow the order of the members in Values, so a new option has to be
        // added at the same place in both.
        Values v{xTimerCheckLevel, xMscConditionCheck, xMaxInputPortLength, xMaxTransitionLength, xTransitionMode,
                 xSchedulingAll, xMaxInstances, xTimerProgress, xSpontaneousProgress, xSymbolTimeZero, xMscSearchMode,
                 {}};
        // Turns the matrix back into one level for each class: a 1 in EventPriorities[2][0] gives
        // class 0 the level 3. A class without an entry would keep 0.
        for (int c = 0; c < 5; c++)
            for (int l = 0; l < 5; l++)
                if (EventPriorities[l][c])
                    v.levels[c] = l + 1;
        return v;
    };
    // Every value from here on differs from its default. An option left at its default would not
    // be written and would go untested.
    xTimerCheckLevel = 2;
    xMscConditionCheck = 1;
    xMaxInputPortLength = 5;
    xMaxTransitionLength = 77;
    xTransitionMode = xSymbolSequenceMode;
    xSchedulingAll = 1;
    xMaxInstances = 9;
    xTimerProgress = 0;
    xSpontaneousProgress = 0;
    xSymbolTimeZero = 0;
    xMscSearchMode = 1;
    xSetPriorities(3, 4, 5, 1, 2);
    Values before = current();
    std::string lines = written(0);
    xDefaultStateSpaceOptions();
    // xDefaultStateSpaceOptions keeps the condition check, so it is cleared by hand. Otherwise its
    // old 1 would still be there, and a missing line for it would go unnoticed.
    xMscConditionCheck = 0;

    std::istringstream in(lines);
    std::string command, value;
    int lineCount = 0;
    // Reading by whitespace is enough, because neither the command names nor their values contain
    // blanks.
    while (in >> command) {
        lineCount++;
        // The only line with five values, so it is read before the general case takes a single
        // one.
        if (command == "define-priorities") {
            int l[5];
            for (int &x : l)
                in >> x;
            xSetPriorities(l[0], l[1], l[2], l[3], l[4]);
            continue;
        }
        in >> value;
        // For words such as "On" this gives 0, which does no harm, as n is used only by the
        // options with a numeric value.
        int n = atoi(value.c_str());
        if (command == "Define-Timer-Check-Level") xTimerCheckLevel = n;
        else if (command == "Define-Condition-Check") xMscConditionCheck = value == "On";
        else if (command == "Define-Max-Input-Port-Length") xMaxInputPortLength = n;
        else if (command == "Define-Max-Transition-Length") xMaxTransitionLength = n;
        else if (command == "Define-Transition") xTransitionMode = value == "Symbol-Sequence";
        else if (command == "Define-Scheduling") xSchedulingAll = value == "All";
        else if (command == "Define-Max-Instance") xMaxInstances = n;
        else if (command == "Define-Timer-Progress") xTimerProgress = value == "On";
        else if (command == "Define-Spontaneous-Transition-Progress") xSpontaneousProgress = value == "On";
        else if (command == "Define-Symbol-Time") xSymbolTimeZero = value == "Zero";
        else if (command == "Define-MSC-Search-Mode") xMscSearchMode = value == "Verification";
        else ADD_FAILURE() << command;
    }
    // Eleven single options and the one priority line. The count also catches an option written
    // twice, which the comparison of values would miss.
    EXPECT_EQ(lineCount, 12);
    Values after = current();
    EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << lines;
}
