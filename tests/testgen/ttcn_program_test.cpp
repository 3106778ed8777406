/*
 * Runs the whole program as a child process, feeds it command lines as input and compares its
 * output and the files it leaves. Most tests start from program(), which supplies the generated
 * SetTime case as st.gen, or from translated(), which writes an MSC and has the program translate
 * it. Tests that read files afterwards give the child a directory of their own under /tmp. The
 * last suite comparison ties the program to the text that the writer tests expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/childprocess.h"
#include "tg_fixture.h"
#include "ttcn_fixture.h"

namespace {

// tc is the directory that the MSC commands in the tests name; a test that sets its own workDir
// clears the files and creates what it needs by itself.
ChildRun program(const std::string &input)
{
    ChildRun run;
    run.args = {"-nokrv"};
    run.files.push_back({"st.gen", tgSetTimeFile});
    run.files.push_back({"tc", "", true});
    run.input = input;
    return run;
}

void expectPieces(const std::string &out, std::initializer_list<const char *> pieces)
{
    // Each piece is searched from the start of the output, so the order between pieces is not
    // checked; text whose order matters has to be in one piece.
    for (const char *piece : pieces) EXPECT_NE(out.find(piece), std::string::npos) << piece << "\nin\n" << out;
}

TEST(SuiteCommands, ListingAndSuiteFromTheProgram)
{
    // Good and bad arguments take turns, which also shows that a refused command leaves the next
    // one working: Foo matches no case, 'Set*' matches SetTime, 1x is no suite name and nodir does
    // not exist. After the clear, the listing has nothing left to print.
    ChildRun run = program("Load-Generated-Test-Cases st.gen\nPrint-Generated-Test-Case Foo\n"
                           "Print-Generated-Test-Case 'Set*'\nSave-Test-Suite 1x\nSave-Test-Suite S nodir/x\n"
                           "Save-Test-Suite Suite1 suite\nClear-Generated-Test-Case SetTime\n"
                           "Print-Generated-Test-Case\n");
    ChildResult r = runChild(run);
    expectPieces(r.out, {"Command : Invalid test case name.\n",
                         "Command : SetTime\n\n  0     \n  1      ch ! setTimeButton - setTimeButton\n"
                         "  2  P    ch ? showTime - showTime\n\n\nCommand : ",
                         "Command : Invalid test suite name.\n", "File nodir/x.mp could not be created\n",
                         "\nTest steps are checked for consistency...\n\n... done.\n\nTTCN test suite is saved in file "
                         "'suite.mp'.\n",
                         "Command : No generated test cases.\n"});
    // Refusals such as the invalid names above go to standard output, so the error stream stays
    // empty.
    EXPECT_EQ(r.err, "");
}

TEST(SuiteCommands, SuiteFileIsBalanced)
{
    char dir[] = "/tmp/iru_suiteXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ChildRun run = program("Load-Generated-Test-Cases st.gen\nSave-Test-Suite Suite1 suite\n");
    // With a known directory suite.mp can be read after the child has ended; st.gen is then
    // written there by hand and the file list emptied.
    run.workDir = dir;
    tgWriteFile(std::string(dir) + "/st.gen", tgSetTimeFile);
    run.files.clear();
    ChildResult r = runChild(run);
    std::string mp = tgReadFile(std::string(dir) + "/suite.mp");
    // rfind from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(mp.rfind("$Suite\n$SuiteId Suite1\n$DeclarationsPart\n", 0), 0u);
    EXPECT_NE(mp.find("$Line [2] ch ? showTime\n$Cref showTime\n$VerdictId PASS\n"), std::string::npos);
    EXPECT_EQ(ttBalanceProblem(mp), "");
}

TEST(MscTestFiles, SaveListAndClear)
{
    // The star takes the next free number, giving tc_00001 and then tc_00002, while a taken name
    // given in full is refused. None ends the first clearing with both files kept. In the second,
    // maybe is no valid answer and the question for the same file comes again; All then clears
    // that file and the rest.
    ChildRun run = program("Save-MSC-Test-Step\nDefine-MSC-Test-Cases-Directory tc\nSave-MSC-Test-Case *\n"
                           "Save-MSC-Test-Case *\nSave-MSC-Test-Case tc_00001\nSave-MSC-Test-Case 1x\n"
                           "List-MSC-Test-Cases-And-Test-Steps\nClear-MSC-Test-Case -\nNone\n"
                           "Clear-MSC-Test-Case -\nmaybe\nAll\nList-MSC-Test-Cases-And-Test-Steps\n");
    ChildResult r = runChild(run);
    // What the program prints before its first prompt is left out of the comparison.
    EXPECT_EQ(r.out.substr(r.out.find("Command : ")),
              "Command : MSC test steps directory not defined.\n\n"
              "Command : MSC test cases directory is set to 'tc/'.\n\n"
              "Command : MSC test case is saved in file 'tc/tc_00001.mpr'.\n\n"
              "Command : MSC test case is saved in file 'tc/tc_00002.mpr'.\n\n"
              "Command : A test case with the same name already exists.\n\n"
              "Command : Invalid test case name.\n\n"
              "Command : MSC test cases:\ntc_00001.mpr tc_00002.mpr \n\nMSC test steps directory not defined.\n\n"
              "Command : Confirm that you really want to remove MSC 'tc/tc_00001.mpr' from disk : \n"
              "Command : Confirm that you really want to remove MSC 'tc/tc_00001.mpr' from disk : Invalid answer.\n"
              "Confirm that you really want to remove MSC 'tc/tc_00001.mpr' from disk : "
              "MSC test case 'tc_00001.mpr' is cleared.\nMSC test case 'tc_00002.mpr' is cleared.\n\n"
              "Command : No MSC test cases found in directory 'tc/'.\n\nMSC test steps directory not defined.\n\n"
              "Command : ");
}

TEST(MscTestFiles, ReportsBecomeTestCasesAndErrorFiles)
{
    char dir[] = "/tmp/iru_reportsXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The first two commands run too early on purpose: no directory is set and no report exists
    // yet. The exploration then yields two ImplSigCons reports, which are saved once as test cases
    // with the prefix P and once as error files. Print-Path between the two saves has to answer
    // with a bare 0.
    ChildRun run = program("Save-Reports-As-MSC-Test-Cases ImplSigCons P\nSave-Error-Reports-As-MSCs\n"
                           "Define-MSC-Test-Cases-Directory tc\nDefine-Bit-State-Depth 8\nBit-State-Exploration\n"
                           "Save-Reports-As-MSC-Test-Cases ImplSigCons P\nPrint-Path\nSave-Error-Reports-As-MSCs\n"
                           "Save-Reports-As-MSC-Test-Cases Nonsense\n");
    run.workDir = dir;
    run.files.clear();
    // The file list is empty here, so tc has to be made before the child starts.
    ASSERT_EQ(system((std::string("mkdir ") + dir + "/tc").c_str()), 0);
    ChildResult r = runChild(run);
    expectPieces(r.out, {"Command : MSC test cases directory not defined.\n\nCommand : No reports found.\n",
                         "MSC test case is saved in file 'tc/P_Impl_00001.mpr'.\n"
                         "MSC test case is saved in file 'tc/P_Impl_00002.mpr'.\n\nCommand : 0\n",
                         "Error report of type 'ImplSigCons' is written in file 'ErrorReport_Impl_1.mpr'.\n"
                         "Error report of type 'ImplSigCons' is written in file 'ErrorReport_Impl_2.mpr'.\n",
                         "Command : Invalid report type.\n"});
    std::string first = tgReadFile(std::string(dir) + "/tc/P_Impl_00001.mpr");
    // The name inside the MSC is the file name without its extension.
    EXPECT_EQ(first.rfind("msc P_Impl_00001;\nch : instancehead;\n", 0), 0u) << first;
    EXPECT_NE(tgReadFile(std::string(dir) + "/ErrorReport_Impl_2.mpr").find("endmsc;\n"), std::string::npos);
}

}  // namespace

namespace {

// Each command alone, its arguments left to the end of input.
TEST(SuiteCommands, EveryCommandCopesWithEndOfInput)
{
    for (const char *command :
         {"Save-MSC-Test-Case", "Save-Reports-As-MSC-Test-Cases", "Save-Error-Reports-As-MSCs", "Save-MSC-Test-Step",
          "List-MSC-Test-Cases-And-Test-Steps", "Clear-MSC-Test-Case", "Clear-MSC-Test-Step",
          "Print-Generated-Test-Case", "Save-Test-Suite"}) {
        // With the empty setup a command meets undefined directories and no test cases; with the
        // other it gets further, to the point where it needs its arguments.
        for (const std::string &setup : {std::string(), std::string("Define-MSC-Test-Cases-Directory tc\n"
                                                                     "Load-Generated-Test-Cases st.gen\n")}) {
            // No newline follows the command, so the input ends right after its name.
            ChildResult r = runChild(program(setup + command));
            EXPECT_EQ(r.status, 0) << command;
            // A command that kept asking its question at end of input would show up here as a
            // timeout.
            EXPECT_FALSE(r.timedOut) << command;
            EXPECT_EQ(r.out.find("is not implemented yet"), std::string::npos) << command;
            EXPECT_EQ(r.err, "") << command;
        }
    }
}

}  // namespace

namespace {

TEST(MscTestFiles, StarSkipsTakenNamesAndAnswersChooseFiles)
{
    // ts_00002 is there beforehand, so the two stars give ts_00001 and ts_00003. The answers No,
    // Yes, No then meet the three files in name order: the middle one is cleared and the listing
    // shows the other two.
    ChildRun run = program("Define-MSC-Test-Steps-Directory tc\nSave-MSC-Test-Step *\nSave-MSC-Test-Step *\n"
                           "Clear-MSC-Test-Step -\nNo\nYes\nNo\nList-MSC-Test-Cases-And-Test-Steps\n");
    run.files.push_back({"tc/ts_00002.mpr", "msc ts_00002;\nendmsc;\n"});
    ChildResult r = runChild(run);
    expectPieces(r.out, {"MSC test step is saved in file 'tc/ts_00001.mpr'.\n",
                         "MSC test step is saved in file 'tc/ts_00003.mpr'.\n",
                         "remove MSC 'tc/ts_00001.mpr' from disk : Confirm",
                         "remove MSC 'tc/ts_00002.mpr' from disk : MSC test step 'ts_00002.mpr' is cleared.\n"
                         "Confirm that you really want to remove MSC 'tc/ts_00003.mpr' from disk : \nCommand : ",
                         "Command : MSC test cases directory not defined.\n\nMSC test steps:\nts_00001.mpr ts_00003.mpr \n"});
}

}  // namespace

namespace {

// Each message stands twice, as out at its sender and as in at its receiver, and the number after
// the signal name pairs the two: 1 for setTimeButton, 2 for showTime.
const char *const kSetTimeMsc =
    "msc SetTime;\nch : instance;\nAlarmClock : instance;\nch : out setTimeButton,1 to AlarmClock;\n"
    "AlarmClock : in setTimeButton,1 from ch;\nAlarmClock : out showTime,2(0, 0) to ch;\n"
    "ch : in showTime,2(0, 0) from AlarmClock;\nch : endinstance;\nAlarmClock : endinstance;\nendmsc;\n";

// The SetTime MSC translated in a fresh directory, then the commands.
std::string translated(const std::string &before, const std::string &after, std::string &dir)
{
    char name[] = "/tmp/iru_translatedXXXXXX";
    // EXPECT is used because the ASSERT macros need a function that returns void; a failure here
    // does not stop the function.
    EXPECT_NE(mkdtemp(name), nullptr);
    dir = name;
    EXPECT_EQ(system(("mkdir " + dir + "/tc").c_str()), 0);
    tgWriteFile(dir + "/tc/SetTime.mpr", kSetTimeMsc);
    ChildRun run;
    run.args = {"-nokrv"};
    run.workDir = dir;
    // Commands in before run ahead of the translation and so can change its result; those in after
    // see the finished test case.
    run.input = before + "Define-MSC-Test-Cases-Directory tc\nTranslate-MSC-Into-Test-Case SetTime.mpr\n" + after;
    return runChild(run).out;
}

TEST(SuiteCommands, TranslatedSetTimeIsListedAndWritten)
{
    std::string dir;
    std::string out = translated("", "List-Generated-Test-Cases\nPrint-Generated-Test-Case SetTime\n"
                                     "Save-Test-Suite Suite1 suite\n",
                                 dir);
    expectPieces(out, {"Command : SetTime \n",
                       "Command : SetTime\n\n  0     START T_Global\n  1      ch ! setTimeButton - setTimeButton\n"
                       "  2  P    ch ? showTime CANCEL T_Global - showTime\n\n\nCommand : ",
                       "TTCN test suite is saved in file 'suite.mp'.\n"});
    // Two routes meet here: the translated MSC must give the same text as the case the writer
    // tests build in memory.
    EXPECT_EQ(tgReadFile(dir + "/suite.mp"), ttSetTimeSuite());
}

TEST(SuiteCommands, TranslatedSetTimeSplitForConcurrentTTCN)
{
    std::string dir;
    std::string out = translated("Define-Concurrent-TTCN On\n",
                                 "Print-Generated-Test-Case SetTime\nList-Generated-Test-Cases\n", dir);
    // The send and the receive move into SetTime_PTC_ch, while the main part creates PTC_ch and
    // waits for it to be done. Both parts start and cancel T_Global. The final listing still names
    // SetTime alone, without the split-off part.
    expectPieces(out, {"Command : SetTime\n\n"
                       "  0     START T_Global\n"
                       "  1 (P)  CREATE( PTC_ch:SetTime_PTC_ch )\n"
                       "  2  R    ? DONE( PTC_ch ) CANCEL T_Global\n\n"
                       "SetTime_PTC_ch\n\n"
                       "  0     IN SetTime_PTC_ch\n"
                       "  1      START T_Global\n"
                       "  2       ch ! setTimeButton - setTimeButton\n"
                       "  3  P     ch ? showTime CANCEL T_Global - showTime\n"
                       "  4         OUT SetTime_PTC_ch\n\n\nCommand : SetTime \n"});
}

}  // namespace

namespace {

TEST(SuiteCommands, TranslatedVariants)
{
    struct Row {
        const char *before;
        const char *inListing;   // after Print-Generated-Test-Case SetTime
        const char *inSuite;
    } rows[] = {
        {"Define-Global-Timer Off\n", "  0     ch ! setTimeButton - setTimeButton\n  1  P   ch ? showTime - showTime\n",
         "$Line [0] ch ! setTimeButton\n"},
        {"Define-Casewright-Generation-Mode Total-Ordering\n", "  2  F    ch ? OTHERWISE\n",
         "$Line [2] ch ? OTHERWISE\n$Cref \n$VerdictId FAIL\n$Comment /* */\n$End_BehaviourLine\n"},
        {"Define-Casewright-Configuration TRANSLATE showTime CONSTRAINT NAME \"Show\" + $1 END End\n",
         "  2  P    ch ? showTime CANCEL T_Global - Show0\n", "$ConsId Show0\n"},
    };
    // A new child and directory for each row keep one setting from reaching the next.
    for (const Row &row : rows) {
        std::string dir;
        std::string out = translated(row.before, "Print-Generated-Test-Case SetTime\nSave-Test-Suite Suite1 suite\n", dir);
        EXPECT_NE(out.find(row.inListing), std::string::npos) << row.before << out;
        EXPECT_NE(tgReadFile(dir + "/suite.mp").find(row.inSuite), std::string::npos) << row.before;
    }
}

TEST(SuiteCommands, SavedPathTranslatesToTheSameTestCase)
{
    std::string dir;
    // The MSC comes from a walked path instead of the text above. SetTime.mpr in the same
    // directory takes no number, so the star gives tc_00001, and its listing must have the same
    // lines as the one for SetTime.
    std::string out = translated("", "Define-MSC-Trace-Channels On\nGoto-Path 1 1 1 1 5 1 1 1 0\nSave-MSC-Test-Case *\n"
                                     "Translate-MSC-Into-Test-Case tc_00001.mpr\nPrint-Generated-Test-Case tc_00001\n",
                                 dir);
    expectPieces(out, {"MSC test case is saved in file 'tc/tc_00001.mpr'.\n",
                       "Command : tc_00001\n\n  0     START T_Global\n  1      ch ! setTimeButton - setTimeButton\n"
                       "  2  P    ch ? showTime CANCEL T_Global - showTime\n\n"});
}

}  // namespace
