// The random walk and the tree search. Only the current walk or branch and
// the children of its nodes exist while they run.
#include "explore/randomwalk.h"

#include <cstdio>

#include "explore/bitstate_upcalls.h"
#include "explore/polling.h"
#include "explore/tree.h"
#include "host/termsignal.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"

int64_t xRandomWalkGenerated = 0;
int32_t xRandomWalkMaxDepth = 0;
int32_t xRandomWalkMinDepth = 999999;
volatile sig_atomic_t xRandomWalkBreak = 0;
void (*xRandomWalkPollHook)() = nullptr;

namespace {

constexpr int32_t defaultValue = 100;
constexpr int64_t progressStep = 20000;

int32_t walkDepth = defaultValue;
int32_t walkRepetitions = defaultValue;
int32_t searchDepth = defaultValue;
int64_t progressThreshold = progressStep;

void printNumber(const char *format, long long value)
{
    char text[120];
    snprintf(text, sizeof text, format, value);
    xPrintString(text);
}

double coverage()
{
    int32_t covered = 0, total = 0;
    xCountSymbolCoverage(&SymbolTableRoot, &covered, &total);
    return total > 0 ? covered * 100.0 / total : 0.0;
}

void progressLine()
{
    char text[120];
    snprintf(text, sizeof text, "States: %lld Reports: %d ", (long long)xRandomWalkGenerated, xCountReports());
    xPrintString(text);
    snprintf(text, sizeof text, " Symbol coverage: %6.2f", coverage());
    xPrintString(text);
    char time[64];
    xLocalTimeText(time);
    snprintf(text, sizeof text, " Time: %s", time);
    xPrintString(text);
}

void progressCheck()
{
    // One expansion can add several states, so the count may step over the threshold: at 20005 a
    // line is printed and the next is due at 40000.
    if (xRandomWalkGenerated >= progressThreshold) {
        progressThreshold += progressStep;
        progressLine();
    }
}

// 1 when the run is to end.
int poll()
{
    if (xRandomWalkPollHook) xRandomWalkPollHook();
    // A console break (1) and a signal (2) both end the run, and nothing here limits polls by
    // elapsed time as xPollExploration does.
    return xPollSearch(&xRandomWalkBreak, "\n*** Break at user signal ***\n") != 0;
}

// The node becomes current with its state, and its children go: no freed
// state may be current (the free skips it), and broker messages handled at
// the polls must find live records.
void restartAt(BehaviourTreeNode *node)
{
    xTreeCurrent = node;
    xCurrentSystemState = node->state;
    xFreeChildren(node);
}

// The children of node, with the state named current kept live.
void freeBelow(BehaviourTreeNode *node)
{
    xCurrentSystemState = node->state;
    xFreeChildren(node);
}

void startRun()
{
    // The flag is cleared before the handler is installed, so a signal left from an earlier run
    // cannot stop this one and a new one is not wiped out.
    xRandomWalkBreak = 0;
    xCatchTermination(&xRandomWalkBreak);
    xRandomWalkGenerated = 0;
    xRandomWalkMaxDepth = 0;
    xRandomWalkMinDepth = 999999;
    progressThreshold = progressStep;
}

// Frees what the run left below start and makes start current again before the default signal
// handling returns; a break by signal has already restored that handling in xPollSearch.
void endRun(BehaviourTreeNode *start)
{
    restartAt(start);
    xDefaultTermination();
}

void recordDepth(int32_t depth)
{
    if (depth > xRandomWalkMaxDepth) xRandomWalkMaxDepth = depth;
    if (depth < xRandomWalkMinDepth) xRandomWalkMinDepth = depth;
}

// Afterwards node->first leads to the children and node->reportStatus may have become 2, so
// callers test both.
void expand(BehaviourTreeNode *node)
{
    xRandomWalkGenerated += xStoreNodeReports(node, 1);
}

// One walk from the start node, whose children were just made. 1 when the
// run ends inside it.
int walkOnce(BehaviourTreeNode *start)
{
    BehaviourTreeNode *node = start;
    int32_t left = walkDepth;
    while (left > 0 && node->first) {
        int count = 0;
        // A child with status 2 ends the whole run, one with status 0 can be chosen, and any other
        // status only bars that child; with no candidate left the walk ends early.
        for (BehaviourTreeNode *c = node->first; c; c = c->next) {
            if (c->reportStatus == 2) return 1;
            if (c->reportStatus == 0) count++;
        }
        if (count == 0) break;
        int r = xRandom();
        // Higher bits are folded into the low ones before the remainder. With r = 261 and three
        // candidates, 261 ^ 1 = 260 and 260 % 3 = 2, which picks the third.
        int k = (r ^ (r >> 8)) % count;
        // k counts down on candidates only, because the status test comes first and short-circuits
        // the decrement.
        BehaviourTreeNode *chosen = node->first;
        for (;; chosen = chosen->next)
            if (chosen->reportStatus == 0 && k-- == 0) break;
        node = chosen;
        xTreeCurrent = node;
        xCurrentSystemState = node->state;
        left--;
        expand(node);
        if (node->reportStatus == 2) return 1;
        if (xRandomWalkGenerated % 100 == 0 && poll()) return 1;
        progressCheck();
    }
    // Steps taken, not the limit: a depth of 100 with 60 left records 40. A walk cut off by a
    // return above records nothing.
    recordDepth(walkDepth - left);
    return 0;
}

}  // namespace

