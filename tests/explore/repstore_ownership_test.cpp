// Who frees a record: the table and each node list hold one each, and the
// last to let go frees it. Run under ASan and LSan these also catch double
// frees; the block count catches leaks in every build.
#include <gtest/gtest.h>

#include "explore/reports.h"
#include "kernel/alloc.h"
#include "tests/explore/repstore_fixture.h"

using RepOwnership = RepTest;

TEST_F(RepOwnership, TableClearedBeforeTheNodesLetGo)
{
    int64_t blocks = xOutstandingKernelBlocks();
    // Two nodes' lists, each filed into the table.
    PtrList node1 = nullptr, node2 = nullptr;
    for (int i = 0; i < 3; i++) {
        ReportRecord *r = rsReport(xDeadlockReport, "Deadlock\n", 100 + i, {1, i + 1});
        xHoldReport(r);
        xListAppend(&node1, r);
        ReportRecord *same = rsReport(xDeadlockReport, "Deadlock\n", 100 + i, {2, i + 1});
        xHoldReport(same);
        xListAppend(&node2, same);
    }
    for (PtrList list : {node1, node2})
        for (int i = 0; list[i]; i++) xFileReport(static_cast<ReportRecord *>(list[i]), &xTreeFiling);
    EXPECT_EQ(xCountReports(), 3);

    xClearReports();
    EXPECT_EQ(xCountReports(), 0);
    for (PtrList *list : {&node1, &node2}) {
        for (int i = 0; (*list)[i]; i++) {
            ReportRecord *r = static_cast<ReportRecord *>((*list)[i]);
            EXPECT_STREQ(r->text, "Deadlock\n");   // still alive for the node
            xDropReport(&r);
        }
        xListFree(list);
    }
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

TEST_F(RepOwnership, NodesLetGoBeforeTheTable)
{
    int64_t blocks = xOutstandingKernelBlocks();
    ReportRecord *r = rsReport(xLoopReport, "Loop detected\n", 42, {1});
    xHoldReport(r);   // its node
    xFileReport(r, &xTreeFiling);
    ReportRecord *nodeView = r;
    xDropReport(&nodeView);   // the node is freed
    EXPECT_EQ(nodeView, nullptr);
    ASSERT_EQ(rsTable(), std::vector<ReportRecord *>{r});
    EXPECT_STREQ(r->text, "Loop detected\n");
    xClearReports();
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

TEST_F(RepOwnership, DisplacedRecordsAreFreedByTheirLastHolder)
{
    int64_t blocks = xOutstandingKernelBlocks();
    // Read from a file: only the table holds it, so displacing frees it.
    rsWriteFile("old.rep",
                "\n---------------------------------------------\n#Type: Deadlock\n#Id:\n"
                "Deadlock\n#HashVal: 7\n#Path: 1 1 1 0\n");
    xReadReportFile("old.rep");
    ASSERT_EQ(xCountReports(), 1);
    ReportRecord *fromNode = rsReport(xDeadlockReport, "Deadlock\n", 7, {1, 1});
    xHoldReport(fromNode);
    EXPECT_EQ(xFileReport(fromNode, &xTreeFiling), xReportInTable);

    // Held by a node too: displacing leaves it to the node.
    ReportRecord *shorter = rsReport(xDeadlockReport, "Deadlock\n", 7, {1});
    xHoldReport(shorter);
    EXPECT_EQ(xFileReport(shorter, &xTreeFiling), xReportInTable);
    EXPECT_EQ(rsTable(), std::vector<ReportRecord *>{shorter});
    EXPECT_STREQ(fromNode->text, "Deadlock\n");

    xDropReport(&fromNode);
    xClearReports();
    xDropReport(&shorter);
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}

TEST_F(RepOwnership, ReadRecordsClearedLeaveNothing)
{
    int64_t blocks = xOutstandingKernelBlocks();
    std::string record = "\n---------------------------------------------\n#Type: Loop\n#Id:\n"
                         "Loop detected\n#HashVal: -2004308245\n#Path: 3 0\n";
    rsWriteFile("loops.rep", record + record);
    xReadReportFile("loops.rep");
    xReadReportFile("loops.rep");
    EXPECT_EQ(xCountReports(), 4);
    xClearReports();
    EXPECT_EQ(xOutstandingKernelBlocks(), blocks);
}
