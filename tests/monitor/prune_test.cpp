// Pruning the MSC violation reports that a longer sequence makes redundant.
#include <gtest/gtest.h>

#include "monitor/verifymsc.h"
#include "tests/explore/repstore_fixture.h"

namespace {

class Prune : public RepTest {};

// Files a report and checks that the table took it as a new record, for which each call in a test
// passes a different code. The table holds the record, so the pointer is good after pruning if the
// report stays or if the test has taken a hold of its own.
ReportRecord *file(int32_t kind, const char *text, uint32_t code)
{
    ReportRecord *r = rsReport(kind, text, code, {1});
    EXPECT_EQ(xFileReport(r, &xTreeFiling), xReportInTable);
    return r;
}

}  // namespace

TEST_F(Prune, ShorterViolationsGoAndAHeldRecordKeepsItsKind)
{
    ReportRecord *m1 = file(xMSCViolationReport, "MSC violation\nMSC sequence: m1.", 11);
    file(xMSCViolationReport, "MSC violation\nMSC sequence: m1 m2.", 12);
    ReportRecord *m3 = file(xMSCViolationReport, "MSC violation\nMSC sequence: m1 m2 m3.", 13);
    file(xDeadlockReport, "Deadlock\n", 14);
    // A tree node's list holds the first one too.
    xHoldReport(m1);
    std::string out = rsCapture([] { xPruneMscReports(); });
    // The sequence m1 begins both longer ones and m1 m2 begins the longest, so two of the four
    // reports go. The deadlock report is of another kind and stays.
    EXPECT_EQ(out, "\n2 violation reports were removed\nNo of reports now: 2.\n");
    std::vector<ReportRecord *> left = rsTable();
    ASSERT_EQ(left.size(), 2u);
    // The order of the remaining records is not fixed, so both places are tried.
    EXPECT_TRUE(left[0] == m3 || left[1] == m3);
    EXPECT_FALSE(xReportTableHolds(m1));
    EXPECT_EQ(m1->kind, xMSCViolationReport);
    // The table has given up its hold and the test's own is left. Without xHoldReport above, m1
    // could not be read at this point; the drop below ends that hold.
    EXPECT_EQ(m1->holders, 1);
    xDropReport(&m1);
    std::string saved = rsFile("reports.rep");
    // The full stop matters: the kept report also contains "m1 m2", but followed by a blank, so
    // these searches find just the removed sequences.
    EXPECT_EQ(saved.find("sequence: m1."), std::string::npos);
    EXPECT_EQ(saved.find("m1 m2."), std::string::npos);
    EXPECT_NE(saved.find("m1 m2 m3."), std::string::npos);
}

TEST_F(Prune, AVerifiedSequenceRemovesItsPrefixes)
{
    file(xMSCViolationReport, "MSC violation\nMSC sequence: a.", 21);
    file(xMSCViolationReport, "MSC violation\nMSC sequence: b.", 22);
    file(xMSCVerificationReport, "MSC verified\nMSC sequence: a b.", 23);
    file(xMSCViolationReport, "No sequence here\n", 24);
    std::string out = rsCapture([] { xPruneMscReports(); });
    // The sequence a begins the verified a b and goes. The sequence b is part of it but not its
    // beginning, so it stays, as does the report without a sequence. Of four reports three remain,
    // two of them violations.
    EXPECT_EQ(out, "\n1 violation reports were removed\nNo of reports now: 3.\n");
    EXPECT_EQ(xCountReportsOfKind(xMSCViolationReport), 2);
}

TEST_F(Prune, NothingMarkedPrintsNothing)
{
    file(xMSCViolationReport, "MSC violation\nMSC sequence: x.", 31);
    file(xMSCViolationReport, "MSC violation\nMSC sequence: y.", 32);
    // Neither sequence begins the other, and without a removal even the count of reports is left
    // out.
    EXPECT_EQ(rsCapture([] { xPruneMscReports(); }), "");
    EXPECT_EQ(xCountReports(), 2);
}
