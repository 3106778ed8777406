// Records of a running process: the instance, its procedure frames and its
// services, and the runtime actions on them apart from output: create,
// nextstate, the ready and waiting lists, timers and the end of the program.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "kernel/exitprog.h"
#include "kernel/idnode.h"
#include "kernel/msc_upcalls.h"
#include "kernel/pid.h"
#include "kernel/runtime.h"
#include "kernel/signal.h"

struct ServiceInstance;

struct ProcedureFrame {
    xPrdIdNode *procedureNode;
    ProcedureFrame *staticLink;     // frame of the enclosing procedure
    ProcedureFrame *callingFrame;
    int32_t restartSymbol;
    xTransitionFunc restartFunc;
    SignalRecord *heldSignal;
    int32_t state;
    // parameters and locals follow; IN/OUT parameters hold addresses
};

struct ProcessInstance {
    int32_t restartSymbol;          // 0 after a nextstate
    ProcedureFrame *activePrd;
    xTransitionFunc restartFunc;
    ServiceInstance *activeSrv;
    ServiceInstance *services;
    PId self;
    xPrsIdNode *processNode;
    int32_t state;                  // 0 start, -2 decision error, -3 waiting for a reply
    SignalRecord *signal;           // selected for consumption, stays linked until run
    SignalLinks inputPort;
    PId parent;
    PId offspring;
    int32_t creationArg;            // block-instance number for partitions
    IdNode *awaitedReply;           // RPC signal node awaited in state -3
    SignalRecord *heldSignal;
    PId sender;
    int32_t inTransition;           // set from the first symbol to the nextstate
    int32_t shareCount;             // instance tables that hold this record
    int32_t mscCache;               // MSC instance cache, -1 when not looked up
    int32_t mscNumber;              // MSC instance number of the trace
    // variables follow at the offsets of their nodes
};

struct ServiceInstance {
    ServiceInstance *next;
    ProcessInstance *owner;
    int32_t restartSymbol;
    ProcedureFrame *activePrd;
    xTransitionFunc restartFunc;
    xSrvIdNode *serviceNode;
    int32_t state;
    IdNode *awaitedReply;
    SignalRecord *heldSignal;
    int32_t inTransition;
    // variables follow
};

constexpr int32_t xAlign8(size_t n) { return (int32_t)((n + 7) & ~(size_t)7); }
constexpr int32_t xInstanceHeaderSize = xAlign8(sizeof(ProcessInstance));
constexpr int32_t xFrameHeaderSize = xAlign8(sizeof(ProcedureFrame));
constexpr int32_t xServiceHeaderSize = xAlign8(sizeof(ServiceInstance));
static_assert(xInstanceHeaderSize == xProcessInstanceHeaderSize);

inline char *xDataAt(void *record, int32_t offset)
{
    return reinterpret_cast<char *>(record) + offset;
}

// Port walking, front to back. Null at the end or for an empty port. Inline:
// every state written, copied or freed walks the ports.
inline SignalRecord *xPortFirst(ProcessInstance *instance)
{
    SignalLinks *head = &instance->inputPort;
    return head->prev == head || !head->prev ? nullptr : xSignalOfLinks(head->prev);
}

inline SignalRecord *xPortNext(ProcessInstance *instance, SignalRecord *signal)
{
    SignalLinks *next = signal->links.prev;
    return next == &instance->inputPort ? nullptr : xSignalOfLinks(next);
}

// Signals in the port, start-up signals not counted; 0 for no instance.
inline int xInputPortLength(ProcessInstance *instance)
{
    if (!instance) return 0;
    int n = 0;
    for (SignalRecord *s = xPortFirst(instance); s; s = xPortNext(instance, s))
        if (s->signalNode->kind != xStartUpSignalEC) n++;
    return n;
}

