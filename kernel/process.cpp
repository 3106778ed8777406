#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/options.h"
#include "kernel/output.h"
#include "kernel/process.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/state_upcalls.h"
#include "kernel/step.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"

int32_t xCondEvalDepth = 0;
SystemState *xSlotsKnownState = nullptr;
int32_t xSlotsKnown = 0;
int32_t xSeveralInstancesEpoch = 0;
namespace {
// The processes of which some table has held two instances; seldom any.
std::vector<IdNode *> severalInstances;
}  // namespace
constinit xSingleListTable xSingleLists;
xSignalLoan xLoan = {};
int32_t xLendNextSelected = 0;

namespace {

#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
// Checked builds: the lent record as it was lent. Nothing may write it while
// lent, as it is the parent state's record.
std::vector<char> loanedBytes;

// The record's bytes apart from its links and share count.
std::vector<char> loanView(SignalRecord *s)
{
    const char *base = reinterpret_cast<const char *>(s);
    std::vector<char> v(base + offsetof(SignalRecord, prio), base + offsetof(SignalRecord, shareCount));
    v.insert(v.end(), base + offsetof(SignalRecord, channel), base + s->signalNode->varSize);
    return v;
}
#endif

// The lent record back at its place in the parent's port, without the
// borrower's share.
void returnLoan()
{
    SignalRecord *s = xLoan.signal;
    SignalLinks *l = &s->links;
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    if (l->next || xLoan.prev->next != xLoan.next || xLoan.next->prev != xLoan.prev || loanView(s) != loanedBytes) {
        fprintf(stderr, "a lent signal record changed, or its place in the parent's port did\n");
        abort();
    }
#endif
    l->next = xLoan.next;
    l->prev = xLoan.prev;
    xLoan.prev->next = l;
    xLoan.next->prev = l;
    s->shareCount--;
    xLoan.signal = nullptr;
}

int indexIn(const PId *list, PId pid)
{
    if (!list) return -1;
    for (int i = 0; list[i]; i++)
        if (list[i] == pid) return i;
    return -1;
}

// indexIn and xPIdCount in one walk.
int indexAndCount(const PId *list, PId pid, int *count)
{
    int at = -1, n = 0;
    if (list)
        for (; list[n]; n++)
            if (at < 0 && list[n] == pid) at = n;
    *count = n;
    return at;
}

// Whether an edit from n entries to m may write the list in place: this
// state holds it alone and the block size stays.
inline bool editInPlace(PId *list, int n, int m)
{
    return list && xPIdListShares(list) == 1 && xPIdListBytes(n) == xPIdListBytes(m);
}

// The lists hold a few PIds and change several times per transition: the
// entries are moved one by one, in one loop that no library call replaces,
// inline in the list edits.
[[gnu::always_inline]] inline void insertPIdCounted(PId **list, int n, PId pid, int position)
{
    if (position < 0) position = 0;
    if (position > n) position = n;
    PId *old = *list;
    PId *fresh = xNewPIdList(n + 1);
    for (int i = 0, from = 0; i <= n; i++) fresh[i] = i == position ? pid : old[from++];
    fresh[n + 1] = xNullPId;
    xReleasePIdList(list, n);
    *list = fresh;
}

void insertPId(PId **list, PId pid, int position) { insertPIdCounted(list, xPIdCount(*list), pid, position); }

[[gnu::always_inline]] inline void removePIdCounted(PId **list, int n, int index)
{
    if (n == 1) {
        xReleasePIdList(list, 1);
        return;
    }
    PId *old = *list;
    if (editInPlace(old, n, n - 1)) {
        // Mostly the list the transition's output made: [executing, receiver].
        for (PId *p = old + index; (p[0] = p[1]) != xNullPId; p++) {}
        return;
    }
    if (n == 2) {
        // Shared: the one left gets the table's list where there is one.
        PId left = old[1 - index];
        xReleasePIdList(list, 2);
        *list = xOnePIdList(left);
        return;
    }
    PId *fresh = xNewPIdList(n - 1);
    for (int i = 0; i < n - 1; i++) fresh[i] = old[i < index ? i : i + 1];
    fresh[n - 1] = xNullPId;
    xReleasePIdList(list, n);
    *list = fresh;
}

void removePIdAt(PId **list, int index) { removePIdCounted(list, xPIdCount(*list), index); }

// Takes pid out of the list if there; the number of entries left.
[[gnu::always_inline]] inline int removePId(PId **list, PId pid)
{
    int n;
    int at = indexAndCount(*list, pid, &n);
    if (at >= 0) removePIdCounted(list, n--, at);
    return n;
}

// The general removal, out of line, so that the quick cases of its callers
// save no registers.
[[gnu::noinline]] void removeOutOfLine(PId **list, PId pid) { removePId(list, pid); }

// The ready-list walk: from `start` toward the front while the new signal
// is better, then while equal signal priority and a better process priority.
// Each entry is looked up once, in its slot: the list names instances of
// the current state only (checked builds make sure).
int walkReady(const PId *list, int start, int32_t prio, int32_t processPriority)
{
    bool better = true;
    int i = start;
    ProcessInstance **slots = xCurrentSystemState->instances;
    for (; i >= 0; i--) {
        assert(list[i] > 0 && xInstanceSlotExists(xCurrentSystemState, list[i]));
        ProcessInstance *inst = slots[list[i]];
        int32_t selected = inst->signal ? inst->signal->prio : 0;
        if (better && prio < selected) continue;
        better = false;
        if (selected != prio || processPriority >= inst->processNode->prio) break;
    }
    return i;
}

// Makes the instance private to the current state and gives its record.
ProcessInstance *makePrivate(ProcessInstance *inst)
{
    PId self = inst->self;
    xTouchSystemState(xCurrentSystemState, self, -1, -1);
    return xCurrentSystemState->instances[self];
}

int traceOn(int kind) { return xTraceSuppression <= 0 && xTraceFlags[kind]; }

// The innermost level of an instance.
struct Level {
    IdNode *owner;
    int32_t *state;
    int32_t *restartSymbol;
    xTransitionFunc *restartFunc;
    int32_t *inTransition;
};

Level levelOf(ProcessInstance *inst)
{
    ServiceInstance *srv = inst->activeSrv;
    ProcedureFrame *prd = srv ? srv->activePrd : inst->activePrd;
    int32_t *mark = srv ? &srv->inTransition : &inst->inTransition;
    if (prd) return {prd->procedureNode, &prd->state, &prd->restartSymbol, &prd->restartFunc, mark};
    if (srv) return {srv->serviceNode, &srv->state, &srv->restartSymbol, &srv->restartFunc, mark};
    return {inst->processNode, &inst->state, &inst->restartSymbol, &inst->restartFunc, mark};
}

xTransitionFunc transitionFuncOf(IdNode *node)
{
    switch (node->kind) {
    case xProcedureEC:
    case xOperatorEC: return static_cast<xPrdIdNode *>(node)->assoc;
    case xServiceEC:
    case xServiceTypeEC: return static_cast<xSrvIdNode *>(node)->pad;
    default: return static_cast<xPrsIdNode *>(node)->pad;
    }
}

int chainHasPriorityInput(xStateIdNode *state)
{
    for (xStateIdNode *s = state; s; s = s->super)
        if (s->stateProperties & 8) return 1;
    return 0;
}

void discardAtNextstate(ProcessInstance *inst, SignalRecord *signal)
{
    if (traceOn(22)) xTraceNullTransition(inst, signal);
    if (xRunMode == 0) xMscNullTransition(inst, signal);
    xImplicitConsumption(signal, 2);
    xUnlinkSignal(signal);
    xReleaseSignal(&signal);
}

// Steps 7 to 9 of nextstate: choose the next signal, or enable a continuous
// signal. Returns the (possibly new) record; *selected tells the outcome.
ProcessInstance *chooseNext(ProcessInstance *inst, xStateIdNode *stateNode, int *selected)
{
    *selected = 0;
    IdNode *node;
    int32_t symbol;
    if (inst->services || chainHasPriorityInput(stateNode)) {
        for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) {
            if (xFindInputAction(s->signalNode, inst, &node, &symbol) == xPriorityInputAction) {
                inst = makePrivate(inst);
                inst->signal = s;
                xSetRestartPoint(inst, node, symbol);
                *selected = 1;
                return inst;
            }
        }
    }
    SignalRecord *s = xPortFirst(inst);
    while (s) {
        SignalRecord *next = xPortNext(inst, s);
        int action = xFindInputAction(s->signalNode, inst, &node, &symbol);
        if (action == xInputAction || action == xPriorityInputAction) {
            inst = makePrivate(inst);
            inst->signal = s;
            xSetRestartPoint(inst, node, symbol);
            *selected = 1;
            return inst;
        }
        if (action == xNoInputAction) {
            inst = makePrivate(inst);
            discardAtNextstate(inst, s);
        }
        s = next;
    }
    if (!inst->services) {
        if (stateNode && stateNode->contSignals) {
            int32_t prio = 0;
            IdNode *contNode = nullptr;
            int32_t start = 0;
            stateNode->contSignals(inst, &prio, &contNode, &start);
            if (start > 0) {
                inst = makePrivate(inst);
                xSetRestartPoint(inst, contNode, start);
                SignalRecord *cont = xGetSignal(xContSignalNode, inst->self, inst->self);
                cont->prio = prio;
                inst->signal = cont;
                xInsertInInputPort(inst, cont);
                *selected = 1;
            }
        }
        return inst;
    }
    // With services: the enabled continuous signal of smallest priority.
    ServiceInstance *active = inst->activeSrv;
    ServiceInstance *winner = nullptr;
    int32_t bestPrio = 0, bestStart = 0;
    IdNode *bestNode = nullptr;
    int index = 0, winnerIndex = 0;
    for (ServiceInstance *srv = inst->services; srv; srv = srv->next, index++) {
        ProcedureFrame *prd = srv->activePrd;
        xStateIdNode *st = prd ? xStateNodeOf(prd->procedureNode, prd->state)
                               : xStateNodeOf(srv->serviceNode, srv->state);
        if (!st || !st->contSignals) continue;
        inst->activeSrv = srv;
        int32_t prio = 0, start = 0;
        IdNode *contNode = nullptr;
        st->contSignals(inst, &prio, &contNode, &start);
        if (start > 0 && (!winner || prio < bestPrio)) {
            winner = srv;
            winnerIndex = index;
            bestPrio = prio;
            bestNode = contNode;
            bestStart = start;
        }
    }
    inst->activeSrv = active;
    if (!winner) return inst;
    inst = makePrivate(inst);
    ServiceInstance *srv = inst->services;
    for (int i = 0; i < winnerIndex; i++) srv = srv->next;
    inst->activeSrv = srv;
    xSetRestartPoint(inst, bestNode, bestStart);
    SignalRecord *cont = xGetSignal(xContSignalNode, inst->self, inst->self);
    cont->prio = bestPrio;
    inst->signal = cont;
    xInsertInInputPort(inst, cont);
    *selected = 1;
    return inst;
}

