// The MSC part of a state as the monitor prints it, and the MSC sequence of
// a report.
#include <cstdio>
#include <string>

#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/pid.h"
#include "kernel/signal.h"
#include "kernel/state_upcalls.h"
#include "kernel/upcalls.h"
#include "kernel/writer.h"
#include "mscinput/records.h"
#include "mscinput/verifstate.h"

namespace {

// Prints the MSC part of a system state as indented text, and the sequence of MSCs along a chosen
// path. xMSCPrintState sets this target for the time of one call, and the helpers write through
// out(), which goes to the file or, with a null target, to the monitor. It prints the path tree
// first and the instance trees after it; the Path numbers in the latter are the ids shown in the
// former. xMSCPrintSequence is independent of the target and appends to the result buffer.
FILE *target = nullptr;

void out(const std::string &text)
{
    if (target)
        std::fputs(text.c_str(), target);
    else
        xPrintString(text.c_str());
}

std::string indent(int depth) { return std::string(static_cast<size_t>(depth), ' '); }

// Parallel parts come first, closed by parend, and the alternatives that follow them come after
// it. Both are one column deeper than their node, so parend is what separates them.
void printPath(MSCPathState *node, int depth)
{
    if (!node)
        return;
    const char *kind = node->kind == xMscPathAlt ? "alt" : node->kind == xMscPathPar ? "par" : "undef";
    out(indent(depth) + kind + " " + std::to_string(node->id) + (node->deselected ? " deselected\n" : "\n"));
    if (node->kind == xMscPathPar) {
        for (int i = 0; i < node->parCount; i++)
            printPath(node->parts[i], depth + 1);
        out(indent(depth) + "parend\n");
    }
    for (int i = 0; i < node->altCount; i++)
        printPath(node->alts[i], depth + 1);
}

// Carried through xForEachSignalParam, which hands the callback one parameter at a time; index
// ties each parameter to its entry in presence.
struct ParamWalk {
    SignalRecord *signal;
    PtrList presence;
    int index;
    std::string text;
};

// Only a presence entry of 1 prints a value; other entries leave the place empty but keep the
// comma, so positions stay readable. Entries 1, 0, 1 with values 5, 7 and 9 give "(5,,9", and
// eventLine adds the closing parenthesis.
void appendParam(xVarIdNode *param, void *context)
{
    auto *walk = static_cast<ParamWalk *>(context);
    if (walk->index >= xListLength(walk->presence))
        return;
    intptr_t given = reinterpret_cast<intptr_t>(walk->presence[walk->index]);
    walk->text += walk->index == 0 ? "(" : ",";
    if (given == 1)
        walk->text += xValueToText(reinterpret_cast<char *>(walk->signal) + param->offset, param->typeNode);
    walk->index++;
}

// Built apart from the ResultBuffer, which may hold captured output.
std::string eventLine(MSCEvent *event)
{
    std::string line = std::string("  ") + xMSCEventKindName(event->kind) + ": ";
    // The partner is left out for output events, and also when it has no entity to take a name
    // from.
    if (event->partnerInstance && event->kind != xMscEvOut && event->partnerInstance->entity)
        line += std::string(" ") + event->partnerInstance->entity->name;
    SignalRecord *signal = event->signal;
    if (signal && signal->signalNode && signal->signalNode->kind != xStartUpSignalEC)
        line += std::string(" ") + signal->signalNode->name;
    if (signal && signal->signalNode) {
        ParamWalk walk = {signal, event->presence, 0, ""};
        xForEachSignalParam(signal->signalNode, appendParam, &walk);
        // The text stays empty when no parameter was visited or the presence list has no entries;
        // then no parentheses are printed.
        if (!walk.text.empty())
            line += walk.text + ")";
    }
    return line;
}

void printInst(MSCInstState *node, int depth)
{
    if (!node)
        return;
    // Path 0 stands for a node without a path, as the ids in use start from 1.
    int path = node->path ? node->path->id : 0;
    switch (node->kind) {
    case xMscBasic:
        out(indent(depth) + "basic Path=" + std::to_string(path) + " ");
        if (node->event)
            out((target ? "" : " ") + eventLine(node->event) + "\n");
        else
            out("No event\n");
        break;
    case xMscAlt:
    case xMscPar:
        out(indent(depth) + (node->kind == xMscAlt ? "alt" : "par") + " Path=" + std::to_string(path) + "\n");
        for (int i = 0; node->branches && node->branches[i]; i++)
            printInst(node->branches[i], depth + 1);
        break;
    case xMscLoop:
        out(indent(depth) + "loop Count=" + std::to_string(node->loopCount) + " Path=" + std::to_string(path) + "\n");
        // The two parts are printed without labels, the body before the continuation.
        printInst(node->body, depth + 1);
        printInst(node->continuation, depth + 1);
        break;
    default:
        break;
    }
}

}  // namespace

// Returns the number of instances printed, 0 without an MSC state. A given system state is made
// the current one for the duration of the call, and the former one is put back at the end; with
// null the current state is used as it is.
int xMSCPrintState(FILE *file, MSCVerifState *mscState, SystemState *state)
{
    if (!mscState)
        return 0;
    SystemState *saved = xCurrentSystemState;
    if (state)
        xCurrentSystemState = state;
    target = file;
    out("**** MSC path state ****\n");
    printPath(mscState->paths, 0);
    out("\n**** MSC instance states ****\n");
    int printed = 0;
    for (int i = 0; mscState->instances && mscState->instances[i]; i++) {
        MSCInstancePair *pair = mscState->instances[i];
        auto *instance = i < xListLength(xMscInstanceTable) ? static_cast<MSCInstance *>(xMscInstanceTable[i]) : nullptr;
        std::string line = std::string("--- ") + (instance && instance->name ? instance->name : "") + " ---\nPids:";
        for (int p = 0; pair->pids && pair->pids[p]; p++) {
            PId pid = static_cast<PId>(reinterpret_cast<intptr_t>(pair->pids[p]));
            line += std::string(" ") + xWritePId(&pid);
        }
        out(line + "\n");
        printInst(pair->tree, 0);
        printed++;
    }
    // Without this reset, later output of out() would still go to the caller's file.
    target = nullptr;
    xCurrentSystemState = saved;
    return printed;
}

// Follows one way through the path tree: the names at a node, its parallel parts by recursion,
// then the first alternative not deselected. A node with MSC A, parts B and C and a next node D
// gives " A ( B par C ) D".
void xMSCPrintSequence(MSCPathState *node)
{
    while (node) {
        for (int i = 0; node->mscList && node->mscList[i]; i++) {
            xAppendToResult(" ");
            xAppendToResult(node->mscList[i]->name ? node->mscList[i]->name : "");
        }
        if (node->parCount > 0) {
            xAppendToResult(" (");
            for (int i = 0; i < node->parCount; i++) {
                if (i > 0)
                    xAppendToResult(" par");
                xMSCPrintSequence(node->parts[i]);
            }
            xAppendToResult(" )");
        }
        MSCPathState *next = nullptr;
        for (int i = 0; i < node->altCount && !next; i++)
            if (node->alts[i] && !node->alts[i]->deselected)
                next = node->alts[i];
        node = next;
    }
}