// The instance of a PId in the current state (slot 0 for the environment),
// null when the PId names no slot.
ProcessInstance *xInstanceOf(PId pid);
// The transition function of a process node, or of its type node.
xTransitionFunc xProcessTransitionFunc(xPrsIdNode *processNode);
// The state table of a process, procedure or service node (null for others).
inline xStateIdNode **xOwnerStateList(IdNode *owner)
{
    switch (owner->kind) {
    case xProcessEC:
    case xProcessTypeEC: return static_cast<xPrsIdNode *>(owner)->stateList;
    case xProcedureEC:
    case xOperatorEC: return static_cast<xPrdIdNode *>(owner)->stateList;
    case xServiceEC:
    case xServiceTypeEC: return static_cast<xSrvIdNode *>(owner)->stateList;
    default: return nullptr;
    }
}
// The state node of a level's state number (0, -2, -3 and the owner's
// table). Inline: asked at every nextstate and transition start.
inline xStateIdNode *xStateNodeOf(IdNode *owner, int32_t state)
{
    if (state == 0) return xStartStateNode;
    if (state == -2) return xDecisionErrorStateNode;
    if (state == -3) return &xWaitRpcStateId;
    xStateIdNode **list = xOwnerStateList(owner);
    return list ? list[state] : nullptr;
}

void xCreateInstance(SignalRecord *startUpSignal, IdNode *processNode, int32_t creationArg);
PId xAllocInstance(xPrsIdNode *processNode, PId parent, SignalRecord *startUpSignal);
void xNextState(ProcessInstance *instance, int32_t state);
void xReevaluateConditions();
void xScheduleInstance(ProcessInstance *instance);
void xRescheduleInstance(ProcessInstance *instance, SignalRecord *signal);
void xInsertInReadyList(ProcessInstance *instance, int position);
void xRemoveFromReadyList(ProcessInstance *instance);
void xAppendToWaitingList(ProcessInstance *instance);
void xRemoveFromWaitingList(ProcessInstance *instance);
int xInWaitingList(ProcessInstance *instance);
void xInsertInInputPort(ProcessInstance *instance, SignalRecord *signal);
void xSetTimer(int32_t seconds, int32_t nanoseconds, SignalRecord *timer);
void xTimerExpired(SignalRecord *timer);
TimeValue xNow();
ProcessInstance *xFirstInstance(IdNode *processNode);
ProcessInstance *xNextInstance(ProcessInstance *instance);

// The selected signal lent to the instance that an internal step runs. The
// step copies that instance and consumes the signal at once, so a copy of
// the record would only be freed again by the nextstate: the step borrows
// the parent state's record instead. For the transition it leaves the
// parent's port, so it is consumed as an unlinked copy would be, and it
// goes back to its place when the nextstate consumes it, or when the step
// ends inside the transition and the instance takes a copy of its own.
struct xSignalLoan {
    SignalRecord *signal;         // null: nothing lent
    SignalLinks *next, *prev;     // its neighbours in the parent's port
    ProcessInstance *borrower;
};
extern xSignalLoan xLoan;
// Set by the internal step around its state copy: the copy of the instance
// that runs then borrows the selected signal when it may (and clears it).
extern int32_t xLendNextSelected;
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
void xKeepLoanedBytes();
#endif
// The lent record, unlinked from the lender's port, or null when this
// signal is copied as before: a plain signal still in the port of a process
// at its own level, where nothing writes a consumed record (no interactive
// MSC trace, no MSC verification, no references). Inline in the instance
// copy: an internal step asks it once.
inline SignalRecord *xLendSelected(ProcessInstance *lender, ProcessInstance *borrower)
{
    xLendNextSelected = 0;
    assert(!xLoan.signal);
    SignalRecord *s = lender->signal;
    if (!s || !s->links.next || s->signalNode->hasDynamicData || lender->services || lender->activeSrv ||
        lender->activePrd || xRunMode == 0 || xMscActive || xContainsRef || xContainsOwn || xContainsORef)
        return nullptr;
    xLoan = {s, s->links.next, s->links.prev, borrower};
    xUnlinkSignal(s);
    s->shareCount++;
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
    xKeepLoanedBytes();
#endif
    return s;
}
// Ends the loan: the borrower keeps a copy when it still holds the signal.
void xEndLoan();

// Depth of the re-evaluation of continuous signals and enabling conditions.
extern int32_t xCondEvalDepth;