int waitsForConditions(xStateIdNode *stateNode)
{
    return stateNode && (stateNode->contSignals || (stateNode->stateProperties & 1));
}

// Re-entering the current state of a waiting instance (steps 1, 2, 4, 6-9
// of nextstate, then scheduling). Returns 1 when a signal was selected.
int reenterState(ProcessInstance *inst)
{
    Level level = levelOf(inst);
    if (*level.restartSymbol != 0) {
        inst = makePrivate(inst);
        level = levelOf(inst);
        *level.restartSymbol = 0;
    }
    xStateIdNode *stateNode = xStateNodeOf(level.owner, *level.state);
    if (traceOn(21)) xTraceNextstate(stateNode ? stateNode->name : "-");
    if (xRunMode == 0) xMscCondition(inst);
    if (*level.state == -2) return 0;
    int selected;
    inst = chooseNext(inst, stateNode, &selected);
    if (selected) xScheduleInstance(inst);
    return selected;
}

// A ready instance whose selected signal is a pending continuous signal: the
// only ones the re-evaluation may change. Mostly there is none, and then the
// list is not copied.
bool anyContinuousPending(const PId *ready, int n)
{
    for (int i = 0; i < n; i++) {
        ProcessInstance *inst = xInstanceInState(xCurrentSystemState, ready[i]);
        if (inst && !inst->inTransition && inst->signal && inst->signal->signalNode == xContSignalNode) return true;
    }
    return false;
}

}  // namespace

