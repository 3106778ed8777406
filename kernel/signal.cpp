/*
 * Makes, copies, shares, compares and releases signal records, and links them into an input port
 * by priority. Work on parameters goes through one walk, xForEachSignalParam, which hands each
 * parameter node and a context to a visitor; the visitor finds the value at the node's offset in
 * the record. Making and copying try the inline small-record path first and fall back to an
 * out-of-line one. Sharing and release meet in shareCount: the block is freed by the release that
 * finds no other holder.
 */
#include "kernel/signal.h"

#include <cstring>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"

// Searches the parent's children for the node whose successor is the start-up node. The result is
// null when there is no parent, when the start-up node is the first child, or when the node before
// it is no process or process type.
xPrsIdNode *xStartUpProcess(xSignalIdNode *startUpNode)
{
    if (!startUpNode->parent) return nullptr;
    for (IdNode *n = startUpNode->parent->first; n; n = n->suc)
        if (n->suc == startUpNode)
            return (n->kind == xProcessEC || n->kind == xProcessTypeEC) ? static_cast<xPrsIdNode *>(n)
                                                                         : nullptr;
    return nullptr;
}

namespace {

void visitFormalParams(xPrsIdNode *process, xParamVisitor visit, void *context)
{
    // A process's own parameters come before those of its super types, which fixes the positions
    // that eqParam counts.
    for (xPrsIdNode *p = process; p; p = p->super)
        for (IdNode *n = p->first; n; n = n->suc)
            if (n->kind == xFormalParEC) visit(static_cast<xVarIdNode *>(n), context);
}

int isPIdBased(IdNode *sort)
{
    if (sort == &xPidSortNode) return 1;
    if (sort && sort->kind == xSortEC) {
        auto *s = static_cast<xSortIdNode *>(sort);
        return s->sortClass == xInherits_Sort && s->parentSort == &xPidSortNode;
    }
    return 0;
}

int sortHasDynamicData(IdNode *sort)
{
    if (!sort || (sort->kind != xSortEC && sort->kind != xSyntypeEC)) return 0;
    return static_cast<xSortIdNode *>(sort)->hasDynamicData;
}

struct CopyContext {
    SignalRecord *from;
    SignalRecord *to;
};

void copyParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<CopyContext *>(context);
    xCopyValue(xDataAt(c->from, param->offset), xDataAt(c->to, param->offset), param->typeNode);
}

void releaseParam(xVarIdNode *param, void *context)
{
    auto *signal = static_cast<SignalRecord *>(context);
    // xReleaseSignal tests for the same two cases before it starts the walk, so a change to this
    // condition has to be made there too.
    if (sortHasDynamicData(param->typeNode) || (xPIdsIgnored() && isPIdBased(param->typeNode)))
        xReleaseValue(xDataAt(signal, param->offset), param->typeNode);
}

struct EqContext {
    SignalRecord *a;
    SignalRecord *b;
    PtrList skipped;
    int position;
    int equal;
};

// The list holds positions cast to pointers and ends at a null entry, so positions must count from
// 1: a 0 would end the list.
int positionSkipped(PtrList skipped, int position)
{
    if (!skipped) return 0;
    for (void **p = skipped; *p; p++)
        if ((intptr_t)*p == position) return 1;
    return 0;
}

void eqParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<EqContext *>(context);
    // Counted before the early return, so that skipped parameters still take up a position. With 2
    // in the list, the second parameter is passed over and the third is still number 3.
    c->position++;
    if (!c->equal || positionSkipped(c->skipped, c->position)) return;
    if (!xEqValue(xDataAt(c->a, param->offset), xDataAt(c->b, param->offset), param->typeNode))
        c->equal = 0;
}

struct SortContext {
    IdNode *sort;
    int found;
};

void sortParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<SortContext *>(context);
    // Only the parameter's sort goes through xSkipInherits; the sort asked for is compared as the
    // caller passed it.
    if (xSkipInherits(param->typeNode) == c->sort) c->found = 1;
}

}  // namespace

void xForEachSignalParam(xSignalIdNode *signalNode, xParamVisitor visit, void *context)
{
    if (signalNode->kind == xStartUpSignalEC) {
        xPrsIdNode *process = xStartUpProcess(signalNode);
        if (process) visitFormalParams(process, visit, context);
        return;
    }
    for (IdNode *n = signalNode->first; n; n = n->suc)
        if (n->kind == xSignalParEC) visit(static_cast<xVarIdNode *>(n), context);
}

