/*
 * Sets and prints the report options, keeps the report file name, and presents the stored reports
 * as a tree in an external viewer. The option lines and the tree text are both gathered in the
 * shared ResultBuffer. Building the tree resets that buffer, so earlier contents must be used
 * before then.
 */
#include "explore/reports.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "explore/reports_upcalls.h"
#include "kernel/alloc.h"

// The position in this table is the kind number, so the order must match the kinds. The report
// file stores these names, and its reader rejects a name it does not find here.
const char *const xReportKindNames[xReportKindNameCount] = {
    "Deadlock",     "ImplSigCons",   "MaxQueueLength", "ChannelOutput", "Output",
    "Operator",     "Subrange",      "Index",          "Decision",      "Create",
    "Import",       "View",          "MaxTransLen",    "UserRule",      "MSCViolation",
    "MSCVerification", "Assertion",  "UserSpecified",  "Loop",          "Observer",
    "Optional",     "UnionTag",      "RefError",       "Choice",        "TreeWalk",
    "Dummy",        "MSCParse",
};

// Repeats a value 25 times. If xReportKindCount grew beyond that, the further entries would
// silently become 0; if it shrank, the initializers would not compile.
#define X25(v) v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v
const int32_t xDefaultReportActions[xReportKindCount] = {X25(xReportPrune)};
const int32_t xDefaultReportLogLevels[xReportKindCount] = {X25(xLogOne)};
#undef X25

void xDefaultReportOptions()
{
    memcpy(xReportActions, xDefaultReportActions, sizeof xReportActions);
    memcpy(xReportLogLevels, xDefaultReportLogLevels, sizeof xReportLogLevels);
}

// The value itself picks the line: action 2 for kind 0 gives "Define-Report-Abort Deadlock".
// Values outside 0 to 2 have no line and are skipped even when all is set.
void xWriteReportOptions(int all)
{
    static const char *const actionLines[] = {"Define-Report-Continue %s\n",
                                              "Define-Report-Prune %s\n",
                                              "Define-Report-Abort %s\n"};
    static const char *const levelLines[] = {"Define-Report-Log %s Off\n",
                                             "Define-Report-Log %s One\n",
                                             "Define-Report-Log %s All\n"};
    char line[80];
    for (int kind = 0; kind < xReportKindCount; kind++) {
        int32_t action = xReportActions[kind];
        if ((!all && action == xDefaultReportActions[kind]) || action < 0 || action > 2) continue;
        snprintf(line, sizeof line, actionLines[action], xReportKindNames[kind]);
        xAppendToResult(line);
    }
    for (int kind = 0; kind < xReportKindCount; kind++) {
        int32_t level = xReportLogLevels[kind];
        if ((!all && level == xDefaultReportLogLevels[kind]) || level < 0 || level > 2) continue;
        snprintf(line, sizeof line, levelLines[level], xReportKindNames[kind]);
        xAppendToResult(line);
    }
}

char xReportFileName[xReportFileNameSize] = "";

int xSetReportFileName(const char *name)
{
    // The >= leaves room for the terminator: with a size of 116, names of up to 115 characters
    // fit.
    if (!name || strlen(name) >= sizeof xReportFileName) return 0;
    strcpy(xReportFileName, name);
    return 1;
}

void xInitReports()
{
    xDefaultReportOptions();
    xReportBucket(0);   // allocates the table
}

// The report viewer's tree text and the viewer itself.

namespace {

constexpr int xTreeLabelLength = 20;
constexpr long xTreeTextLimit = 199998;

// The format must use a, b and s in that order. It may leave out b when s is null, and output
// beyond 159 characters is cut.
void appendf(const char *format, int a, int b = 0, const char *s = nullptr)
{
    char line[160];
    if (s)
        snprintf(line, sizeof line, format, a, b, s);
    else
        snprintf(line, sizeof line, format, a, b);
    xAppendToResult(line);
}

}  // namespace