ProcessInstance *xInstanceOf(PId pid) { return xInstanceInState(xCurrentSystemState, pid); }

#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
void xKeepLoanedBytes() { loanedBytes = loanView(xLoan.signal); }
#endif

void xEndLoan()
{
    ProcessInstance *borrower = xLoan.borrower;
    if (borrower->signal == xLoan.signal) borrower->signal = xCopySignal(xLoan.signal);
    returnLoan();
}

xTransitionFunc xProcessTransitionFunc(xPrsIdNode *processNode)
{
    if (processNode->pad) return processNode->pad;
    return processNode->super ? processNode->super->pad : nullptr;
}

void xInsertInReadyList(ProcessInstance *instance, int position)
{
    PId **list = &xCurrentSystemState->readyList;
    int at = indexIn(*list, instance->self);
    if (at >= 0) {
        removePIdAt(list, at);
        if (at < position) position--;
    }
    insertPId(list, instance->self, position);
}

namespace {

// The instance first in a pair of the table leaves it: the table's
// one-entry list of the other, whose PId is small enough for one.
[[gnu::always_inline]] inline void leaveTablePair(PId **list)
{
    PId *l = *list;
    assert(l[2] == xNullPId && l[1] > 0 && l[1] < xPairListCount && xPIdListShares(l) > 1);
    xPIdListShares(l)--;
    *list = xSharePIdList(&xSingleLists.words[l[1]][1]);
}

[[gnu::always_inline]] inline void removeFromReady(ProcessInstance *instance)
{
    PId **list = &xCurrentSystemState->readyList;
    PId *l = *list;
    // Mostly the instance leaving is first, alone or before the one its
    // output scheduled: no walk then.
    if (l && l[0] == instance->self) {
        if (l[1] == xNullPId) {
            xReleasePIdList(list, 1);
            return;
        }
        if (xIsTableList(l)) {
            leaveTablePair(list);
            return;
        }
        if (l[2] == xNullPId && editInPlace(l, 2, 1)) {
            l[0] = l[1];
            l[1] = xNullPId;
            return;
        }
    }
    removeOutOfLine(list, instance->self);
}

}  // namespace

