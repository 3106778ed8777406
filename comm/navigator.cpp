// The navigator: the way up, the current node and the transitions that can
// follow it, in a tree viewer whose menu entries come back as remote
// commands (25101).
#include <cstdio>
#include <string>

#include "comm/frontend.h"
#include "comm/sbclient.h"
#include "comm/upcalls.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/trace_upcalls.h"
#include "kernel/lists.h"
#include "kernel/upcalls.h"

namespace {

constexpr int xNavigatorLabelLength = 30;
// Tested after a child's entry is complete, so the text may pass it by one entry.
constexpr long xNavigatorTextLimit = 199998;

// Stops at the terminator, so a line shorter than four characters is not overrun.
void skipFour(const char *&p)
{
    for (int i = 0; i < 4 && *p; i++)
        p++;
}

// A format with a single %d leaves b unused.
void appendLine(const char *format, int a, int b = 0)
{
    char line[120];
    snprintf(line, sizeof line, format, a, b);
    xAppendToResult(line);
}

void appendFirstTrace(BehaviourTreeNode *node)
{
    if (!node->events || !node->events[0]) {
        xAppendToResult("\"Empty trace\"");
        return;
    }
    std::string label;
    xAppendNavigatorLabel(label, node->events[0]->text, 1);
    xAppendToResult(label.c_str());
}

long textLength() { return ResultBuffer ? xResultEnd - ResultBuffer : 0; }

// Returns 1 when the viewer took the tree. knownAlive skips the probe for a caller that has just
// made it.
int sendTree(int knownAlive)
{
    // Forgetting a dead viewer makes the next test start a new one.
    if (xNavigatorToolId != 0 && !knownAlive && !xSBToolAlive(xNavigatorToolId))
        xNavigatorToolId = 0;
    if (xNavigatorToolId == 0) {
        int tool = xSBStartTool(14000);
        if (tool <= 0)
            return 0;
        xNavigatorToolId = tool;
        // The mode and parent settings are sent once per viewer, ahead of its first tree.
        xSBSend(tool, 14101, "treemode\n");
        if (xGuiToolId != 0) {
            char line[40];
            snprintf(line, sizeof line, "parent %d \n", static_cast<int>(xGuiToolId));
            xSBSend(tool, 14101, line);
        }
    }
    // Must come before the send, because it fills the ResultBuffer that is sent.
    xUpdateNavigator();
    return xSBSend(xNavigatorToolId, 14101, ResultBuffer ? ResultBuffer : "") == 0;
}

}  // namespace

// Each text line becomes at least one quoted piece. As a trace text, "    abc\n    def\n" gives
// "abc" "def".
void xAppendNavigatorLabel(std::string &out, const char *text, int traceText)
{
    if (!text) {
        out += "\"\"";
        return;
    }
    const char *p = text;
    if (traceText)
        skipFour(p);
    out += '"';
    int count = 1;
    while (*p) {
        char c = *p;
        if (c == '\n') {
            p++;
            if (traceText)
                skipFour(p);
            // A final new line opens no piece.
            if (!*p)
                break;
            out += "\" \"";
            count = 1;
            continue;
        }
        // Before a word; a still empty piece stays open.
        if (c != ' ' && p > text && p[-1] == ' ' && count > 1 &&
            count + xWordLength(p) > xNavigatorLabelLength) {
            // The count starts at 1, so after 24 characters it is 25: a word of 6 makes 31 and
            // opens a new piece, while one of 5 makes 30 and stays. Words are never cut, so a long
            // one can exceed the limit.
            out += "\" \"";
            count = 1;
        }
        // A quote inside the text would end the piece early, so it is dropped, though still
        // counted.
        if (c != '"')
            out += c;
        count++;
        p++;
    }
    out += '"';
}

// Only builds the text in the result buffer; sendTree passes it to the viewer.
void xUpdateNavigator()
{
    BehaviourTreeNode *node = xTreeCurrent;
    // Expands the node unless its reports prune it, and files the reports.
    xStoreNodeReports(node, 1);
    // Cleared after the reports are stored, so nothing that step leaves in the buffer gets into
    // the tree.
    xResetResult();
    xAppendToResult("tree \"Navigator\" \n");
    appendLine("%d 1 EXPANDED ", 1);
    if (!node->parent) {
        xAppendToResult("\"No up node\"\n");
    } else {
        xAppendToResult("\"Up 1:\"");
        // The label is the current node's own first event, that is, the transition that going up
        // would undo.
        appendFirstTrace(node);
        xAppendToResult("\n");
        appendLine("DOUBLECLICK %d \"Up 1\" \"log Up 1\"\n", 25101);
        appendLine("NORMAL %d \"Up to Top\" \"log top\"\n", 25101);
        appendLine("NORMAL %d \"Continue Up\" \"log Continue-Up-Until-Branch\"\n", 25101);
    }
    if (!node->first) {
        appendLine("%d 2 COLLAPSED \"No down node\"", 2);
        for (int i = 0; node->reports && node->reports[i]; i++) {
            // A quoted blank sets each report apart from the label before it.
            std::string label = "\" \"";
            xAppendNavigatorLabel(label, node->reports[i]->text, 0);
            xAppendToResult(label.c_str());
        }
        xAppendToResult("\n");
        return;
    }
    // The child the remembered path goes on with at this depth.
    int onPath = xTreePath && xListLength(xTreePath) > xTreeDepth
                     ? static_cast<int>(reinterpret_cast<intptr_t>(xTreePath[xTreeDepth]))
                     : 0;
    // Counted beforehand because the loop below may stop early and its message needs the full
    // number.
    int total = 0;
    for (BehaviourTreeNode *c = node->first; c; c = c->next)
        total++;
    int k = 0;
    for (BehaviourTreeNode *c = node->first; c; c = c->next) {
        k++;
        // Entry 1 is the way up, so child k gets number k + 1.
        appendLine("%d 2 COLLAPSED ", k + 1);
        // If the path holds 2 at this depth, the second child reads "*** Next 2:". An onPath of 0
        // marks none, as k starts at 1.
        appendLine(k == onPath ? "\"*** Next %d:\"" : "\"Next %d:\"", k);
        appendFirstTrace(c);
        xAppendToResult("\n");
        appendLine("DOUBLECLICK %d \"Goto\" \"log Next %d\"\n", 25101, k);
        appendLine("NORMAL %d \"Continue\" \"log Continue-Until-Branch %d\"\n", 25101, k);
        if (textLength() > xNavigatorTextLimit) {
            char line[100];
            snprintf(line, sizeof line, "Could only show %d out of totally %d down nodes\n", k,
                     total);
            xPrintString(line);
            break;
        }
    }
}

int xSendNavigatorTree()
{
    return sendTree(0);
}

void xShowNavigator()
{
    if (xSendNavigatorTree())
        xSBSend(xNavigatorToolId, 3160, nullptr);
}

// Unlike xSendNavigatorTree, this never starts a viewer: with none running it returns 0.
int xRefreshNavigator()
{
    if (xNavigatorToolId == 0)
        return 0;
    if (!xSBToolAlive(xNavigatorToolId)) {
        xNavigatorToolId = 0;
        return 0;
    }
    return sendTree(1);
}

void xStopNavigator()
{
    if (xNavigatorToolId != 0)
        xSBStopTool(xNavigatorToolId);
    // With the id cleared, the next xSendNavigatorTree starts a fresh viewer and repeats its
    // settings.
    xNavigatorToolId = 0;
}
