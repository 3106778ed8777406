// Report and coverage commands: list and visit reports, manage the report
// file, show the viewers, and save, clear and show the coverage tables.
#include "monitor/reportcmds.h"

#include <cstdio>
#include <string>

#include "comm/sbclient.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "host/tempfile.h"
#include "kernel/idnode.h"
#include "monitor/coverage.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/reportpopup.h"
#include "monitor/sbservices.h"
#include "monitor/scope.h"
#include "monitor/sigdefcmds.h"
#include "monitor/symtable.h"
#include "monitor/treeviewer.h"
#include "monitor/upcalls.h"

namespace {

void say(const std::string &text) { xPrintString(text.c_str()); }

// A report file name, refused (with the reports kept) when it does not fit.
int readReportFileName(const char *help, std::string &name)
{
    if (!xReadPlainFileName(help, name)) return 0;
    // The name must be shorter than the limit, which leaves room for the terminating null.
    if (name.size() >= (size_t)xReportFileNameSize) {
        say("Cannot open report file: " + name + "\n");
        return 0;
    }
    return 1;
}

// The table printer finds its output through a global, which is reset here because the callers
// close the file right afterwards.
void printCoverageTables(FILE *file)
{
    xCoverageTableFile = file;
    xPrintCoverageTable(&SymbolTableRoot, 1, 1);
    xPrintCoverageTable(&SymbolTableRoot, 1, 2);
    xCoverageTableFile = nullptr;
}

}  // namespace

void xCmdListReports()
{
    int number = 0;
    // A null argument starts the walk, and a null result ends it.
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) {
        char head[40];
        snprintf(head, sizeof head, "\n%d :\n", ++number);
        say(std::string(head) + (r->text ? r->text : ""));
        snprintf(head, sizeof head, "Depth: %d\n", xListLength(r->path));
        say(head);
    }
    if (number == 0) say("No reports found\n");
}

void xCmdGotoReport()
{
    int count = xCountReports();
    if (count == 0) {
        say("No reports found\n");
        return;
    }
    int32_t chosen = 1;
    // A single report is taken without asking, with the number 1 set above.
    if (count > 1 && !xReadIntInRange("Report number : ", &chosen, 1, count)) return;
    ReportRecord *report = xReportByNumber(chosen);
    if (!report) return;
    // Kept to return to if the report's path cannot be followed. Both path copies are owned here
    // and freed at the end.
    TreePath old = xCopyCurrentPath();
    xGotoPath(report->path);
    TreePath reached = xCopyCurrentPath();
    // Arrival is judged by comparing paths: if the walk ended elsewhere, the report does not fit
    // this system and the old position is restored.
    if (xEqTreePath(reached, report->path)) {
        xPrintCurrentNodeTrace();
        // The trace is turned on only if it is off, so a trace already running is not started
        // twice.
        if (xBrokerConnected && xMscTraceAutopopup && !xInCommandFile() && !xMscTraceIsOn()) xMscTraceOn();
    } else {
        say("Incorrect path.\nCheck that current SDL system version and exploration mode\n"
            "are consistent with the version and mode used when\ngenerating the report.\n");
        xGotoPath(old);
    }
    xFreeTreePath(&old);
    xFreeTreePath(&reached);
    // Needed after success and failure alike, since the current node was moved in both cases.
    xSetScopeFromNode();
}

void xCmdClearReports()
{
    xNavClearReports();
    say("Reports cleared\n");
}

void xCmdOpenReportFile()
{
    std::string name;
    if (!readReportFileName(" Name of existing file (*.rep) : ", name)) return;
    // Clearing first leaves only the reports of the opened file in the table, while merging adds
    // to those present.
    xNavClearReports();
    xSetReportFileName(name.c_str());
    xReadReportFile(xReportFileName);
}

void xCmdMergeReportFile()
{
    std::string name;
    // The name is used only for this read and does not become the report file name, so the length
    // limit does not apply.
    if (!xReadPlainFileName(" Name of existing file (*.rep) : ", name)) return;
    xReadReportFile(name.c_str());
    // The report file follows every change of the table.
    xWriteReportFile();
}

