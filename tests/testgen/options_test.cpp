/*
 * Checks the generator's options at two levels. Inside the test process it compares the printed
 * and saved texts and the effect of resetting to defaults; for the commands it starts a separate
 * program per row, feeds it input and compares the answer. The expected texts are exact, so a
 * change in wording, spacing or order fails here.
 */
#include <gtest/gtest.h>

#include "monitor/output.h"
#include "tests/support/childprocess.h"
#include "testgen/options.h"
#include "testgen/timers.h"
#include "tg_fixture.h"

namespace {

const char *const kShownDefaults =
    "\nCasewright options\n"
    "MSC test cases directory : Not defined\n"
    "MSC test steps directory : Not defined\n"
    "Casewright configuration   : Not defined\n"
    "Hash table size          : 1000000 bytes\n"
    "Search depth             : 1000\n"
    "State space options      : On\n"
    "Generation mode          : Partial-Ordering\n"
    "TTCN signal mapping      : ASP\n"
    "TTCN compatibility       : Standard\n"
    "TTCN test steps format   : Global\n"
    "Concurrent TTCN          : Off\n"
    "Global timer             : On\n";

// The saved form is a list of commands that can be read back, with a dash for an undefined
// directory. It differs from the shown list in two places: the configuration is absent and timer
// optimization is added.
const char *const kSavedDefaults =
    "Define-MSC-Test-Cases-Directory -\n"
    "Define-MSC-Test-Steps-Directory -\n"
    "Define-Casewright-Hash-Table-Size 1000000\n"
    "Define-Casewright-Depth 1000\n"
    "Define-Casewright-Generation-Mode Partial-Ordering\n"
    "Define-Casewright-State-Space-Options On\n"
    "Define-TTCN-Signal-Mapping ASP\n"
    "Define-TTCN-Compatibility Standard\n"
    "Define-TTCN-Test-Steps-Format Global\n"
    "Define-Concurrent-TTCN Off\n"
    "Define-Global-Timer On\n"
    "Define-Timer-Optimization On\n";

// The result buffer is emptied first, so that the returned text comes from this call alone. With
// all set to 0, only options that differ from their defaults are written; with 1, the full list.
std::string saved(int all)
{
    xInitMonitorIO();
    xResetResult();
    xWriteCasewrightOptions(all);
    return ResultBuffer;
}

TEST(CasewrightOptions, DefaultsShownAndSaved)
{
    EXPECT_EQ(tgOutput(xPrintCasewrightOptions), kShownDefaults);
    EXPECT_EQ(saved(0), "");
    EXPECT_EQ(saved(1), kSavedDefaults);
    xSetCasewrightDepth(50);
    // Choices are numbered from 0 in the order On, Off, so 1 switches the global timer off.
    xSetCasewrightChoice(xcwGlobalTimer, 1);
    EXPECT_EQ(saved(0), "Define-Casewright-Depth 50\nDefine-Global-Timer Off\n");
    xDefaultCasewrightOptions();
    EXPECT_EQ(saved(0), "");
}

TEST(CasewrightOptions, BitCountKeptInSixtyFourBits)
{
    // 536870912 bytes times 8 is 4294967296 bits, one more than an unsigned 32-bit integer can
    // hold; a 32-bit product would wrap to 0.
    xSetCasewrightHashTableSize(536870912);
    EXPECT_EQ(xGetCasewrightHashTableBits(), 4294967296LL);
}

TEST(CasewrightOptions, DefaultsEmptyTheTestCasesAndTimers)
{
    xInsertTestCase(tgSetTimeCase());
    xDeclareTimer("T1", "5", "ms", "", 1);
    // Resetting the options also drops the filed test cases and timer declarations, not just the
    // option values.
    xDefaultCasewrightOptions();
    EXPECT_EQ(xTestCaseList, nullptr);
    EXPECT_EQ(xFindTimerDecl("T1"), nullptr);
}

struct CommandRow {
    const char *input;
    const char *output;
};

// Each row runs in a fresh program; the output is what follows the first prompt.
TEST(CasewrightOptions, CommandsAnswer)
{
    // Choices may be abbreviated: T gives Total-Ordering, and O gives On although Off starts with
    // it too. A dash as depth changes nothing and prints nothing. In rows with two commands, the
    // expected text includes the prompt between the answers.
    const CommandRow rows[] = {
        {"Define-Casewright-Hash-Table-Size 500000\n", "Size of Casewright hash table is set to 500000 bytes.\n"},
        {"Define-Casewright-Depth 50\n", "Casewright search depth is set to 50.\n"},
        {"Define-Casewright-Depth 0\n", "Entry number may not be less than 1\n"},
        {"Define-Casewright-Depth -\n", ""},
        {"Define-Casewright-State-Space-Options Off\n", "Casewright state space options are set to 'Off'.\n"},
        {"Define-Casewright-State-Space-Options x\n", "Casewright state space options not changed (On).\n"},
        {"Define-Casewright-Generation-Mode T\n", "Casewright generation mode is set to 'Total-Ordering'.\n"},
        {"Define-TTCN-Signal-Mapping PDU\n", "Signals are mapped onto PDUs.\n"},
        {"Define-TTCN-Compatibility V\n", "TTCN compatibility is set to 'Vexel'.\n"},
        {"Define-Global-Timer O\n", "Global timer option set to 'On'.\n"},
        {"Define-Timer-Optimization Off\n", "Casewright timer optimization option set to 'Off'.\n"},
        {"Define-TTCN-Test-Steps-Format Local\nDefine-Concurrent-TTCN On\n",
         "TTCN test steps format is set to 'Local'.\n\nCommand : Local TTCN test steps format is enabled. "
         "Concurrent TTCN can only\nbe used with the Global format. Concurrent TTCN option not changed.\n"},
        {"Define-Concurrent-TTCN On\nDefine-TTCN-Test-Steps-Format Inline\n",
         "Concurrent TTCN is set to 'On'.\n\nCommand : Concurrent TTCN is enabled. Using the Inline TTCN test "
         "steps format with\nconcurrent TTCN is not supported. TTCN test steps format not changed.\n"},
        {"Define-MSC-Test-Cases-Directory mscs\n", "MSC test cases directory is set to 'mscs/'.\n"},
        {"Define-MSC-Test-Cases-Directory mscs\nDefine-MSC-Test-Cases-Directory nosuch\n",
         "MSC test cases directory is set to 'mscs/'.\n\nCommand : Invalid directory.\n"},
        {"Define-MSC-Test-Cases-Directory -\n", "MSC test cases directory not defined.\n"},
        {"Define-MSC-Test-Steps-Directory mscs\n", "MSC test steps directory is set to 'mscs/'.\n"},
    };
    for (const CommandRow &row : rows) {
        ChildRun run;
        run.args = {"-nokrv"};
        run.input = row.input;
        // Supplies mscs as an existing directory for the directory commands; nosuch is left out on
        // purpose, so that its row gets the error.
        run.files.push_back({"mscs", "", true});
        ChildResult result = runChild(run);
        std::string out = result.out;
        size_t first = out.find("Command : ");
        ASSERT_NE(first, std::string::npos) << row.input;
        // The prompt is 10 characters long, so the text now starts right after it.
        out = out.substr(first + 10);
        // Looks for the final prompt, the one shown after the last command, so an earlier prompt
        // in a two-command row survives. The cut falls at the newline before that prompt: an
        // answer keeps its own line end, and a silent command leaves an empty string.
        size_t last = out.rfind("\nCommand : ");
        ASSERT_NE(last, std::string::npos) << row.input;
        EXPECT_EQ(out.substr(0, last), row.output) << row.input;
    }
}

} // namespace