void xRemoveFromReadyList(ProcessInstance *instance) { removeFromReady(instance); }

namespace {

// One other instance ready (mostly the one whose output scheduled this
// one): the walk over that entry, and the two-entry list made at once.
// When the other is in its transition it leaves at its nextstate: the
// table's list then, whose removal leaves the table's one-entry list, so
// that neither is made nor freed.
void scheduleBesideOne(PId **list, ProcessInstance *instance)
{
    PId *old = *list;
    PId other = old[0], self = instance->self;
    bool first = walkReady(old, 0, instance->signal->prio, instance->processNode->prio) < 0;
    PId a = first ? self : other, b = first ? other : self;
    PId *fresh = xCurrentSystemState->instances[other]->inTransition ? xTwoPIdList(a, b) : xNewPIdPair(a, b);
    xReleasePIdList(list, 1);
    *list = fresh;
}

[[gnu::noinline]] void scheduleAmongOthers(PId **list, ProcessInstance *instance)
{
    PId *l = *list;
    if (l[1] == xNullPId && l[0] != instance->self) {
        scheduleBesideOne(list, instance);
        return;
    }
    int n = removePId(list, instance->self);
    int i = walkReady(*list, n - 1, instance->signal->prio, instance->processNode->prio);
    insertPIdCounted(list, n, instance->self, i + 1);
}

}  // namespace

void xScheduleInstance(ProcessInstance *instance)
{
    // Without saving registers for the walk.
    if (xScheduleAlone(instance)) return;
    PId **list = &xCurrentSystemState->readyList;
    PId *l = *list;
    // Else mostly the instance in its transition, whose output this is: the
    // table's pair in the order of the walk, as scheduleBesideOne takes it,
    // with no frame for the general case.
    PId other = l[0], self = instance->self;
    if (l[1] == xNullPId && xIsTableList(l) && other != self && other < xPairListCount && self > 0 &&
        self < xPairListCount && xCurrentSystemState->instances[other]->inTransition) {
        bool first = walkReady(l, 0, instance->signal->prio, instance->processNode->prio) < 0;
        xTakeTablePair(list, self, other, first);
        return;
    }
    scheduleAmongOthers(list, instance);
}

