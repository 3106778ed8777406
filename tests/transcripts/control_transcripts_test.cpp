// Exit and Quit with the start-up file, and the option files: runs of the
// real program one after another in one scratch directory.
#include <gtest/gtest.h>

#include <string>

#include "scratch_runs.h"

namespace fs = std::filesystem;

namespace {

const std::string &kGreeting = kScratchGreeting;
const std::string &kPrompt = kScratchPrompt;

}  // namespace

TEST(ExitTranscript, ExitInFullAtTheDefaultsWritesNothing)
{
    for (const char *word : {"Exit", "quit", "EXIT"}) {
        Scratch s;
        ChildResult r = s.run(std::string(word) + "\nPrint-Path\n");
        EXPECT_EQ(r.out, kGreeting + "Validation terminated\n") << word;
        EXPECT_EQ(r.status, 0);
        bool exists = true;
        s.file("valinit.com", &exists);
        EXPECT_FALSE(exists);
    }
}

TEST(ExitTranscript, AnAbbreviationAsksFirst)
{
    Scratch s;
    ChildResult no = s.run("Exi\nno\nPrint-Path\n");
    EXPECT_EQ(no.out, kGreeting + "Do you really want to exit program? (no) : " + kPrompt + "0\n" + kPrompt);
    ChildResult yes = s.run("Qui\ny\nPrint-Path\n");
    EXPECT_EQ(yes.out, kGreeting + "Do you really want to exit program? (no) : Validation terminated\n");
    EXPECT_EQ(yes.status, 0);
}

TEST(ExitTranscript, ChangedOptionsAreOfferedAndRunAtTheNextStart)
{
    Scratch s;
    ChildResult first = s.run("Define-Max-State-Size 200000\nExit\nyes\n");
    EXPECT_EQ(between(first.out, 1), "Save options (yes) : Validation terminated\n");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(s.file("valinit.com"), "define-max-state-size 200000\n");
    struct stat st {};
    ASSERT_EQ(stat((s.dir + "/valinit.com").c_str(), &st), 0);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // Run silently at start; the options are those of the file, so Exit asks nothing.
    ChildResult second = s.run("Show-Mode\nExit\n");
    EXPECT_EQ(second.out.rfind(kGreeting, 0), 0u) << second.out;
    EXPECT_NE(between(second.out, 0).find("Max state size        : 200000.\n"), std::string::npos);
    EXPECT_EQ(between(second.out, 1), "Validation terminated\n");

    // Answered no, the file stays as it was.
    ChildResult third = s.run("Define-Max-State-Size 300000\nExit\nno\n");
    EXPECT_EQ(between(third.out, 1), "Save options (yes) : Validation terminated\n");
    EXPECT_EQ(s.file("valinit.com"), "define-max-state-size 200000\n");
}

TEST(ExitTranscript, AnExtraLineInTheStartupFileIsOfferedAndDropped)
{
    Scratch s;
    s.put("valinit.com", "define-msc-verification-algorithm BitState\n");
    EXPECT_EQ(between(s.run("Exit\n").out, 0), "Validation terminated\n");
    s.put("valinit.com", "define-msc-verification-algorithm BitState\n# kept for the record\n");
    ChildResult r = s.run("Exit\ny\n");
    EXPECT_EQ(between(r.out, 0), "Save options (yes) : Validation terminated\n");
    EXPECT_EQ(s.file("valinit.com"), "define-msc-verification-algorithm BitState\n");
}

