/*
 * Drives the Generate and Translate commands with scripted answers and checks how a generation
 * that was broken off, or never got its hash table, is continued, cancelled or aborted.
 * BrokenGeneration leaves such a run pending, and each test answers the question the next command
 * then asks. xTestGenerationStarted tells whether a run is still pending, and tgSetTimeFile is the
 * result every completed run must reach.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "explore/options.h"
#include "host/host.h"
#include "kernel/lists.h"
#include "monitor/output.h"
#include "testgen/generate.h"
#include "testgen/gensearch.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "testgen/translate.h"
#include "gen_fixture.h"
#include "tg_fixture.h"

namespace {

// The numbers after the signal names pair each output with its input: 1 for the button press, 2
// for the clock's reply.
const char *const kSetTimeMsc =
    "msc SetTime;\nch : instance;\nAlarmClock : instance;\nch : out setTimeButton,1 to AlarmClock;\n"
    "AlarmClock : in setTimeButton,1 from ch;\nAlarmClock : out showTime,2(0, 0) to ch;\n"
    "ch : in showTime,2(0, 0) from AlarmClock;\nch : endinstance;\nAlarmClock : endinstance;\nendmsc;\n";

// Kept outside the fixture because the clock hook is a lambda without captures and can reach only
// static data.
int64_t testClock = 0;

// The answers of a command, read as a command file would be (which shows
// each line as it is read).
std::string answered(const std::string &answers, void (*handler)())
{
    // The stream reads straight from this buffer, so the text must outlive the call that opens it;
    // a local string could vanish while the file is still pushed.
    static std::string text;
    text = answers;
    xPushIncludeFile(fmemopen(const_cast<char *>(text.data()), text.size(), "r"));
    int source = CommandSource;
    CommandSource = xCommandFileCS;
    std::string out = tgOutput(handler);
    // Answers may remain unread, so any command file still open is popped before the buffer is
    // reused by the next call.
    CommandSource = source;
    while (xInCommandFile()) xPopIncludeFile();
    return out;
}

// SetTime.mpr, the one file of the test cases directory.
void writeSetTimeDirectory()
{
    // The path is relative, so GenerationTest::SetUp must have changed to the scratch directory
    // first.
    mkdir("mscs", 0755);
    FILE *f = std::fopen("mscs/SetTime.mpr", "w");
    std::fputs(kSetTimeMsc, f);
    std::fclose(f);
    xSetMSCTestCasesDirectory("mscs/");
}

size_t callocFailsFrom = SIZE_MAX;
// Compares the whole request with the limit: at a limit of 1000000, 1000000 bytes are refused and
// 999999 are served. The initial SIZE_MAX lets ordinary requests through.
void *failingCalloc(size_t count, size_t size) { return count * size >= callocFailsFrom ? nullptr : calloc(count, size); }
const xHeapHooks failingHeap = {malloc, failingCalloc, realloc, free};

class BrokenGeneration : public GenerationTest {
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        writeSetTimeDirectory();
        // Every hundredth transition polls, and the first poll finds the
        // termination signal.
        xGenerationClock = [] { return testClock += 10000; };
        // The signal is raised from inside the search, while its own handler is installed; under
        // the default action it would end the test program.
        xGenerationPollHook = [] { raise(SIGTERM); };
        broken = answered("SetTime\n", xCmdGenerateTestCase);
        // Both hooks are removed, or the continued run would be broken again at its first poll.
        xGenerationPollHook = nullptr;
        xGenerationClock = nullptr;
    }
    std::string broken;
};

TEST_F(BrokenGeneration, ContinueKeepsTheTreeAndEndsAsAnUnbrokenRun)
{
    EXPECT_NE(broken.find("*** Break at user signal ***\n"), std::string::npos) << broken;
    EXPECT_NE(broken.find("\n** Test case generation statistics **\n"), std::string::npos);
    EXPECT_NE(broken.find("\nState space options are restored.\n"), std::string::npos);
    EXPECT_EQ(xTestGenerationStarted(), 1);
    EXPECT_EQ(xMSCTestGenerationMode, 0);
    EXPECT_EQ(xTimerCheckLevel, 1);
    EXPECT_EQ(xMscSkipInternal, 0);
    EXPECT_EQ(xMscSearchMode, 0);
    EXPECT_EQ(xMaxInputPortLength, 3);
    struct sigaction now = {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);

    // An answer that is not understood ends the command but keeps the broken run, so Continue is
    // still possible afterwards.
    std::string out = answered("maybe\n", xCmdGenerateTestCase);
    EXPECT_EQ(out, "maybe\nInvalid parameter value.\n");
    EXPECT_EQ(xTestGenerationStarted(), 1);

    out = answered("Continue\n", xCmdGenerateTestCase);
    // No load message may appear: continuing works on the kept tree instead of reading the MSC
    // again.
    EXPECT_EQ(out.find("loaded."), std::string::npos) << out;
    EXPECT_EQ(xTestGenerationStarted(), 0);
    EXPECT_EQ(savedCases(), tgSetTimeFile);
}

TEST_F(BrokenGeneration, AbortGoesOnToTheFileChoice)
{
    std::string out = answered("Abort\nSetTime\n", xCmdGenerateTestCase);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output begins with these lines.
    EXPECT_EQ(out.rfind("Abort\nTest case generation is aborted.\nSetTime\n", 0), 0u) << out;
    EXPECT_NE(out.find("\nMSC 'SetTime' loaded.\n"), std::string::npos);
    EXPECT_EQ(xTestGenerationStarted(), 0);
    EXPECT_EQ(savedCases(), tgSetTimeFile);
}

TEST_F(BrokenGeneration, TranslationAsksFirst)
{
    EXPECT_EQ(answered("Cancel\n", xCmdTranslateMSCIntoTestCase), "Cancel\n");
    EXPECT_EQ(xTestGenerationStarted(), 1);
    EXPECT_EQ(answered("x\n", xCmdTranslateMSCIntoTestCase), "x\nInvalid parameter value.\n");
    std::string out = answered("Abort\nSetTime\n", xCmdTranslateMSCIntoTestCase);
    EXPECT_EQ(out.rfind("Abort\nTest case generation is aborted.\nSetTime\n", 0), 0u) << out;
    EXPECT_EQ(xTestGenerationStarted(), 0);
    EXPECT_EQ(savedCases(), tgSetTimeFile);
}

// A hash table that cannot be had starts no search: nothing is filed, and
// the generation stays started, so that Continue runs it once there is room.
TEST_F(GenerationTest, TableThatCannotBeHadFilesNothing)
{
    writeSetTimeDirectory();
    int32_t size = xGetCasewrightHashTableSize();
    // With the limit at exactly the table's size, the table is refused while smaller requests
    // still succeed.
    callocFailsFrom = static_cast<size_t>(size);
    xSetHeapHooks(&failingHeap);
    std::string out = answered("SetTime\n", xCmdGenerateTestCase);
    // The hooks go back before Continue, which then gets its table and completes the run.
    xSetHeapHooks(nullptr);
    EXPECT_NE(out.find("Not enough memory for a Casewright hash table of " + std::to_string(size) + " bytes.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("statistics"), std::string::npos) << out;
    EXPECT_EQ(xListLength(xTestCaseList), 0);
    EXPECT_EQ(xTestGenerationStarted(), 1);

    out = answered("Continue\n", xCmdGenerateTestCase);
    EXPECT_EQ(xTestGenerationStarted(), 0);
    EXPECT_EQ(savedCases(), tgSetTimeFile);
}

}  // namespace