int32_t xGetRandomWalkDepth() { return walkDepth; }
void xSetRandomWalkDepth(int32_t depth) { walkDepth = depth; }
int32_t xGetRandomWalkRepetitions() { return walkRepetitions; }
void xSetRandomWalkRepetitions(int32_t repetitions) { walkRepetitions = repetitions; }
int32_t xGetTreeSearchDepth() { return searchDepth; }
void xSetTreeSearchDepth(int32_t depth) { searchDepth = depth; }

void xDefaultRandomWalkOptions()
{
    xDefineRootOriginal();
    walkDepth = walkRepetitions = searchDepth = defaultValue;
}

// Writes the settings in the form of commands, such as define-random-walk-depth 50; with all at 0,
// options still at 100 are left out.
void xWriteRandomWalkOptions(int all)
{
    char text[80];
    if (all || walkDepth != defaultValue) {
        snprintf(text, sizeof text, "define-random-walk-depth %d\n", walkDepth);
        xAppendToResult(text);
    }
    if (all || walkRepetitions != defaultValue) {
        snprintf(text, sizeof text, "define-random-walk-repetitions %d\n", walkRepetitions);
        xAppendToResult(text);
    }
    if (all || searchDepth != defaultValue) {
        snprintf(text, sizeof text, "define-tree-search-depth %d\n", searchDepth);
        xAppendToResult(text);
    }
}

void xPrintRandomWalkOptions()
{
    xPrintString("\nRandom walk options\n");
    printNumber("Search depth : %lld\n", walkDepth);
    printNumber("Repetitions  : %lld\n", walkRepetitions);
    xPrintString("\nTree search options\n");
    printNumber("Search depth : %lld\n", searchDepth);
}

void xRandomWalk()
{
    startRun();
    BehaviourTreeNode *start = xTreeCurrent;
    for (int32_t n = 0; n < walkRepetitions; n++) {
        // The start's children are freed here and made anew for every repetition, so the states
        // they add are counted each time.
        restartAt(start);
        expand(start);
        if (start->reportStatus == 2) break;
        if (walkOnce(start)) break;
    }
    endRun(start);
    xPrintString("\n** Random walk statistics **\n");
    printNumber("No of reports: %lld\n", xCountReports());
    printNumber("Gen states   : %lld\n", xRandomWalkGenerated);
    printNumber("Max depth    : %lld\n", xRandomWalkMaxDepth);
    printNumber("Min depth    : %lld\n", xRandomWalkMinDepth);
}

void xTreeSearch()
{
    startRun();
    BehaviourTreeNode *start = xTreeCurrent;
    restartAt(start);
    // Nodes at levels 0 to limit are expanded. A depth of 3 gives limit 2, and a level 2 node that
    // has children can record depth 3 without the search entering them.
    const int32_t limit = searchDepth - 1;
    int32_t level = 0;
    BehaviourTreeNode *node = start;
    for (;;) {
        if (xRandomWalkGenerated % 10 == 0 && poll()) break;
        progressCheck();
        expand(node);
        if (node->reportStatus == 2) break;
        if (level < limit && node->first) {
            node = node->first;
            level++;
            continue;
        }
        // Level 0 is excluded because siblings of the start node lie outside the search.
        if (node->next && level > 0) {
            freeBelow(node);
            node = node->next;
            continue;
        }
        // The last child of its parent, or the start node itself.
        recordDepth(node->first ? level + 1 : level);
        if (level <= 0) break;
        // Climbs past ancestors that are themselves last children; reaching level 0 means that
        // nothing below start is left to visit.
        do {
            node = node->parent;
            level--;
        } while (level > 0 && !node->next);
        if (level <= 0) break;
        freeBelow(node);
        node = node->next;
    }
    endRun(start);
    xPrintString("\n** Tree search statistics **\n");
    printNumber("No of reports   : %lld\n", xCountReports());
    printNumber("Gen states      : %lld\n", xRandomWalkGenerated);
    printNumber("Max depth       : %lld\n", xRandomWalkMaxDepth);
    printNumber("Min depth       : %lld\n", xRandomWalkMinDepth);
}