TEST(ExitTranscript, AStartupFileThatCannotBeReplacedKeepsTheProgramRunning)
{
    Scratch s;
    fs::create_directory(s.dir + "/valinit.com");
    ChildResult r = s.run("Define-Max-State-Size 200000\nExit\ny\nPrint-Path\n");
    EXPECT_EQ(between(r.out, 1), "Save options (yes) : File valinit.com could not be created\n");
    EXPECT_EQ(between(r.out, 2), "0\n");
    EXPECT_TRUE(fs::is_directory(s.dir + "/valinit.com"));
    if (geteuid() != 0) {
        // A directory that takes no new file: the old start-up file stays whole.
        Scratch ro;
        ro.put("valinit.com", "define-max-state-size 300000\n");
        fs::permissions(ro.dir, fs::perms::owner_read | fs::perms::owner_exec);
        ChildResult rr = ro.run("Define-Max-State-Size 200000\nExit\ny\nPrint-Path\n");
        EXPECT_EQ(between(rr.out, 1), "Save options (yes) : File valinit.com could not be created\n");
        EXPECT_EQ(ro.file("valinit.com"), "define-max-state-size 300000\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(ro.dir), fs::directory_iterator()), 1);
    }
}

TEST(OptionFilesTranscript, SavedOptionsReplayToTheSameListings)
{
    const std::string changes =
        "Define-Scheduling All\nDefine-Bit-State-Depth 50\nDefine-Report-Abort Deadlock\n"
        "Define-Report-Log Loop All\nDefine-MSC-Trace-Actions On\nDefine-Channel-Queue ch On\n"
        "Define-Variable-Mode Control Sender Skip\nDefine-Max-State-Size 5000\n";
    Scratch s;
    ChildResult first = s.run(changes + "Save-Options x.com\nShow-Options\nShow-Mode\n");
    std::string x = s.file("x.com");
    ASSERT_FALSE(x.empty());
    EXPECT_EQ(x.rfind("define-bit-state-hash-table-size 1000000\ndefine-bit-state-depth 50\n", 0), 0u) << x;
    ChildResult second = s.run("Include-File x.com\nShow-Options\nShow-Mode\nSave-Options y.com\n");
    auto tail = [](const std::string &out) { return out.substr(out.find("\nBit state options\n")); };
    ASSERT_NE(first.out.find("\nBit state options\n"), std::string::npos);
    ASSERT_NE(second.out.find("\nBit state options\n"), std::string::npos) << second.out;
    std::string a = tail(first.out), b = tail(second.out);
    EXPECT_EQ(a, b.substr(0, b.rfind("Options saved on y.com")));
    EXPECT_EQ(s.file("y.com"), x);

    // The defaults saved and replayed over the changed options bring back
    // the default listing.
    Scratch d;
    d.run("Save-Options defaults.com\n");
    fs::copy_file(d.dir + "/defaults.com", s.dir + "/defaults.com");
    ChildResult plain = d.run("Show-Options\n");
    ChildResult back = s.run("Include-File x.com\nInclude-File defaults.com\nShow-Options\n");
    EXPECT_EQ(tail(plain.out), tail(back.out));
}

// The default size brings buffers of its own: states larger than the size
// given before are written whole, with nothing past a buffer's end.
TEST(OptionFilesTranscript, DefaultOptionsAfterASmallMaxStateSizeExplore)
{
    Scratch s;
    ChildResult r = s.run("Define-Max-State-Size 3\nDefault-Options\nDefine-Bit-State-Depth 3\n"
                          "Bit-State-Exploration\n");
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n** Bit state exploration statistics **\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("TOO BIG SYSTEM STATE"), std::string::npos) << r.out;
}