int32_t xContinuousSignalsMade = 0;

namespace {

// A record that the free list could not give, or a larger one: out of
// line, so that the common one needs no frame.
[[gnu::noinline]] SignalRecord *newSignalTheLongWay(xSignalIdNode *node, PId receiver, PId sender)
{
    // xSignalHeaderOf sets five fields and leaves the rest alone, so this relies on xAllocBlock
    // giving zeroed bytes.
    return xSignalHeaderOf(xAllocBlock((uint32_t)node->varSize), node, receiver, sender);
}

// A copy whose parameters are values of their own (copied one by one), or
// one that the free list could not give.
[[gnu::noinline]] SignalRecord *copyTheLongWay(SignalRecord *signal)
{
    xSignalIdNode *node = signal->signalNode;
    SignalRecord *copy = nullptr;
    if (node->hasDynamicData) {
        copy = static_cast<SignalRecord *>(xAllocBlock((uint32_t)node->varSize));
        // A timer's expiry belongs to no parameter node, so the walk below would miss it; the
        // larger header size takes it along with the byte copy.
        int32_t header = node->kind == xTimerEC ? xTimerHeaderSize : xSignalHeaderSize;
        if (header > node->varSize) header = node->varSize;
        memcpy(copy, signal, (size_t)header);
        // Each parameter is copied by value, since a byte copy would leave both records holding
        // the same dynamic data and releasing it twice.
        CopyContext c{signal, copy};
        xForEachSignalParam(node, copyParam, &c);
    } else {
        copy = static_cast<SignalRecord *>(xAllocBlockCopy(signal, (uint32_t)node->varSize));
    }
    // The copied bytes include the original's queue links and share count, but the copy is in no
    // queue and has one holder.
    copy->links.next = copy->links.prev = nullptr;
    copy->shareCount = 1;
    return copy;
}

}  // namespace

SignalRecord *xGetSignal(IdNode *signalNode, PId receiver, PId sender)
{
    auto *node = static_cast<xSignalIdNode *>(signalNode);
    if (node == xContSignalNode) xContinuousSignalsMade = 1;
    if (SignalRecord *signal = xTryGetSmallSignal(node, receiver, sender)) return signal;
    return newSignalTheLongWay(node, receiver, sender);
}

SignalRecord *xCopySignal(SignalRecord *signal)
{
    if (SignalRecord *copy = xTryCopySmallSignal(signal)) return copy;
    return copyTheLongWay(signal);
}

SignalRecord *xCopyTimer(SignalRecord *timer) { return xCopySignal(timer); }

SignalRecord *xShareSignal(SignalRecord *signal)
{
    // With Ref sorts in the system the caller gets a separate record, otherwise the same one.
    // Either way the result is a hold of its own, to be given up through xReleaseSignal.
    if (xContainsRef) return xCopySignal(signal);
    signal->shareCount++;
    return signal;
}

// Out of line, so that the common release of plain parameters saves no
// registers.
[[gnu::noinline]] static void releaseParams(SignalRecord *signal)
{
    xForEachSignalParam(signal->signalNode, releaseParam, signal);
}

// Clears the caller's pointer even when other holders remain. A record shared once has count 2:
// the first release lowers it to 1, the second frees it. The queue links are not touched, so a
// linked record must go through xUnlinkSignal before its last release.
void xReleaseSignal(SignalRecord **signal)
{
    SignalRecord *s = *signal;
    if (!s) return;
    *signal = nullptr;
    if (s->shareCount >= 2) {
        s->shareCount--;
        return;
    }
    // xComparePIds read directly: every released record asks.
    if (s->signalNode->hasDynamicData || xPIdsIgnored()) releaseParams(s);
    xFreeBlock(reinterpret_cast<void **>(&s), (uint32_t)s->signalNode->varSize);
}

// Both records must have the same signal node, as only a's is read; the callers here make sure of
// it through sameHead. A timer's expiry counts as header and is not compared here.
int xEqSignalParameters(SignalRecord *a, SignalRecord *b, PtrList skipped)
{
    xSignalIdNode *node = a->signalNode;
    int32_t header = node->kind == xTimerEC ? xTimerHeaderSize : xSignalHeaderSize;
    if (node->varSize <= header) return 1;
    // Comparing bytes will do only if no parameter is skipped, none has dynamic data and PIds are
    // not ignored. Otherwise each value is compared by its sort.
    if (!skipped && !node->hasDynamicData && !xPIdsIgnored())
        return memcmp(xDataAt(a, header), xDataAt(b, header), (size_t)(node->varSize - header)) == 0;
    EqContext c{a, b, skipped, 0, 1};
    xForEachSignalParam(node, eqParam, &c);
    return c.equal;
}

