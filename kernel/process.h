// The common cases of putting a signal into an input port and of scheduling
// an instance, inline for the delivery of a signal, which makes both at most
// outputs; every other case is the general call of kernel/instance.h.
#pragma once
#include "kernel/instance.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"

// Mostly the port is empty: the signal is then all it holds, and the
// longest port of the process is at least that (a start-up signal does not
// count). False, with nothing done, for a port that holds signals.
inline bool xInsertIntoEmptyPort(ProcessInstance *instance, SignalRecord *signal)
{
    SignalLinks *head = &instance->inputPort;
    if (head->next != head) return false;
    SignalLinks *l = &signal->links;
    l->next = l->prev = head;
    head->next = head->prev = l;
    int32_t length = signal->signalNode->kind != xStartUpSignalEC ? 1 : 0;
    xPrsIdNode *node = instance->processNode->super ? instance->processNode->super : instance->processNode;
    if (length > node->maxQueueLength) node->maxQueueLength = length;
    return true;
}

// xInsertInInputPort, with an empty port filled inline.
inline void xInsertIntoPort(ProcessInstance *instance, SignalRecord *signal)
{
    if (!xInsertIntoEmptyPort(instance, signal)) xInsertInInputPort(instance, signal);
}

// Mostly no other instance is ready (an empty list is null): this one's
// list is then taken without the walk. False, with nothing done, else.
inline bool xScheduleAlone(ProcessInstance *instance)
{
    PId **list = &xCurrentSystemState->readyList;
    if (*list) return false;
    *list = xOnePIdList(instance->self);
    return true;
}

// xScheduleInstance, with the instance alone ready scheduled inline.
[[gnu::always_inline]] inline void xScheduleReady(ProcessInstance *instance)
{
    if (!xScheduleAlone(instance)) xScheduleInstance(instance);
}

// Replaces the ready list, the table's one-entry list of `other`, by the
// table's pair of `self` and `other`, `self` first when `first`.
[[gnu::always_inline]] inline void xTakeTablePair(PId **list, PId self, PId other, bool first)
{
    xPIdListShares(*list)--;
    *list = xSharePIdList(first ? &xSingleLists.pairs[self][other][1] : &xSingleLists.pairs[other][self][1]);
}

// Mostly an output's receiver is scheduled while the ready list is the
// table's list of the sender alone, in its transition: the table's pair in
// the order that xScheduleInstance's walk gives, with the sender's record
// at hand. False, with nothing done, in every other case.
[[gnu::always_inline]] inline bool xScheduleBesideSender(ProcessInstance *instance, ProcessInstance *sender)
{
    PId **list = &xCurrentSystemState->readyList;
    PId other = sender->self, self = instance->self;
    if (other <= 0 || other >= xPairListCount || self <= 0 || self >= xPairListCount || self == other ||
        *list != &xSingleLists.words[other][1] || !sender->inTransition)
        return false;
    assert(sender == xCurrentSystemState->instances[other]);
    int32_t selected = sender->signal ? sender->signal->prio : 0;
    int32_t prio = instance->signal->prio;
    bool first = prio < selected || (prio == selected && instance->processNode->prio < sender->processNode->prio);
    xTakeTablePair(list, self, other, first);
    return true;
}