TEST(OptionFilesTranscript, DefaultListingAndDefaultOptions)
{
    Scratch s;
    ChildResult r = s.run("Save-Options all.com\nShow-Options\nDefine-Condition-Check On\n"
                          "Define-Max-State-Size 5000\nGoto-Path 1 1 1 1 1 1 0\nDefault-Options\nPrint-Path\n"
                          "Show-Mode\n");
    EXPECT_EQ(between(r.out, 0), "Options saved on all.com\n");
    std::string all = s.file("all.com");
    EXPECT_NE(all.find("define-msc-verification-depth 1000\ndefine-msc-verification-algorithm BitState\n"
                       "Define-MSC-Ignore-Parameters Off\ndefine-max-state-size 100000\n"
                       "define-report-viewer-autopopup on\ndefine-msc-trace-autopopup on\n"
                       "define-msc-trace-states on\ndefine-msc-trace-actions off\ndefine-msc-trace-channels off\n"),
              std::string::npos)
        << all;
    std::string options = between(r.out, 1);
    EXPECT_NE(options.find("Max state size            : 100000\n\nReport actions:\n"
                           "Deadlock            : Prune    - Log one.\n"),
              std::string::npos)
        << options;
    EXPECT_NE(options.find("TreeWalk            : Prune    - Log one.\n\nMSC verification options\n"
                           "Search depth : 1000\nSearch mode  : Violation\nAlgorithm    : BitState\n"
                           "Ignore parameters : Off\n\nReport viewer autopopup : On\n\nMSC trace autopopup : On\n"
                           "MSC trace states    : On\nMSC trace actions   : Off\nMSC trace channels  : Off\n"),
              std::string::npos)
        << options;
    EXPECT_EQ(between(r.out, 5), "");
    EXPECT_EQ(between(r.out, 6), "0\n");
    std::string mode = between(r.out, 7);
    EXPECT_EQ(mode.rfind("\n\nEvent priorities:\n                          1 2 3 4 5\n"
                         "Internal events         : 1 0 0 0 0\nInput from ENV          : 0 1 0 0 0\n"
                         "Timeout events          : 0 1 0 0 0\nChannel output          : 1 0 0 0 0\n"
                         "Spontaneous transition  : 0 1 0 0 0\n\nScheduling: Only the first process instance in "
                         "ready queue.\n\nTransition length: Complete SDL transition.\n\nChannels with delay queues:\n"
                         "\nMax input port length : 3\nMax transition length : 1000\n"
                         "Max no of instances of one process type : 100\nCurrent report file   : reports.rep\n"
                         "Max state size        : 100000.\nCurrent MSC           : Not loaded\n"
                         "MSC timer check level : 1\nMSC condition check   : On\nTimer progress        : On\n"
                         "\n\nReport actions:\nDeadlock            : Prune    - Log one.\n",
                         0),
              0u)
        << mode;
}

TEST(ResetTranscript, DefaultsThenTheStartupFileAgain)
{
    Scratch s;
    s.put("valinit.com", "define-max-state-size 300000\n");
    ChildResult r = s.run("Define-Max-State-Size 200000\nNext 1\nReset\nPrint-Path\nShow-Mode\n");
    EXPECT_EQ(between(r.out, 2), "");
    EXPECT_EQ(between(r.out, 3), "0\n");
    EXPECT_NE(between(r.out, 4).find("Max state size        : 300000.\n"), std::string::npos);

    Scratch plain;
    ChildResult d = plain.run("Define-Max-State-Size 200000\nDefine-Scheduling All\nReset\nShow-Options\n");
    ChildResult fresh = plain.run("Show-Options\n");
    EXPECT_EQ(between(d.out, 3), between(fresh.out, 0));
}

TEST(ResetTranscript, RandomNumbersStartAgain)
{
    Scratch s;
    ChildResult r = s.run("Random-Down 5\nPrint-Path\nReset\nRandom-Down 5\nPrint-Path\n");
    EXPECT_EQ(between(r.out, 1), between(r.out, 4));
    EXPECT_NE(between(r.out, 1), "0\n");
}

TEST(ProgramTranscript, ShowVersions)
{
    Scratch s;
    EXPECT_EQ(between(s.run("Show-Versions\n").out, 0),
              "Program generated by Kodeweave 6.0.0 \nVUZ Irurizove library, version 6.0.0\n");
}