static int sameHead(SignalRecord *a, SignalRecord *b, int withPIds)
{
    if (a->signalNode != b->signalNode) return 0;
    // Timers are told apart by node and expiry alone; their sender and receiver are not looked at,
    // even when withPIds is set.
    if (a->signalNode->kind == xTimerEC) return xTimeEqual(*xTimerExpiry(a), *xTimerExpiry(b));
    if (!withPIds) return 1;
    return xEqPId(a->sender, b->sender) && xEqPId(a->receiver, b->receiver);
}

int xEqSignal(SignalRecord *a, SignalRecord *b)
{
    if (!a || !b) return a == b;
    // sameHead must come first: it rules out different nodes, whose parameter layouts could not be
    // compared.
    return sameHead(a, b, 1) && xEqSignalParameters(a, b, nullptr);
}

int xEqSignalParams(SignalRecord *a, SignalRecord *b)
{
    if (!a || !b) return a == b;
    return sameHead(a, b, 0) && xEqSignalParameters(a, b, nullptr);
}

int xEqSignalExcept(SignalRecord *a, SignalRecord *b, PtrList skipped)
{
    if (!a || !b) return a == b;
    return sameHead(a, b, 0) && xEqSignalParameters(a, b, skipped);
}

int xSignalHasSort(IdNode *signalNode, IdNode *sortNode)
{
    SortContext c{sortNode, 0};
    xForEachSignalParam(static_cast<xSignalIdNode *>(signalNode), sortParam, &c);
    return c.found;
}

int xListContainsSignal(PtrList *list, SignalRecord *signal)
{
    if (!list || !*list) return 0;
    for (void **p = *list; *p; p++)
        if (xEqSignal(static_cast<SignalRecord *>(*p), signal)) return 1;
    return 0;
}

// The signal must not be linked yet, as its links are overwritten, and the head must have been set
// up by xInitInputPort.
void xInsertByPriority(SignalLinks *head, SignalRecord *signal)
{
    // Passes the entries with a larger prio and stops at the first that is not larger. With 200,
    // 100, 50 along next, a new 100 lands between 200 and the old 100. So, read along prev, lower
    // prio comes first and equal ones keep their order of insertion.
    SignalLinks *p = head->next;
    while (p != head && signal->prio < xSignalOfLinks(p)->prio) p = p->next;
    SignalLinks *l = &signal->links;
    l->next = p;
    l->prev = p->prev;
    p->prev->next = l;
    p->prev = l;
}

void xInitInputPort(ProcessInstance *instance)
{
    instance->signal = nullptr;
    // An empty port points at itself, so insertion needs no null test and a linked record has no
    // null link, which is how xUnlinkSignal recognises one.
    instance->inputPort.next = instance->inputPort.prev = &instance->inputPort;
}


xTransitionFunc xTransitionFuncOf(IdNode *node)
{
    switch (node->kind) {
    case xProcedureEC:
    case xOperatorEC: return static_cast<xPrdIdNode *>(node)->assoc;
    case xServiceEC:
    case xServiceTypeEC: return static_cast<xSrvIdNode *>(node)->pad;
    case xProcessEC:
    case xProcessTypeEC: return static_cast<xPrsIdNode *>(node)->pad;
    default: return nullptr;
    }
}

// Stores the point at the innermost active level: the service's procedure, the service, the
// process's procedure, then the process itself. While a service is active, the instance's own
// activePrd is not considered. The node must fit that level, since the function is taken from it
// unchecked.
void xSetRestartPoint(ProcessInstance *instance, IdNode *node, int32_t symbol)
{
    xTransitionFunc f = xTransitionFuncOf(node);
    ServiceInstance *service = instance->activeSrv;
    if (service && service->activePrd) {
        service->activePrd->restartFunc = f;
        service->activePrd->restartSymbol = symbol;
    } else if (service) {
        service->restartFunc = f;
        service->restartSymbol = symbol;
    } else if (instance->activePrd) {
        instance->activePrd->restartFunc = f;
        instance->activePrd->restartSymbol = symbol;
    } else {
        instance->restartFunc = f;
        instance->restartSymbol = symbol;
    }
}