void xRescheduleInstance(ProcessInstance *instance, SignalRecord *signal)
{
    PId *list = xCurrentSystemState->readyList;
    int at = indexIn(list, instance->self);
    if (at < 0) {
        int i = walkReady(list, xPIdCount(list) - 1, signal->prio, instance->processNode->prio);
        insertPId(&xCurrentSystemState->readyList, instance->self, i + 1);
        return;
    }
    int i = walkReady(list, at - 1, signal->prio, instance->processNode->prio);
    if (i != at - 1) {
        removePIdAt(&xCurrentSystemState->readyList, at);
        insertPId(&xCurrentSystemState->readyList, instance->self, i + 1);
    }
}

void xAppendToWaitingList(ProcessInstance *instance)
{
    PId **list = &xCurrentSystemState->waitingList;
    if (indexIn(*list, instance->self) < 0) insertPId(list, instance->self, xPIdCount(*list));
}

void xRemoveFromWaitingList(ProcessInstance *instance)
{
    removePId(&xCurrentSystemState->waitingList, instance->self);
}

int xInWaitingList(ProcessInstance *instance)
{
    return indexIn(xCurrentSystemState->waitingList, instance->self) >= 0;
}

void xInsertInInputPort(ProcessInstance *instance, SignalRecord *signal)
{
    if (xInsertIntoEmptyPort(instance, signal)) return;
    xInsertByPriority(&instance->inputPort, signal);
    int length = xInputPortLength(instance);
    xPrsIdNode *node = instance->processNode->super ? instance->processNode->super : instance->processNode;
    if (length > node->maxQueueLength) node->maxQueueLength = length;
}

ProcessInstance *xFirstInstance(IdNode *processNode)
{
    SystemState *s = xCurrentSystemState;
    int n = xInstanceCount(s);
    for (int i = 1; i < n; i++)
        if (s->instances[i]->processNode == processNode) return s->instances[i];
    return nullptr;
}

ProcessInstance *xNextInstance(ProcessInstance *instance)
{
    SystemState *s = xCurrentSystemState;
    int next = instance->self + 1;
    if (instance->self < 1 || next >= xInstanceCount(s)) return nullptr;
    ProcessInstance *candidate = s->instances[next];
    return candidate->processNode == instance->processNode ? candidate : nullptr;
}

bool xHadSeveralInstances(IdNode *processNode)
{
    return std::find(severalInstances.begin(), severalInstances.end(), processNode) != severalInstances.end();
}

PId xAllocInstance(xPrsIdNode *processNode, PId parent, SignalRecord *startUpSignal)
{
    if (xFindInstance(processNode, nullptr, 0) && !xHadSeveralInstances(processNode)) {
        severalInstances.push_back(processNode);
        xSeveralInstancesEpoch++;
    }
    auto *inst = static_cast<ProcessInstance *>(xAllocBlock((uint32_t)processNode->varSize));
    inst->processNode = processNode;
    PId pid = xInsertInstance(inst, startUpSignal);
    inst->self = pid;
    xInitInputPort(inst);
    inst->restartFunc = xProcessTransitionFunc(processNode);
    if (parent != xNullPId && parent >= pid) parent++;
    inst->parent = parent;
    inst->offspring = xNullPId;
    if (parent > 0) {
        xTouchSystemState(xCurrentSystemState, parent, -1, -1);
        xCurrentSystemState->instances[parent]->offspring = pid;
    }
    inst->shareCount = 1;
    inst->sender = xNullPId;
    inst->mscCache = -1;
    return pid;
}