TEST(ReportTranscript, ListVisitSaveAndReplaceTheReportFile)
{
    Scratch s;
    const std::string record = "\n---------------------------------------------\n#Type: ImplSigCons\n";
    ChildResult r = s.run("Goto-Path 1 1 1 1 1 1 0\nList-Reports\nTop\nGoto-Report\nPrint-Path\n"
                          "Save-As-Report-File out.rep\nNew-Report-File new.rep\nList-Reports\n"
                          "Merge-Report-File out.rep\nPrint-Report-File-Name\nClear-Reports\nGoto-Report\n");
    EXPECT_EQ(between(r.out, 1), "\n1 :\nWarning: Implicit signal consumption of signal increaseHour\n"
                                 "Sender: Buttons:1\nReceiver: Control:1\nDepth: 6\n");
    EXPECT_FALSE(between(r.out, 3).empty());
    EXPECT_EQ(between(r.out, 4), "1 1 1 1 1 1 0\n");
    EXPECT_EQ(between(r.out, 5), "Report file saved as: out.rep\n");
    EXPECT_EQ(between(r.out, 6), "New report file: new.rep\n");
    EXPECT_EQ(between(r.out, 7), "No reports found\n");
    EXPECT_EQ(between(r.out, 8), "");
    EXPECT_EQ(between(r.out, 9), "Current report file: new.rep\n");
    EXPECT_EQ(between(r.out, 10), "Reports cleared\n");
    EXPECT_EQ(between(r.out, 11), "No reports found\n");
    std::string out = s.file("out.rep");
    EXPECT_EQ(out.rfind(record, 0), 0u) << out;
    EXPECT_EQ(s.file("reports.rep"), out);
    // Merged into the table, the record is in the current file again.
    EXPECT_EQ(s.file("new.rep"), out);
}

TEST(ReportTranscript, BadReportInput)
{
    Scratch s;
    s.put("old.rep", "\n---------------------------------------------\n#Type: Deadlock\n#Id:\nDeadlock\n"
                     "#HashVal: 1\n#Path: 9 0\n");
    std::string longName(120, 'r');
    ChildResult r = s.run("Open-Report-File old.rep\nGoto-Path 1 1 0\nGoto-Report\nPrint-Path\n"
                          "Open-Report-File " + longName + "\nList-Reports\nPrint-Report-File-Name\n"
                          "Open-Report-File missing.rep\nPrint-Report-File-Name\n");
    EXPECT_EQ(between(r.out, 2), "Incorrect path.\nCheck that current SDL system version and exploration mode\n"
                                 "are consistent with the version and mode used when\ngenerating the report.\n");
    EXPECT_EQ(between(r.out, 3), "1 1 0\n");
    EXPECT_EQ(between(r.out, 4), "Cannot open report file: " + longName + "\n");
    EXPECT_NE(between(r.out, 5).find("Deadlock"), std::string::npos);
    EXPECT_EQ(between(r.out, 6), "Current report file: old.rep\n");
    EXPECT_EQ(between(r.out, 7), "Cannot open report file");
    EXPECT_EQ(between(r.out, 8), "Current report file: missing.rep\n");
}

TEST(ReportTranscript, GotoReportAmongSeveralAsksForItsNumber)
{
    Scratch s;
    s.put("two.rep", "\n---------------------------------------------\n#Type: Deadlock\n#Id:\nDeadlock\n"
                     "#HashVal: 1\n#Path: 1 0\n"
                     "\n---------------------------------------------\n#Type: Deadlock\n#Id:\nDeadlock\n"
                     "#HashVal: 2\n#Path: 1 1 0\n");
    ChildResult r = s.run("Open-Report-File two.rep\nGoto-Report 3\nPrint-Path\nGoto-Report 2\nPrint-Path\n");
    EXPECT_EQ(between(r.out, 1), "Number may not be bigger than 2\n");
    EXPECT_EQ(between(r.out, 2), "0\n");
    EXPECT_EQ(between(r.out, 4), "1 1 0\n");
}

