/*
 * Fills, rebuilds, empties and counts two kinds of list: test values, kept on sorts and on signal
 * parameters, and the signal records combined from them, kept on each signal. The work on signals
 * goes through one walk, xForEachEnvSignal, while xClearAllTestValues recurses over a node tree
 * instead. Clearing test values leaves finished signal records alone, and computing skips a signal
 * that still has records, so new values show up only after a clear followed by an update. The work
 * on records and the release of values run with xReleaseOwnValues at 0. It is then set to 1 rather
 * than to its former value, so these sections must not be nested.
 */
#include "explore/testvalues.h"

#include "explore/values.h"
#include "explore/upcalls.h"
#include "kernel/alloc.h"
#include "kernel/upcalls.h"
#include "kernel/deferred.h"
#include "kernel/lists.h"
#include "kernel/pid.h"
#include "kernel/signal.h"

// The signals the environment sends, their definitions, and clearing test
// values.

void xForEachEnvSignal(xEnvSignalVisitor visit, void *context)
{
    if (!xEnvProcessNode || !xEnvProcessNode->toRoutes)
        return;
    for (IdNode **route = xEnvProcessNode->toRoutes; *route; route++) {
        auto *channel = static_cast<xChannelIdNode *>(*route);
        // A channel without a signal set adds nothing; both lists end at a null entry.
        for (IdNode **signal = channel->signalSet; signal && *signal; signal++)
            visit(static_cast<xSignalIdNode *>(*signal), context);
    }
}

namespace {

void xForEachParameter(IdNode *signal, void (*visit)(xVarIdNode *))
{
    for (IdNode *child = signal->first; child; child = child->suc)
        if (child->kind == xSignalParEC)
            visit(static_cast<xVarIdNode *>(child));
}

}  // namespace

void xAddDefaultTestValues()
{
    // Drops warnings left by earlier work, so that those printed below come from this walk alone.
    xFreeDeferredWarnings();
    xForEachEnvSignal(
        [](xSignalIdNode *signal, void *) {
            xForEachParameter(signal, [](xVarIdNode *par) {
                auto *sort = static_cast<xSortIdNode *>(par->typeNode);
                // Only an empty list is filled. Two parameters of the same sort therefore give it
                // one set of defaults, and values defined by hand stay as they are.
                if (sort && xListIsEmpty(static_cast<PtrList>(sort->testValues))) xAddDefaultSortValues(sort);
            });
        },
        nullptr);
    // The visited references must last for the whole walk, across all signals, and be forgotten
    // here, or the next walk would not follow them.
    xForgetVisitedRefSorts();
    if (xDeferredWarningsPending()) {
        xPrintString("\n");
        xPrintDeferredWarnings();
        xFreeDeferredWarnings();
        xPrintString("\nUse command 'define-test-value' to define test values.\n");
    }
}

void xUpdateSignalDefinitions(xSignalIdNode *signal)
{
    xReleaseOwnValues = 0;
    xFreeDeferredWarnings();
    xComputeSignalDefinitions(signal);
    xReleaseOwnValues = 1;
}

void xUpdateAllSignalDefinitions()
{
    xReleaseOwnValues = 0;
    xFreeDeferredWarnings();
    xForEachEnvSignal([](xSignalIdNode *signal, void *) { xComputeSignalDefinitions(signal); },
                      nullptr);
    xReleaseOwnValues = 1;
}

namespace {

void xReleaseDefinitions(xSignalIdNode *signal)
{
    xListFreeAll(xAsList(&signal->signalDefs),
                 [](void **slot) { xReleaseSignal(reinterpret_cast<SignalRecord **>(slot)); });
}

}  // namespace

void xClearSignalDefinitions(xSignalIdNode *signal)
{
    xReleaseOwnValues = 0;
    xReleaseDefinitions(signal);
    // Set even when there was no definition to release; xComputeSignalDefinitions sets it back to
    // 0 when it rebuilds the list.
    signal->modified = 1;
    xReleaseOwnValues = 1;
}

void xClearAllSignalDefinitions(int32_t flag)
{
    xReleaseOwnValues = 0;
    xForEachEnvSignal(
        [](xSignalIdNode *signal, void *context) {
            xReleaseDefinitions(signal);
            signal->modified = *static_cast<int32_t *>(context);
        },
        &flag);
    xReleaseOwnValues = 1;
}

int xCountSignalDefinitions()
{
    // The count follows the walk: a signal with 3 definitions on two routes adds 6.
    int count = 0;
    xForEachEnvSignal(
        [](xSignalIdNode *signal, void *context) {
            *static_cast<int *>(context) += xListLength(reinterpret_cast<PtrList>(signal->signalDefs));
        },
        &count);
    return count;
}

namespace {

int32_t xValueSize(IdNode *sort)
{
    return static_cast<xSortIdNode *>(sort)->sortSize;
}

// Releases every value of a test-value list and the list; 1 when there were
// values.
int xReleaseTestValues(void **list, IdNode *sort)
{
    auto **values = reinterpret_cast<PtrList *>(list);
    if (xListIsEmpty(*values))
        return 0;
    // Lowered only after the test for an empty list, so the early return leaves the flag
    // untouched.
    xReleaseOwnValues = 0;
    // The slots stay set until the list goes: its size follows its count.
    for (int i = 0; (*values)[i]; i++) {
        void *value = (*values)[i];
        xReleaseValue(value, sort);
        xFreeBlock(&value, static_cast<uint32_t>(xValueSize(sort)));
    }
    xListFree(values);
    xReleaseOwnValues = 1;
    return 1;
}

}  // namespace

void xClearTestValues(xSortIdNode *sort)
{
    // The mark is only ever raised here: clearing an already empty list keeps what an earlier
    // change recorded.
    if (xReleaseTestValues(&sort->testValues, sort))
        sort->testValuesModified = 1;
}

void xClearParameterTestValues(xVarIdNode *parameter)
{
    // Unlike for a sort, the mark is reset first, so it tells whether this call removed anything.
    parameter->testValuesModified = 0;
    if (xReleaseTestValues(&parameter->testValues, parameter->typeNode))
        parameter->testValuesModified = 1;
}

void xClearAllTestValues(IdNode *node)
{
    if (!node)
        return;
    if (node->kind == xSortEC)
        xClearTestValues(static_cast<xSortIdNode *>(node));
    // Goes below sort nodes too, so sorts declared at any depth under the node are reached.
    for (IdNode *child = node->first; child; child = child->suc)
        xClearAllTestValues(child);
}

void xClearAllParameterTestValues()
{
    xForEachEnvSignal(
        [](xSignalIdNode *signal, void *) { xForEachParameter(signal, xClearParameterTestValues); },
        nullptr);
}