void xCreateInstance(SignalRecord *startUpSignal, IdNode *processNode, int32_t creationArg)
{
    // A new instance may renumber the PIds of the state's records in place.
    if (xLoan.signal) xEndLoan();
    auto *node = static_cast<xPrsIdNode *>(processNode);
    PId creator = startUpSignal->sender;
    int32_t count = xCountInstances(node, node->partition, creationArg);
    if ((node->maxNoOfInst == -1 || count < node->maxNoOfInst) && count < xMaxInstances) {
        if (xBreakAfterCreate) xBreakTransition = 1;
        PId pid = xAllocInstance(node, creator, startUpSignal);
        startUpSignal->receiver = pid;
        xCurrentSystemState->instances[pid]->creationArg = creationArg;
        if (startUpSignal->sender != xNullPId && traceOn(13)) xTraceCreate(startUpSignal);
        xTraceSuppression++;
        if (xRunMode == 0) xMscInstanceHead(pid, startUpSignal);
        if (xProcessTransitionFunc(node))
            xOutput(startUpSignal, 100, nullptr);
        else
            xReleaseSignal(&startUpSignal);
        xTraceSuppression--;
        return;
    }
    if (creator != xNullPId) {
        if (traceOn(14)) xTraceCreateFailed(node);
        xCreateError(node);
        if (xRunMode == 0) xMscCreateFailed(node, creator);
        if (creator > 0 && xInstanceOf(creator)) {
            xTouchSystemState(xCurrentSystemState, creator, -1, -1);
            xCurrentSystemState->instances[creator]->offspring = xNullPId;
        }
    }
    xReleaseSignal(&startUpSignal);
}

namespace {

// The rest of nextstate once the level's state is set: the consumed signal
// goes, the instance leaves the ready list, and it selects its next signal
// or waits for its conditions.
[[gnu::always_inline]] inline void endTransition(ProcessInstance *inst, xStateIdNode *stateNode, int32_t *levelState)
{
    int notConsuming = 0;
    if (SignalRecord *consumed = inst->signal) {
        inst->signal = nullptr;
        xUnlinkSignal(consumed);
        if (consumed == xLoan.signal) {
            assert(inst == xLoan.borrower);
            returnLoan();
        } else if (consumed->shareCount < 2 && !consumed->signalNode->hasDynamicData && !xPIdsIgnored())
            xFreeBlock(reinterpret_cast<void **>(&consumed), (uint32_t)consumed->signalNode->varSize);
        else
            xReleaseSignal(&consumed);
    } else {
        notConsuming = 1;
    }
    removeFromReady(inst);
    if (*levelState == -2) return;

    // Mostly the port is empty after the consumption and the state has no
    // continuous signal: then nothing can be chosen.
    int selected = 0;
    if (inst->services || xPortFirst(inst) || (stateNode && stateNode->contSignals))
        inst = chooseNext(inst, stateNode, &selected);
    if (selected)
        xScheduleInstance(inst);
    else if (!notConsuming && waitsForConditions(stateNode))
        xAppendToWaitingList(inst);
}

// Nextstate in a service or a procedure frame.
[[gnu::noinline]] void nextStateAtLevel(ProcessInstance *inst, int32_t state)
{
    Level level = levelOf(inst);
    if (!(inst->activeSrv && !inst->activeSrv->activePrd && state == -3)) *level.state = state;
    *level.restartSymbol = 0;
    xStateIdNode *stateNode = xStateNodeOf(level.owner, *level.state);
    if (traceOn(21)) xTraceNextstate(stateNode ? stateNode->name : "-");
    if (xRunMode == 0) xMscCondition(inst);
    *level.inTransition = 0;

    if (inst->activeSrv && inst->activeSrv->next) {
        ServiceInstance *next = inst->activeSrv->next;
        if (next->state == 0 && !next->activePrd && !next->awaitedReply) {
            inst->activeSrv = next;
            if (inst->signal) {
                xUnlinkSignal(inst->signal);
                xInsertInInputPort(inst, inst->signal);
            }
            return;
        }
    }
    endTransition(inst, stateNode, level.state);
}

// Nextstate of a process at its own level, once its state node is known.
[[gnu::noinline]] void nextStateOfProcess(ProcessInstance *instance, int32_t state, xStateIdNode *stateNode)
{
    instance->state = state;
    instance->restartSymbol = 0;
    if (traceOn(21)) xTraceNextstate(stateNode ? stateNode->name : "-");
    if (xRunMode == 0) xMscCondition(instance);
    instance->inTransition = 0;
    endTransition(instance, stateNode, &instance->state);
}

// Mostly, in a search, nextstate ends an internal step that borrowed its
// signal: nothing is traced, the port is empty once the signal goes, the
// new state has no continuous signal and no enabling condition, and the
// instance leaves a ready list that other states share as well (alone, or
// before the instance its output scheduled, in a list of the table). Then
// the general way returns the loan, gives up the list or takes the other
// one's, and chooses nothing: that is done here, with no frame; false, with
// nothing done, in every other case.
[[gnu::always_inline]] inline bool quickNextState(ProcessInstance *instance, int32_t state, xStateIdNode *stateNode)
{
    SignalRecord *consumed = instance->signal;
    PId **list = &xCurrentSystemState->readyList;
    PId *l = *list;
    if (!consumed || consumed != xLoan.signal || consumed->links.next || state <= 0 || traceOn(21) ||
        xRunMode == 0 || instance->services || instance->inputPort.next != &instance->inputPort || !stateNode ||
        waitsForConditions(stateNode) || !l || l[0] != instance->self)
        return false;
    bool alone = l[1] == xNullPId;
    if (alone ? xPIdListShares(l) < 2 : !xIsTableList(l)) return false;
    assert(instance == xLoan.borrower);
    instance->state = state;
    instance->restartSymbol = 0;
    instance->inTransition = 0;
    instance->signal = nullptr;
    returnLoan();
    if (alone) {
        xPIdListShares(l)--;
        *list = nullptr;
    } else {
        leaveTablePair(list);
    }
    return true;
}

}  // namespace