void xCmdSaveAsReportFile()
{
    std::string name;
    if (!readReportFileName(" Legal filename (*.rep) : ", name)) return;
    // From here on the new name is the current one, so later writes go to that file too.
    xSetReportFileName(name.c_str());
    xWriteReportFile();
    say("Report file saved as: " + name + "\n");
}

void xCmdNewReportFile()
{
    std::string name;
    if (!readReportFileName(" Legal filename (*.rep) : ", name)) return;
    xSetReportFileName(name.c_str());
    // Must come before the write, or the new file would start with the old reports.
    xNavClearReports();
    xWriteReportFile();
    say("New report file: " + name + "\n");
}

void xCmdPrintReportFileName() { say(std::string("Current report file: ") + xReportFileName + "\n"); }

void xCmdShowReportViewer()
{
    if (!xBrokerConnected) {
        say("No connection with the Switchboard\n");
        return;
    }
    // A command file gets no viewer and no message, but a missing connection is reported to it as
    // well.
    if (CommandSource == xCommandFileCS) return;
    if (!xShowReportViewer()) {
        say("Cannot send command to report viewer.\n");
        return;
    }
    xSBSend(xTreeToolId, 3160, "");
}

void xCmdSaveCoverageTable()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 0, name, "cov")) return;
    printCoverageTables(file);
    // The file was opened by xReadFileName and is handed over here, so it is not used afterwards.
    xCloseSavedFile(file, name, "Test coverage table printed on file ");
}

void xCmdClearCoverageTable()
{
    xClearCoverageTable(&SymbolTableRoot);
    say("Test coverage table cleared\n");
}

void xCmdShowCoverageViewer()
{
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&SymbolTableRoot, &covered, &total);
    char text[60];
    // Three covered symbols of eight print as 37.50; a total of zero prints 0.00 instead of
    // dividing by it.
    snprintf(text, sizeof text, "\nSymbol coverage : %6.2f\n", total > 0 ? covered * 100.0 / total : 0.0);
    say(text);
    if (!xBrokerConnected) {
        say("No connection with the Switchboard\n");
        return;
    }
    const char *error = nullptr;
    const char *name = xTempFileName(nullptr, &error);
    if (!name) {
        if (error) say(error);
        return;
    }
    FILE *file = fopen(name, "w");
    if (!file) {
        say(std::string("File ") + name + " could not be created\n");
        return;
    }
    printCoverageTables(file);
    // Closed before the viewer is asked, so that the buffered text is in the file when it is read.
    fclose(file);
    if (!xShowInCoverageViewer(name)) {
        say("\nUnable to start coverage viewer.\n");
        // Removed only if no viewer took it; otherwise the file stays for the viewer.
        xRemoveTempFile(name);
    }
}

void xCmdTestStartTreeViewer() { xStartTreeViewer(); }

void xCmdTestPrintReportTree()
{
    // The result buffer is shared, so it is emptied before the tree is built and again after
    // printing.
    xResetResult();
    xBuildReportTree();
    xPrintString(ResultBuffer);
    xResetResult();
}

void xCmdTestReleaseTree()
{
    BehaviourTreeNode *node = xTreeCurrent;
    if (!node) return;
    if (node == xTreeRoot) {
        // The root stays: only what grew below it goes.
        xFreeChildren(node);
    } else {
        // Leaves the node before it is unlinked and freed, so that xTreeCurrent does not point to
        // freed memory.
        xGoUp(1);
        // Without a previous sibling the node is its parent's first child, so the parent's link
        // moves on instead.
        if (node->prev)
            node->prev->next = node->next;
        else
            node->parent->first = node->next;
        if (node->next) node->next->prev = node->prev;
        xFreeTreeNode(node);
    }
    // The current state has to follow the node that is current now, as the old one may have gone
    // with the freed node.
    xCurrentSystemState = xTreeCurrent->state;
    xSetScopeFromNode();
}
