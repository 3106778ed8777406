// The MSC trace in the MSC editor: a diagram of the remembered path's MSC
// lines, the current node's statements selected. Each node keeps the
// editor's statement id of each of its lines (0 = not inserted).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "comm/frontend.h"
#include "comm/sbclient.h"
#include "explore/tree.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/upcalls.h"

namespace {

int32_t mscTraceOn = 0;
int32_t diagramEditor = 0;   // the editor that made xMscTraceDiagram
int noPopup = -1;            // read at the first selection

int lineCount(BehaviourTreeNode *node)
{
    return xListLength(reinterpret_cast<PtrList>(node->mscLines));
}

// The request's reply as two integers after optional blanks.
int request(int message, const std::string &body, int *first, int *second)
{
    char *reply = nullptr;
    int status = xSBRequest(xMscEditorToolId, message, body.c_str(), &reply);
    int read = reply ? sscanf(reply, " %d %d", first, second) : 0;
    xFreeText(reply);
    return status == 0 && read == 2;
}

void requestOnly(int message, const std::string &body)
{
    char *reply = nullptr;
    xSBRequest(xMscEditorToolId, message, body.c_str(), &reply);
    xFreeText(reply);
}

std::string numbers(int a, int b = -1)
{
    return b < 0 ? std::to_string(a) : std::to_string(a) + " " + std::to_string(b);
}

// Inserts line i of the node; its statement id, or 0 when it failed.
int insertLine(BehaviourTreeNode *node, int i)
{
    int n = lineCount(node);
    if (!node->mscIds)
        node->mscIds = static_cast<int32_t *>(xAllocBlock(static_cast<uint32_t>(n) * sizeof(int32_t)));
    int status = 0, id = 0;
    if (request(4106, xMscStatementText(xMscTraceDiagram, node->mscLines[i]), &status, &id)) {
        node->mscIds[i] = id;
        return id;
    }
    node->mscIds[i] = 0;
    xPrintString((std::string("\nCould not insert MSC statement: ") + node->mscLines[i] + ".\n").c_str());
    return 0;
}

int editorRuns()
{
    return xMscEditorToolId != 0 && xSBToolAlive(xMscEditorToolId);
}

// With the trace on, whether the editor still runs; when it has gone, the
// trace stops without a word.
int editorStillThere()
{
    if (!mscTraceOn)
        return 0;
    if (editorRuns())
        return 1;
    mscTraceOn = 0;
    xMscEditorToolId = 0;
    return 0;
}

void selectCurrent()
{
    if (xMscTraceDiagram == 0)
        return;
    if (noPopup < 0)
        noPopup = getenv("KRVMSCTRACENOPOPUP") != nullptr;
    BehaviourTreeNode *node = xTreeCurrent;
    int n = lineCount(node), first = 1;
    for (int i = 0; i < n; i++) {
        int id = node->mscIds ? node->mscIds[i] : 0;
        if (id == 0)
            continue;
        requestOnly(4109, numbers(xMscTraceDiagram, id) + (first ? " 0 0 0" : " 0 0 1"));
        first = 0;
        if (i == n - 1)
            requestOnly(4111, numbers(xMscTraceDiagram, id) + (noPopup ? " 0 0" : ""));
    }
}

}  // namespace

std::string xMscStatementText(int32_t diagram, const char *line)
{
    return std::to_string(diagram) + " 0 \"" + xSBEscaped(line) + "\"";
}

void xMscTraceOn()
{
    mscTraceOn = 1;
    xMscTraceUpdate();
}

void xMscTraceOff()
{
    if (mscTraceOn && xMscEditorToolId != 0 && xMscTraceDiagram != 0) {
        requestOnly(4104, numbers(xMscTraceDiagram, 1));
        xMscTraceDiagram = 0;
    }
    mscTraceOn = 0;
}

int xMscTraceIsOn() { return mscTraceOn; }

void xMscTraceForget()
{
    mscTraceOn = 0;
    diagramEditor = 0;
    noPopup = -1;
    xMscTraceDiagram = 0;
}

void xMscTraceUpdate()
{
    if (!mscTraceOn)
        return;
    if (!editorRuns()) {
        int tool = xSBFindTool(7000);
        if (tool <= 0) {
            tool = xSBStartTool(7000);
            if (tool <= 0) {
                xMscEditorToolId = 0;
                xPrintString("\nCould not start MSC editor.\n");
                return;
            }
        }
        xMscEditorToolId = tool;
    }
    // A diagram belongs to the editor that made it.
    if (diagramEditor != xMscEditorToolId)
        xMscTraceDiagram = 0;
    if (xMscTraceDiagram == 0) {
        int status = 0, diagram = 0;
        if (!request(7103, "16 ValidatorTrace \"\"", &status, &diagram)) {
            xPrintString("\nCould not create an MSC diagram.\n");
            return;
        }
        xMscTraceDiagram = diagram;
        diagramEditor = xMscEditorToolId;
    } else {
        requestOnly(7104, numbers(xMscTraceDiagram));
    }
    requestOnly(4105, numbers(xMscTraceDiagram) + " \"\"");
    // Along the remembered path over the nodes that exist; none is expanded.
    int last = 0;
    int depth = 0, pathLength = xListLength(xTreePath);
    for (BehaviourTreeNode *node = xTreeRoot; node;) {
        int n = lineCount(node);
        for (int i = 0; i < n; i++) {
            if (std::strncmp(node->mscLines[i], "msc ", 4) == 0)
                continue;
            int id = insertLine(node, i);
            if (id != 0)
                last = id;
        }
        if (depth >= pathLength)
            break;
        int k = static_cast<int>(reinterpret_cast<intptr_t>(xTreePath[depth++]));
        BehaviourTreeNode *child = node->first;
        for (int j = 1; child && j < k; j++)
            child = child->next;
        node = child;
    }
    selectCurrent();
    // Nothing of the current node to show (a head line is no statement):
    // the last statement inserted is shown instead.
    int statements = 0;
    for (int i = 0, n = lineCount(xTreeCurrent); i < n; i++)
        statements += std::strncmp(xTreeCurrent->mscLines[i], "msc ", 4) != 0;
    if (statements == 0)
        requestOnly(4111, numbers(xMscTraceDiagram, last));
}

void xMscTraceAddNode()
{
    if (!editorStillThere() || xMscTraceDiagram == 0)
        return;
    BehaviourTreeNode *node = xTreeCurrent;
    for (int i = 0, n = lineCount(node); i < n; i++)
        insertLine(node, i);
}

void xMscTraceSelect()
{
    if (editorStillThere())
        selectCurrent();
}
