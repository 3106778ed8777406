/*
 * Keeps the timer list of the current system state. Setting a timer first removes an equal one,
 * either still pending or already expired into its receiver's port, then inserts the new record.
 * Expiry takes the record off the list and sends it as a signal. With xSymbolTimeZero the present
 * is always time zero, so the remaining expiries are then shifted back by the expired timer's.
 */
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/options.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"

namespace {

// The receiver is not compared: callers must match it themselves or search only that receiver's
// port.
int xSameTimer(SignalRecord *a, SignalRecord *b)
{
    return a->signalNode == b->signalNode && xEqSignalParameters(a, b, nullptr);
}

int timerCount() { return xListLength(reinterpret_cast<PtrList>(xCurrentSystemState->timers)); }

// Only unlinks the record; releasing it is left to the caller.
void removeTimerAt(int index)
{
    xListRemoveAt(reinterpret_cast<PtrList *>(&xCurrentSystemState->timers), index);
}

void xInsertTimer(SignalRecord *timer)
{
    auto **list = reinterpret_cast<PtrList *>(&xCurrentSystemState->timers);
    int n = timerCount();
    int at = n;
    if (xSymbolTimeZero) {
        // Stopping at the first strictly later timer puts equal expiries in the order they were
        // set: 5 goes into 2, 5, 9 at index 2.
        TimeValue expiry = *xTimerExpiry(timer);
        for (int i = 0; i < n; i++)
            if (xTimeLess(expiry, *xTimerExpiry(xCurrentSystemState->timers[i]))) { at = i; break; }
    }
    xListInsertAt(list, timer, at);
}

// An expired copy of the timer still waiting in its owner's port.
int xResetTimer(SignalRecord *timer)
{
    ProcessInstance *inst = xInstanceOf(timer->receiver);
    if (!inst) return 0;
    for (SignalRecord *s = xPortFirst(inst); s; s = xPortNext(inst, s)) {
        if (!xSameTimer(s, timer)) continue;
        // The touch may replace a shared instance by a copy, so the pointer is read again before
        // anything is changed.
        xTouchSystemState(xCurrentSystemState, inst->self, -1, -1);
        inst = xCurrentSystemState->instances[inst->self];
        // A signal the instance is just handling is not unlinked here; xNextState is called with
        // the present state of the innermost level, procedure before service before process.
        if (inst->signal == s) {
            ServiceInstance *srv = inst->activeSrv;
            ProcedureFrame *prd = srv ? srv->activePrd : inst->activePrd;
            int32_t state = prd ? prd->state : srv ? srv->state : inst->state;
            xNextState(inst, state);
        } else {
            xUnlinkSignal(s);
            xReleaseSignal(&s);
        }
        return 1;
    }
    return 0;
}

}  // namespace

TimeValue xNow() { return xMakeTime(0, 0); }

void xSetTimer(int32_t seconds, int32_t nanoseconds, SignalRecord *timer)
{
    TimeValue expiry = xMakeTime(seconds, nanoseconds);
    *xTimerExpiry(timer) = expiry;
    if (xTraceSuppression <= 0 && xTraceFlags[15]) xTraceSet(expiry, timer);

    // Stays -1 when nothing was replaced; 3 marks a pending timer, 4 an expired copy in the port.
    // The port is searched only if no pending timer matched.
    int how = -1;
    int n = timerCount();
    for (int i = 0; i < n; i++) {
        SignalRecord *old = xCurrentSystemState->timers[i];
        if (old->receiver == timer->receiver && xSameTimer(old, timer)) {
            removeTimerAt(i);
            if (xRunMode == 0) xMscReset(old, 2);   // the implicit reset of a SET
            xReleaseSignal(&old);
            how = 3;
            break;
        }
    }
    if (how < 0 && xResetTimer(timer)) how = 4;
    if (how >= 0 && xTraceSuppression <= 0 && xTraceFlags[18]) xTraceReset(how, timer);

    TimeValue now = xNow();
    // The MSC gets a past expiry as now, while the record keeps its own value.
    if (xRunMode == 0) xMscSet(xTimeLess(expiry, now) ? now : expiry, timer);
    xInsertTimer(timer);
}

void xTimerExpired(SignalRecord *timer)
{
    // The last timer leaves no list, as a copy of the state would have it:
    // no empty one to make here and free at the next set.
    xListRemove(reinterpret_cast<PtrList *>(&xCurrentSystemState->timers), timer);
    // The output may release the timer: keep its expiry.
    TimeValue expiry = *xTimerExpiry(timer);
    xOutput(timer, 100, nullptr);
    if (xTimerProgress) xTransitionProgress = 1;
    if (!xSymbolTimeZero) return;
    // When a timer at 3 expires, one at 5 moves to 2. Shifting all by the same amount needs no new
    // sorting.
    TimeValue shift = xTimeNegate(expiry);
    int n = timerCount();
    for (int i = 0; i < n; i++) {
        // A record shared with other states must be made this state's own before its expiry is
        // written, and is therefore fetched again afterwards.
        if (xCurrentSystemState->timers[i]->shareCount > 1) xTouchSystemState(xCurrentSystemState, xUndefinedPId, i, -1);
        SignalRecord *t = xCurrentSystemState->timers[i];
        *xTimerExpiry(t) = xTimeAdd(*xTimerExpiry(t), shift);
    }
}
