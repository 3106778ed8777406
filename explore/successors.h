// Successor generation: the states that follow a state by one step, one at a
// time, from the most urgent priority level that has an enabled event.
#pragma once
#include <cstdint>

#include "explore/state.h"
#include "kernel/pid.h"
#include "kernel/signal.h"

struct TraceEvent;
struct ReportRecord;
struct MSCInstState;
struct MSCEvent;

// Where an enumeration stands. A fixed-size kernel block, or one iterator
// that enumerations spent after their first step share: callers only read
// it, forget its noneLeft with xForgetNoneLeft, and release it with
// xFreeSuccessorIterator when they abandon the enumeration.
struct SuccessorIterator {
    int32_t level;        // priority level 0-4
    int32_t eventClass;   // 0 internal, 1 input from ENV, 2 timeout, 3 channel output, 4 spontaneous
    // Ready-list entry, timer, channel number, instance, or next MSC choice;
    // input from ENV: where the walk stands in held offers, 0 when not.
    int32_t position;
    int32_t word4;        // spontaneous: transition index; MSC step: the choice count
    int32_t word5;        // spontaneous: service count
    // Input from ENV, each counter on its own so that no count can overflow
    // into its neighbour. envStarted 0 means "from the start".
    int32_t envStarted;
    int32_t envInstance;
    int32_t envSignal;
    int32_t envDefinition;
    int32_t mscInstance;  // with an MSC: the MSC instance and the next event number
    int32_t mscEvent;
    // 1 when cheap tests of the rest of the level found that the successor
    // just handed out was the last: a caller that let nothing change the
    // state since may end with xEndSuccessors instead of asking again.
    int32_t noneLeft;
};

// Set by a search while it knows that no process of the system is an
// observer: it works that out when it starts and after each poll, where
// commands may have run. Steps then skip the walk that looks for observer
// instances; checked builds make it and stop when one is found.
extern int32_t xNoObserverProcess;
// Whether a process or process type below the node is an observer.
int xObserverProcessBelow(IdNode *node);

// A search that lets commands run only at its polls calls xHoldEnvOffers
// where it starts and after each poll that ran, and xReleaseEnvOffers when
// it ends: between, what the environment can send to each receiver in each
// of its states is worked out once. Checked builds walk anyway and stop
// when the walk finds another offer.
void xHoldEnvOffers();
void xReleaseEnvOffers();

// Globals that describe the step just generated.
extern PId xTransitionSelf;
extern SignalRecord *xEnvInputSignal;
// The MSC instance an environment input was taken from (-1 when none).
extern int32_t xMSCInstanceHint;
// 1-based position of the trace event being checked against the MSC.
extern int32_t xMscEventNumber;

// The step's lists are handed out in *events, *reports and *mscLines; a
// caller that reads xTransitionEvents, xPendingReports and MscTraceLines
// itself passes null for all three.
SystemState *xFirstSuccessor(SystemState *state, SuccessorIterator **iterator, TraceEvent ***events,
                             ReportRecord ***reports, char ***mscLines);
SystemState *xNextSuccessor(SystemState *state, SuccessorIterator **iterator, TraceEvent ***events,
                            ReportRecord ***reports, char ***mscLines);
void xFreeSuccessorIterator(SuccessorIterator **iterator);
// noneLeft cleared, so that the enumeration asks again: the state may have
// changed in place.
void xForgetNoneLeft(SuccessorIterator **iterator);
// What the xNextSuccessor call that ends an enumeration with noneLeft set
// leaves behind (its lists are empty), without its search; checked builds
// make the search and stop when a successor comes out.
void xEndSuccessors(SystemState *state, SuccessorIterator **iterator);

int xAnyNonObserverReady();
int xNextEnvInput(SystemState *state, SuccessorIterator *iterator, SignalRecord **signal);
void xSendEnvSignal(SignalRecord *definition);
int xFindNonEmptyChannel(SystemState *state, int32_t from);
// The n-th distinct (event, signal variant) pair among the enabled message
// events of an MSC instance state; null when there are fewer.
MSCEvent *xNthEnabledMscEvent(int n, MSCInstState *tree, int *variant);
