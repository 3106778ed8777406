/*
 * Tells how far a verification state has come from two structures: the path tree, whose leaves can
 * be undecided or deselected, and one instance tree for each MSC instance. Choosing a path only
 * marks leaves as deselected; xMSCPropagateDeselect carries such marks up to the parents. The
 * tests on instance trees share one walk, xMSCAllRelevant, which takes the test for a single tree
 * as a parameter and stops at the first tree that fails.
 */
#include "mscinput/checks.h"

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "kernel/idnode.h"
#include "kernel/options.h"
#include "kernel/upcalls.h"
#include "mscinput/records.h"

namespace {

// Visits the leaves in the same order as selectChoice and skips the same ones, so a number from 1
// up to this count names one open leaf there.
void countChoices(MSCPathState *node, int *counter)
{
    if (!node)
        return;
    switch (node->kind) {
    case xMscPathAlt:
        for (int i = 0; i < node->altCount; i++)
            countChoices(node->alts[i], counter);
        break;
    case xMscPathUndecided:
        if (!node->deselected)
            (*counter)++;
        break;
    default:
        xInternalError("Parallel path choice in CountPathChoices");
        break;
    }
}

void selectChoice(MSCPathState *node, int n, int *counter)
{
    if (!node)
        return;
    switch (node->kind) {
    case xMscPathAlt:
        for (int i = 0; i < node->altCount; i++)
            selectChoice(node->alts[i], n, counter);
        break;
    case xMscPathUndecided:
        if (!node->deselected) {
            // The counter numbers the leaves that were open on entry. With three of them and n = 2
            // it runs 1, 2, 3: the first and third are deselected and the second stays undecided.
            if (*counter != n)
                node->deselected = 1;
            (*counter)++;
        }
        break;
    default:
        xInternalError("Parallel path choice when synch on ref is true");
        break;
    }
}

int excEnded(MSCInstState *node)
{
    if (!node)
        return 1;
    if (node->kind == xMscBasic) {
        if (node->event || !node->instance || !node->instance->diagram)
            return 0;
        // Having no event left is not enough: the diagram must be a generated one whose reference
        // operator sits directly under an exc operator.
        MSCDiagram *diagram = node->instance->diagram;
        MSCOperatorNode *op = diagram->generated ? diagram->refOperator : nullptr;
        return op && op->parent && op->parent->kind == xMscOpExc;
    }
    for (int i = 0; node->branches && node->branches[i]; i++)
        if (!excEnded(node->branches[i]))
            return 0;
    return excEnded(node->body) && excEnded(node->continuation);
}

}  // namespace

int xMSCIsRelevantInstance(MSCInstance *instance)
{
    if (!xMscSkipInternal)
        return 1;
    IdNode *entity = instance ? instance->entity : nullptr;
    return entity && (entity == xEnvProcessNode || entity->kind == xChannelEC);
}

int xMSCInstStateFinished(MSCInstState *node)
{
    if (!node)
        return 1;
    // With synch on ref in search mode 1, a basic node without events still waits until it is
    // marked ended.
    if (node->kind == xMscBasic)
        return !node->event && (!(xMSCSynchOnRef && xMscSearchMode == 1) || node->ended);
    // Under synch on ref a composite node counts as unfinished, whatever its parts say.
    if (xMSCSynchOnRef)
        return 0;
    for (int i = 0; node->branches && node->branches[i]; i++)
        if (!xMSCInstStateFinished(node->branches[i]))
            return 0;
    return xMSCInstStateFinished(node->body) && xMSCInstStateFinished(node->continuation);
}

void xMSCPropagateDeselect(MSCPathState *node)
{
    if (!node || node->altCount == 0)
        return;
    int all = 1;
    // Children go first, so one call carries the marks from the leaves to the root. A null
    // alternative counts as deselected.
    for (int i = 0; i < node->altCount; i++) {
        xMSCPropagateDeselect(node->alts[i]);
        if (node->alts[i] && !node->alts[i]->deselected)
            all = 0;
    }
    if (all)
        node->deselected = 1;
}

int xMSCPathChoiceCount(MSCPathState *root)
{
    int counter = 0;
    countChoices(root, &counter);
    return counter;
}

void xMSCSelectPathChoice(MSCPathState *root, int n)
{
    int counter = 1;
    selectChoice(root, n, &counter);
}

MSCDiagram *GetMSCFromInstState(MSCInstState *tree, int *atFirstEvent)
{
    if (atFirstEvent)
        *atFirstEvent = 0;
    MSCInstState *node = tree;
    while (node && node->kind == xMscLoop)
        node = node->body;
    if (!node)
        return nullptr;
    if (node->kind != xMscBasic) {
        xInternalError("GetMSCFromInstState: Wrong parameter.\n");
        return nullptr;
    }
    if (!node->instance)
        return nullptr;
    if (atFirstEvent)
        *atFirstEvent = node->event == node->instance->firstEvent ? 1 : 0;
    return node->instance->diagram;
}

int xMSCAllRelevant(MSCVerifState *state, const char *missing, int (*test)(MSCInstState *))
{
    int n = xListLength(xMscInstanceTable);
    for (int i = 0; state->instances && state->instances[i]; i++) {
        auto *instance = i < n ? static_cast<MSCInstance *>(xMscInstanceTable[i]) : nullptr;
        if (!xMSCIsRelevantInstance(instance))
            continue;
        if (!state->instances[i]->tree) {
            xInternalError(missing);
            continue;
        }
        if (!test(state->instances[i]->tree))
            return 0;
    }
    return 1;
}

int xMSCVerified(MSCVerifState *state)
{
    return state ? xMSCAllRelevant(state, "xMSCVerified: missing event structure", xMSCInstStateFinished) : 0;
}

int EndOfInlineExc(MSCVerifState *state)
{
    // Without this an empty instance list would pass, since xMSCAllRelevant returns 1 when it
    // finds nothing to test.
    if (!state || !state->instances || !state->instances[0])
        return 0;
    return xMSCAllRelevant(state, "EndOfInlineExc: missing event structure", excEnded);
}