int xWordLength(const char *text)
{
    int n = 0;
    while (text[n] && text[n] != ' ' && text[n] != '\n') n++;
    return n;
}

// Double quotes are dropped because they would end a label early. A line end starts a new label
// unless it is the last character, which avoids an empty label at the end.
void xAppendTreeText(const char *text)
{
    if (!text) {
        xAppendToResult("\"\"");
        return;
    }
    std::string labels = "\"";
    int length = 0;
    for (const char *p = text; *p; p++) {
        char c = *p;
        if (c == '"') continue;
        if (c == '\n') {
            if (p[1]) {
                labels += "\" \"";
                length = 0;
            }
            continue;
        }
        labels += c;
        length++;
        // The length already includes the blank. At 15, a next word of 5 characters stays (20) and
        // one of 6 starts a new label (21). A longer word is never split.
        if (c == ' ' && length + xWordLength(p + 1) > xTreeLabelLength) {
            labels += "\" \"";
            length = 0;
        }
    }
    labels += "\"";
    xAppendToResult(labels.c_str());
}

void xBuildReportTree()
{
    xResetResult();
    xAppendToResult("tree \"Report Viewer\" \n");
    int total = xCountReports();
    if (total == 0)
        xAppendToResult("1 1 EXPANDED \"No reports\"\n");
    else if (total == 1)
        xAppendToResult("1 1 EXPANDED \"1 report\"\n");
    else
        appendf("%d 1 EXPANDED \"%d reports\"\n", 1, total);
    int node = 2, listed = 0;
    bool cut = false;
    for (int kind = 0; kind < xReportKindCount && !cut; kind++) {
        bool first = true;
        int number = 0;
        for (ReportRecord *r = xNextReport(nullptr); r && !cut; r = xNextReport(r)) {
            // Counts records of all kinds, so it must come before the kind test: Goto-Report needs
            // the position in the whole table. If record 1 is an Output and record 2 a Deadlock,
            // the Deadlock entry is node 3 under heading 2 and carries number 2.
            number++;
            if (r->kind != kind) continue;
            if (first) {
                appendf("%d 2 COLLAPSED \"%d %s\"\n", node++, xCountReportsOfKind(kind),
                        xReportKindNames[kind]);
                first = false;
            }
            appendf("%d 3 COLLAPSED ", node++);
            xAppendTreeText(r->text);
            appendf(" \"Depth: %d\"", xListLength(r->path));
            xAppendToResult("\n");
            appendf("DOUBLECLICK %d \"Goto\" \"log Goto-Report %d\"\n", 25101, number);
            listed++;
            // Tested after a complete entry, so the text may pass the limit by that entry but
            // never ends inside one.
            cut = ResultBuffer && xResultEnd - ResultBuffer > xTreeTextLimit;
        }
    }
    if (cut) {
        char line[100];
        snprintf(line, sizeof line, "Could only show %d out of totally %d down nodes\n", listed,
                 total);
        xPrintString(line);
    }
}

// A viewer is started when none is known or the known one has died. Mode and parent go only to a
// new viewer, and the parent line is sent before the tree takes over the buffer.
int xShowReportViewer()
{
    if (xTreeToolId == 0 || !xSBToolAlive(xTreeToolId)) {
        if (!xStartTreeViewer()) return 0;
        xSBSend(xTreeToolId, 14101, "treemode");
        if (xGuiToolId != 0) {
            char line[40];
            snprintf(line, sizeof line, "parent %d \n", (int)xGuiToolId);
            xResetResult();
            xAppendToResult(line);
            xSBSend(xTreeToolId, 14101, ResultBuffer);
        }
    }
    xBuildReportTree();
    return xSBSend(xTreeToolId, 14101, ResultBuffer ? ResultBuffer : "") == 0;
}

void xUpdateReportViewer()
{
    // An id of 0 means no viewer was opened, and none is started here. A known viewer that has
    // died is started again.
    if (xTreeToolId != 0) xShowReportViewer();
}
