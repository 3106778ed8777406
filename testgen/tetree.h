// Test event trees: the nodes of a test case, adding events with reuse of
// equal ones and the conflict check, copying and freeing, and the sorted
// list of finished test cases.
#pragma once
#include <cstdint>

#include "kernel/lists.h"

struct Constraint;
struct SignalRecord;

enum xTestEventKind : int32_t {
    xteReceive = 1,
    xteSend = 2,
    xteCondition = 4,
    xteTimerStart = 8,
    xteTimerCancel = 16,
    xteTimeout = 32,
    xteEnter = 256,
    xteLeave = 512,
    xteHMSCEnter = 8192,
    xteHMSCLeave = 16384,
    xteCreate = 32768,
    xteDone = 65536,
    xteCoordReceive = 131072,
    xteCoordSend = 262144,
};
constexpr int32_t xteMarkers = xteEnter | xteLeave | xteHMSCEnter | xteHMSCLeave;
constexpr int32_t xteSendLike = xteSend | xteCoordSend;
constexpr int32_t xteHasName =
    xteCondition | xteMarkers | xteCreate | xteCoordReceive | xteCoordSend;
constexpr int32_t xteHasText = xteReceive | xteSend | xteCondition | xteTimerStart | xteTimerCancel |
                               xteTimeout | xteCreate | xteDone | xteCoordReceive | xteCoordSend;
constexpr int32_t xteTimers = xteTimerStart | xteTimerCancel | xteTimeout;
constexpr int32_t xteAllKinds = xteHasText | xteMarkers;

// Verdict indexes: none, "(PASS)", "PASS", "INCONC", "R".
constexpr int xVerdictCount = 5;
extern const char *const xVerdictText[xVerdictCount];

struct TimerOp {
    int32_t kind;       // 8 start, 16 cancel, 32 timeout
    char *name;
    char *duration;     // or null
};

struct TestEvent {
    TestEvent *parent;
    int32_t kind;
    int32_t component;
    char *name;
    int32_t mode;
    char *text;
    char *secondText;
    int32_t number;
    Constraint *constraint;
    PtrList actuals;       // ConstraintParam
    int32_t verdict;
    int32_t passPath;
    PtrList alternatives;  // TestEvent, the inconclusive side
    PtrList children;      // TestEvent, the pass side
    PtrList timerOps;      // TimerOp
    uint32_t serial;       // from xTestEventSerial: tells live events apart
};

// The serial the next new event takes; the generator starts it at 1 for
// each generated tree, so that runs repeat exactly.
extern uint32_t xTestEventSerial;

TimerOp *xNewTimerOp(int32_t kind, const char *name, const char *duration);
TimerOp *xCopyTimerOp(const TimerOp *op);
void xFreeTimerOp(TimerOp **op);
int xEqualTimerOps(const TimerOp *a, const TimerOp *b);

// A bare node: kind, copies of name and text, component and mode of the parent.
TestEvent *xNewTestEvent(TestEvent *parent, int32_t kind, const char *name, const char *text);
TestEvent *xNewRootEvent(const char *name, int32_t mode, int32_t kind);
TestEvent *xNewMarker(TestEvent *parent, int32_t kind, const char *name);
// side 1: children (pass side); otherwise alternatives.
TestEvent *xAddMarker(TestEvent *parent, int side, int32_t kind, const char *name);
TestEvent *xNewMessageEvent(TestEvent *parent, int32_t kind, const char *text, const char *second,
                            SignalRecord *signal, int32_t verdict);
// Null when the event was rejected (and freed).
TestEvent *xAddMessageEvent(TestEvent *parent, int side, int32_t kind, const char *text,
                            const char *second, SignalRecord *signal, int32_t verdict);
// Inserts a finished message event by the conflict rules; null when rejected.
TestEvent *xInsertMessageEvent(TestEvent *parent, int side, TestEvent *event);
TestEvent *xAddCondition(TestEvent *parent, int side, const char *name, const char *text);
TestEvent *xAddEventNode(TestEvent *parent, int side, TestEvent *node);
TestEvent *xAddTimer(TestEvent *parent, int side, int32_t kind, const char *text, const char *timer,
                     const char *duration, int32_t verdict, int asOperation);
int xEqualEvents(const TestEvent *a, const TestEvent *b);
int EventInHMSC(TestEvent *node, int count);
int NextMessageEvent(TestEvent *node);
TestEvent *xCopyEventNode(const TestEvent *node);
void xFreeEvent(TestEvent **node);
void xFreeEventSlot(void **slot);
void xRemoveEmptyStepReferences(TestEvent *node);
void xRemoveAllEmptyStepReferences();
void xClearShownWarnings();

// The test cases, sorted by name.
extern PtrList xTestCaseList;
void xInsertTestCase(TestEvent *root);
PtrList xTestCaseNames();   // copies (xFreeStringSlot)
void xClearTestCaseList();
// Told the name of a removed empty test step reference (concurrent TTCN).
void xStepReferenceRemoved(const char *name);
