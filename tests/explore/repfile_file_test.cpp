/*
 * Writes the report table to a file, reads such files back, and compares bytes, records and
 * messages. Records are filed with fileAll and stored by xWriteReportFile, and snapshot() takes
 * copies that outlive xClearReports, so the tables before and after a round trip can be compared.
 * The table is global, so a test that fills it clears it before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "explore/reports.h"
#include "kernel/alloc.h"
#include "tests/explore/repstore_fixture.h"

namespace {

const std::string dashes = "\n---------------------------------------------\n";

// text has to end with its own newline, since #HashVal follows it directly, and path has to carry
// the closing 0; an empty path is just "0".
std::string record(const char *kind, const char *text, const char *code, const char *path)
{
    return dashes + "#Type: " + kind + "\n#Id:\n" + text + "#HashVal: " + code + "\n#Path: " +
           path + "\n";
}

void fileAll(std::initializer_list<ReportRecord *> records)
{
    for (ReportRecord *r : records) xFileReport(r, &xTreeFiling);
}

struct Snapshot {
    int32_t kind;
    std::string text;
    uint32_t code;
    std::vector<int> path;
    bool operator==(const Snapshot &) const = default;
};

std::vector<Snapshot> snapshot()
{
    std::vector<Snapshot> all;
    for (ReportRecord *r : rsTable()) all.push_back({r->kind, r->text, r->code, rsNumbers(r->path)});
    return all;
}

}  // namespace

using RepFile = RepTest;

// Loop (bucket 573) comes before Deadlock (bucket 5962).
TEST_F(RepFile, GoldenBytes)
{
    // Codes are unsigned in memory but written as signed decimals: 0xF0F0F0F0 is 4042322160, and
    // less 4294967296 that gives -252645136.
    fileAll({rsReport(xDeadlockReport, "Deadlock\n", 0xF0F0F0F0u, {1, 2}),
             rsReport(xLoopReport, "Loop detected\n", 0x8888AEEBu, {1, 1, 1})});
    xWriteReportFile();
    EXPECT_EQ(rsFile("reports.rep"),
              record("Loop", "Loop detected\n", "-2004308245", "1 1 1 0") +
                  record("Deadlock", "Deadlock\n", "-252645136", "1 2 0"));
    xClearReports();
}

TEST_F(RepFile, EmptyTableWritesAnEmptyFile)
{
    // The old text must be gone afterwards: an empty table still truncates the file.
    rsWriteFile("reports.rep", "old contents");
    xWriteReportFile();
    EXPECT_EQ(rsFile("reports.rep"), "");
}

TEST_F(RepFile, RoundTripSwapsRecordsOfOneBucket)
{
    fileAll({rsReport(xImplSigConsReport,
                      "Warning: Implicit signal consumption of signal increaseHour\n"
                      "Sender: Buttons:1\nReceiver: Control:1\n",
                      5, {1, 1, 1, 1, 1, 1}),
             rsReport(xUserRuleReport, "User-defined rule satisfied\n", 9978, {}),
             rsReport(xTreeWalkReport, "x\n", 0xFFFFFFFFu, {12, 3})});
    std::vector<Snapshot> before = snapshot();
    xWriteReportFile();
    xClearReports();
    xReadReportFile("reports.rep");
    std::vector<Snapshot> after = snapshot();
    ASSERT_EQ(after.size(), 3u);
    // Codes 5 and 9978 both leave 5 when divided by 9973, so they share a bucket, and reading the
    // file back turns that pair round. 0xFFFFFFFF leaves 5088 and keeps its place.
    EXPECT_EQ(after[0], before[1]);
    EXPECT_EQ(after[1], before[0]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_NE(xReportByNumber(1)->path, nullptr);   // an empty path, not a missing one
    xClearReports();
}

TEST_F(RepFile, MalformedFiles)
{
    const std::string good = record("Deadlock", "Deadlock\n", "7", "1 0");
    // output is the exact text printed, kept the table left after reading; kind 0 is Deadlock, 18
    // is Loop. Complete records before a fault stay and the broken one is dropped. The long code
    // 4294967303 is 4294967296 + 7, hence 7.
    struct Row {
        const char *name;
        std::string bytes;
        std::string output;
        std::vector<Snapshot> kept;
    } rows[] = {
        {"empty", "", "", {}},
        {"complete", good, "", {{0, "Deadlock\n", 7, {1}}}},
        {"unknown kind", good + record("Foo", "x\n", "1", "0"),
         "Unknown error type: Foo\nSyntax error in report file\n", {{0, "Deadlock\n", 7, {1}}}},
        {"never raised kind", record("MSCParse", "x\n", "1", "0"),
         "Unknown error type: MSCParse\nSyntax error in report file\n", {}},
        {"cut after HashVal", good + dashes + "#Type: Loop\n#Id:\nLoop detected\n#HashVal:",
         "Syntax error in report file\n", {{0, "Deadlock\n", 7, {1}}}},
        {"path without its 0", record("Loop", "L\n", "1", "1 2"), "Syntax error in report file\n",
         {}},
        {"wrong keyword", dashes + "#Kind: Loop\n", "Syntax error in report file\n", {}},
        {"CR LF lines",
         "\r\n---------------------------------------------\r\n#Type: Deadlock\r\n#Id:\r\n"
         "Dead\r\nlock\r\n#HashVal: -252645136\r\n#Path: 2 1 0\r\n",
         "", {{0, "Dead\nlock\n", 0xF0F0F0F0u, {2, 1}}}},
        {"64-bit code keeps its low 32 bits", record("Loop", "L\n", "4294967303", "0"), "",
         {{18, "L\n", 7, {}}}},
        {"text without any #", std::string(10 * 1024 * 1024, 'x'), "", {}},
        {"long text", record("Loop", (std::string(300000, 'y') + "\n").c_str(), "1", "0"), "",
         {{18, std::string(300000, 'y') + "\n", 1, {}}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Counted before the read and again after clearing, so a record abandoned halfway must
        // have been freed as well.
        int64_t blocks = xOutstandingKernelBlocks();
        rsWriteFile("in.rep", row.bytes);
        std::string out = rsCapture([] { xReadReportFile("in.rep"); });
        EXPECT_EQ(out, row.output);
        EXPECT_EQ(snapshot(), row.kept);
        xClearReports();
        EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
    }
}

TEST_F(RepFile, MissingFile)
{
    EXPECT_EQ(rsCapture([] { xReadReportFile("absent.rep"); }), "Cannot open report file");
    EXPECT_EQ(xCountReports(), 0);
}

TEST_F(RepFile, UnwritableFile)
{
    // Directories take the files' names, so opening them for writing fails. For reports.rep, the
    // name in use at first, that passes silently; for the name set below a message appears.
    std::filesystem::create_directory("reports.rep");
    std::filesystem::create_directory("mine.rep");
    fileAll({rsReport(xDeadlockReport, "Deadlock\n", 1, {1})});
    EXPECT_EQ(rsCapture([] { xWriteReportFile(); }), "");
    ASSERT_EQ(xSetReportFileName("mine.rep"), 1);
    EXPECT_EQ(rsCapture([] { xWriteReportFile(); }), "Cannot open report file: mine.rep\n");
    // A failed write leaves the report in the table.
    EXPECT_EQ(xCountReports(), 1);
    xClearReports();
}