void xNextState(ProcessInstance *instance, int32_t state)
{
    // Mostly a process at its own level: the level is the instance itself.
    if (instance->activeSrv || instance->activePrd) {
        nextStateAtLevel(instance, state);
        return;
    }
    // The owner is a process node: its own list, without the switch on kinds.
    xStateIdNode **states = instance->processNode->stateList;
    xStateIdNode *stateNode = state > 0 ? (states ? states[state] : nullptr) : xStateNodeOf(instance->processNode, state);
    assert(stateNode == xStateNodeOf(instance->processNode, state));
    if (quickNextState(instance, state, stateNode)) return;
    nextStateOfProcess(instance, state, stateNode);
}

namespace {

// Out of line, so that the quick return below saves no registers.
[[gnu::noinline]] void reevaluate(SystemState *s)
{
    xTraceSuppression++;
    xMscTraceSuppression++;
    xCondEvalDepth++;

    int n = xPIdCount(s->readyList);
    if (n > 0 && anyContinuousPending(s->readyList, n)) {
        // A copy, as the loop changes the list; short lists stay on the stack
        // (this runs after every transition).
        PId shortList[16];
        std::vector<PId> longList;
        PId *ready = shortList;
        if (n > 16) {
            longList.assign(s->readyList, s->readyList + n);
            ready = longList.data();
        } else {
            std::copy(s->readyList, s->readyList + n, shortList);
        }
        for (int i = 0; i < n; i++) {
            ProcessInstance *inst = xInstanceOf(ready[i]);
            if (!inst || inst->inTransition || !inst->signal || inst->signal->signalNode != xContSignalNode)
                continue;
            Level level = levelOf(inst);
            xStateIdNode *stateNode = xStateNodeOf(level.owner, *level.state);
            int32_t prio = 0, start = 0;
            IdNode *contNode = nullptr;
            if (stateNode && stateNode->contSignals) stateNode->contSignals(inst, &prio, &contNode, &start);
            if (start > 0 && contNode && transitionFuncOf(contNode) == *level.restartFunc &&
                start == *level.restartSymbol)
                continue;
            inst = makePrivate(inst);
            xUnlinkSignal(inst->signal);
            xReleaseSignal(&inst->signal);
            xRemoveFromReadyList(inst);
            xAppendToWaitingList(inst);
        }
    }

    int w = xPIdCount(s->waitingList);
    if (w > 0) {
        PId shortList[16];
        std::vector<PId> longList;
        PId *waiting = shortList;
        if (w > 16) {
            longList.assign(s->waitingList, s->waitingList + w);
            waiting = longList.data();
        } else {
            std::copy(s->waitingList, s->waitingList + w, shortList);
        }
        for (int i = 0; i < w; i++) {
            ProcessInstance *inst = xInstanceOf(waiting[i]);
            if (inst && reenterState(inst)) xRemoveFromWaitingList(xInstanceOf(waiting[i]));
        }
    }

    xCondEvalDepth--;
    xMscTraceSuppression--;
    xTraceSuppression--;
}

}  // namespace

void xReevaluateConditions()
{
    SystemState *s = xCurrentSystemState;
    // This runs twice per transition, mostly with nothing to do.
    if (!xReevaluationDue(s)) return;
    reevaluate(s);
}