TEST(CoverageTranscript, ShowSaveAndClear)
{
    Scratch s;
    ChildResult r = s.run("Show-Coverage-Viewer\nGoto-Path 1 1 1 1 0\nShow-Coverage-Viewer\n"
                          "Save-Coverage-Table cov.cov\nClear-Coverage-Table\nShow-Coverage-Viewer\n"
                          "Show-Report-Viewer\n");
    EXPECT_EQ(between(r.out, 0), "\nSymbol coverage :   0.00\nNo connection with the Switchboard\n");
    EXPECT_EQ(between(r.out, 2), "\nSymbol coverage :   6.15\nNo connection with the Switchboard\n");
    EXPECT_EQ(between(r.out, 3), "Test coverage table printed on file cov.cov\n");
    EXPECT_EQ(between(r.out, 4), "Test coverage table cleared\n");
    EXPECT_EQ(between(r.out, 5), "\nSymbol coverage :   0.00\nNo connection with the Switchboard\n");
    EXPECT_EQ(between(r.out, 6), "No connection with the Switchboard\n");
    EXPECT_FALSE(s.file("cov.cov").empty());
    ChildResult console = s.run("Goto-Path 1 1 1 1 0\nSave-Coverage-Table stdout\nSave-Coverage-Table /dev/full\n");
    EXPECT_EQ(between(console.out, 1), s.file("cov.cov") + "Test coverage table printed on file stdout\n");
    // A device that takes no data: the lost table is said, not "printed".
    EXPECT_EQ(between(console.out, 2), "Error closing file /dev/full\n");
}

TEST(LogTranscript, LogsAppendWhenTurnedOnAgainAndCommandLogsReplay)
{
    Scratch s;
    ChildResult r = s.run("Log-On log.txt\nPrint-Path\nLog-Off\nLog-On\nNext 1\nLog-Off\nLog-On\nLog-On\nLog-Off\n"
                          "Log-Off\nCommand-Log-On c.com\nNext 1\nCommand-Log-Off\nCommand-Log-Off\n");
    EXPECT_EQ(between(r.out, 7), "Log is already active\n");
    EXPECT_EQ(between(r.out, 9), "Log is not active\n");
    EXPECT_EQ(between(r.out, 13), "Command Log is not active\n");
    std::string log = s.file("log.txt");
    size_t first = log.find("Print-Path\n0\n"), second = log.find("Next 1\n");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
    EXPECT_EQ(s.file("c.com"), "Next 1\nCommand-Log-Off\n");
    ChildResult replay = s.run("Include-File c.com\nPrint-Path\n");
    EXPECT_NE(replay.out.find("Command Log is not active\n"), std::string::npos);
    EXPECT_NE(replay.out.find("1 0\n"), std::string::npos) << replay.out;
}

TEST(LogTranscript, PrintFileKeepsLongLinesWhole)
{
    Scratch s;
    std::string line(450, 'x');
    s.put("long.txt", line + "\nend");
    EXPECT_EQ(between(s.run("Print-File long.txt\n").out, 0), line + "\nend");
}

TEST(HelpTranscript, GeneralHelpAndSections)
{
    Scratch s;
    std::string wide(5000, 'w');
    s.put("help_val.hlp", "General\n#2 Ends the run\nmore\n#3 Quit it\n" + wide + "\n#x\n");
    ChildRun r;
    r.args = {"-nokrv"};
    r.workDir = s.dir;
    r.env = {{"KRVVALHELP", s.dir}};
    r.input = "Help\nHelp Exit\nHelp Quit\nHelp Top\nHelp nosuch\n";
    ChildResult out = runChild(r);
    EXPECT_EQ(between(out.out, 0), "General\n");
    EXPECT_EQ(between(out.out, 1), " Ends the run\nmore\n");
    EXPECT_EQ(between(out.out, 2), " Quit it\n" + wide + "\n");
    EXPECT_EQ(between(out.out, 3), "Sorry, an error is found in the help file\nSorry, no help is available about this\n");
    EXPECT_EQ(between(out.out, 4), "Command was not found\nType help to get available commands\n");

    r.env = {{"HOME", s.dir + "/none"}};
    r.input = "Help\n";
    EXPECT_EQ(between(runChild(r).out, 0),
              "Sorry, the help file is not available.\nEnvironment variable \"KRVVALHELP\" is not set.\n"
              "\nPlease set the environment variable \"KRVVALHELP\" to:\n<Velmora installation>\\krv\\krvdir\\wini386\n");
}
