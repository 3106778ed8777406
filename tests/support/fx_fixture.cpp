/*
 * Sets up one static network of processes, signals, routes and channels, links it into the symbol
 * table once, and makes a new root state over it on each fxBuild. The transition functions stored
 * in the process nodes forward to replaceable functions, so a test chooses what a transition does
 * without changing the nodes. fxStep carries the current state forward by one transition on a
 * copy, and fxRunStartTransitions repeats it while the head of the ready list is in its start
 * state. The other helpers reach instances and signals through the offsets laid down here. fxBuild
 * has to come first, because the rest relies on its nodes and on the current state.
 */
#include "tests/support/fx_fixture.h"

#include <vector>

#include <cstring>

#include "explore/reports.h"
#include "explore/rootstate.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/output.h"
#include "kernel/predefined.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/step.h"
#include "monitor/trace_events.h"

FxSystem fx;
// An empty function selects the default transition in run. fxBuild resets none of the settings
// from here to fxContCalls, so a test that changes one must put it back before the next test in
// the same process.
std::function<void(ProcessInstance *)> fxBehaviour[3];
int32_t fxNextState[3] = {FX_IDLE, FX_IDLE, FX_IDLE};
int32_t fxEnablingAnswer = 1;
int32_t fxContStart = 0;
int32_t fxContPrio = 100;
int fxContCalls = 0;

namespace {

const char *noRef(int32_t, int32_t *) { return ""; }

void run(int process, ProcessInstance *inst)
{
    if (fxBehaviour[process]) {
        fxBehaviour[process](inst);
        return;
    }
    // State 0 is the start state and leads to FX_IDLE whatever fxNextState says. With
    // fxNextState[FX_Q] = FX_SAVE_A, the first transition of a Q instance ends in state 1 and the
    // second in state 2.
    xNextState(inst, inst->state == 0 ? FX_IDLE : fxNextState[process]);
}

void padP(ProcessInstance *inst) { run(FX_P, inst); }
void padR(ProcessInstance *inst) { run(FX_R, inst); }
void padQ(ProcessInstance *inst) { run(FX_Q, inst); }

int32_t enabling(IdNode *, ProcessInstance *) { return fxEnablingAnswer; }

void contSignals(ProcessInstance *, int32_t *prio, IdNode **node, int32_t *start)
{
    // Counted even when fxContStart is 0, so a test can tell that the condition was asked although
    // nothing was enabled.
    fxContCalls++;
    *prio = fxContPrio;
    *node = &fx.Q;
    *start = fxContStart;
}

void initNode(IdNode *n, int32_t kind, const char *name, IdNode *parent)
{
    n->kind = kind;
    n->name = name;
    n->parent = parent;
}

// Fills only the fields named here; the others keep the values they have from the static storage
// of fx. signalCount must match the entries of signalSet, leaving out the closing null.
void initProcess(xPrsIdNode *p, const char *name, int32_t varSize, int32_t order, xTransitionFunc pad,
                 xIdNodeList signalSet, int32_t signalCount, xStateIdNode **states)
{
    initNode(p, xProcessEC, name, &fx.block);
    p->stateList = states;
    p->signalSet = signalSet;
    p->signalSetLength = signalCount;
    p->maxNoOfInst = -1;
    p->varSize = varSize;
    p->prio = 100;
    p->symbolRef = noRef;
    p->noOfSymbols = 20;
    // One counter more than noOfSymbols, so symbol numbers 0 to 20 all fall inside the array.
    p->coverageArray = static_cast<int32_t *>(xCalloc(21, sizeof(int32_t)));
    p->pad = pad;
    p->orderNumber = order;
    p->self = p;
}

void initStartUp(xSignalIdNode *s, int32_t varSize)
{
    initNode(s, xStartUpSignalEC, "-", &fx.block);
    s->varSize = varSize;
    s->refText = "";
    s->prio = 100;
}

void initSignal(xSignalIdNode *s, int32_t kind, const char *name, IdNode *parent, int32_t varSize)
{
    initNode(s, kind, name, parent);
    s->varSize = varSize;
    s->refText = "";
    s->prio = 100;
}

// The offset counts from the start of the record that holds the value: the instance for variables
// and formal parameters, the signal record for signal parameters. The sort must really be an
// xSortIdNode, since the cast is not checked.
void initVar(xVarIdNode *v, int32_t kind, const char *name, IdNode *parent, IdNode *sort, int32_t offset)
{
    initNode(v, kind, name, parent);
    v->typeNode = sort;
    v->typeInfo = static_cast<xSortIdNode *>(sort)->typeInfo;
    v->offset = offset;
}

// Action bytes per signal index, then the start symbol per index.
void initState(xStateIdNode *s, const char *name, int32_t number, IdNode *owner, int32_t signalCount,
               const unsigned char *actions, int32_t properties)
{
    initNode(s, xStateEC, name, owner);
    s->stateNumber = number;
    s->signalHandlArray = static_cast<unsigned char *>(xCalloc((size_t)signalCount + 1, 1));
    memcpy(s->signalHandlArray, actions, (size_t)signalCount);
    s->inputRef = static_cast<int32_t *>(xCalloc((size_t)signalCount + 2, sizeof(int32_t)));
    // Signal i starts at symbol 10 + i, so in Q signal a starts at 10, b at 11, and the
    // spontaneous transition takes index 2 with symbol 15. A set of six signals would reach 15 as
    // well and make the two indistinguishable.
    for (int i = 0; i < signalCount; i++) s->inputRef[i] = 10 + i;
    s->inputRef[signalCount] = 15;  // the spontaneous transition
    s->stateProperties = properties;
    s->coverageArray = static_cast<int32_t *>(xCalloc((size_t)signalCount + 1, sizeof(int32_t)));
}

xIdNodeList nodeList(std::initializer_list<IdNode *> nodes)
{
    // The extra zeroed entry is the null that ends the list, so an empty initializer still gives a
    // valid list and not a null pointer.
    auto **list = static_cast<IdNode **>(xCalloc(nodes.size() + 1, sizeof(IdNode *)));
    // Tests replace the lists of static nodes; keep every list reachable.
    static auto *kept = new std::vector<IdNode **>();
    kept->push_back(list);
    size_t i = 0;
    for (IdNode *n : nodes) list[i++] = n;
    return list;
}

// The index is the state number and count includes the start state. A count of 2 gives the shared
// start node, &states[1] and a closing null; states[0] is never entered.
xStateIdNode **stateTable(xStateIdNode *states, int count)
{
    auto **table = static_cast<xStateIdNode **>(xCalloc((size_t)count + 1, sizeof(xStateIdNode *)));
    table[0] = xStartStateNode;
    for (int i = 1; i < count; i++) table[i] = &states[i];
    return table;
}

// Numbers the descendants in preorder and returns the next free number; the node passed in keeps
// its own. Starting at 1, a child A with one child C, followed by a sibling B, gives A 1, C 2 and
// B 3.
int32_t numberNodes(IdNode *node, int32_t next)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        n->nodeNumber = next++;
        next = numberNodes(n, next);
    }
    return next;
}

void buildNodes()
{
    static bool built = false;
    // The nodes are static and stay linked in the symbol table, so a second pass would insert them
    // again.
    if (built) return;
    built = true;
    constexpr int32_t H = xInstanceHeaderSize;
    constexpr int32_t S = xSignalHeaderSize;

    initNode(&fx.system, xSystemEC, "FX", &SymbolTableRoot);
    initNode(&fx.block, xBlockEC, "B1", &fx.system);
    fx.block.numberOfInst = 1;

    initSignal(&fx.a, xSignalEC, "a", &fx.system, S);
    initSignal(&fx.b, xSignalEC, "b", &fx.system, S + 4);
    initVar(&fx.b_param, xSignalParEC, " ", &fx.b, &xIntegerSortNode, S);

    // The position in this list is the signal index used by the action bytes and start symbols of
    // P's states: a 0, b 1, T 2. T is filled in further down, as only its address is needed here.
    xIdNodeList pSet = nodeList({&fx.a, &fx.b, &fx.T});
    xIdNodeList qSet = nodeList({&fx.a, &fx.b});
    initProcess(&fx.P, "P", H + 8, 1, padP, pSet, 3, stateTable(fx.pStates, 2));
    initStartUp(&fx.startP, S);
    initProcess(&fx.R, "R", H + 8, 2, padR, qSet, 2, stateTable(fx.rStates, 2));
    initStartUp(&fx.startR, H + 8);
    initProcess(&fx.Q, "Q", H + 4, 3, padQ, qSet, 2, stateTable(fx.qStates, FX_STATE_COUNT));
    initStartUp(&fx.startQ, S);

    initVar(&fx.P_v, xVariableEC, "v", &fx.P, &xPidSortNode, H);
    initVar(&fx.P_x, xVariableEC, "x", &fx.P, &xIntegerSortNode, H + 4);
    initSignal(&fx.T, xTimerEC, "T", &fx.P, xTimerHeaderSize);
    initVar(&fx.Q_v, xVariableEC, "v", &fx.Q, &xPidSortNode, H);
    initVar(&fx.R_n, xFormalParEC, "n", &fx.R, &xIntegerSortNode, H);
    initVar(&fx.R_f, xFormalParEC, "f", &fx.R, &xBooleanSortNode, H + 4);

    const unsigned char accept3[] = {1, 1, 1};
    initState(&fx.pStates[1], "idle", FX_IDLE, &fx.P, 3, accept3, 0);
    initState(&fx.rStates[1], "idle", FX_IDLE, &fx.R, 2, accept3, 0);
    // Rows are state numbers, columns are a and b. The bytes mean 0 not mentioned, 1 accepted, 2
    // saved, 3 ask the enabling condition and 4 priority input, so row FX_SAVE_A, {2, 1}, saves a
    // and accepts b.
    const unsigned char qActions[FX_STATE_COUNT][2] = {
        {0, 0}, {1, 1}, {2, 1}, {0, 0}, {1, 4}, {3, 0}, {0, 0}, {2, 2},
    };
    const char *qNames[FX_STATE_COUNT] = {"", "idle", "saveA", "none", "prio", "enabling", "cont", "spont"};
    // The flags must agree with the action bytes and functions: 8 goes with the priority input, 1
    // with the enabling condition and 2 with the spontaneous transition. FX_CONT has no flag and
    // is marked by its contSignals function alone.
    const int32_t qProps[FX_STATE_COUNT] = {0, 0, 0, 0, 8, 1, 0, 2};
    for (int i = 1; i < FX_STATE_COUNT; i++)
        initState(&fx.qStates[i], qNames[i], i, &fx.Q, 2, qActions[i], qProps[i]);
    fx.qStates[FX_ENABLING].enablCond = enabling;
    fx.qStates[FX_CONT].contSignals = contSignals;

    // Routes and the channel pair.
    initNode(&fx.rPQ, xSignalrouteEC, "rPQ", &fx.block);
    // The two directions of a route are separate nodes with the same name, tied together by
    // reverse; the channel nodes follow the same pattern.
    initNode(&fx.rQP, xSignalrouteEC, "rPQ", &fx.block);
    initNode(&fx.rPch, xSignalrouteEC, "rPch", &fx.block);
    initNode(&fx.rchP, xSignalrouteEC, "rPch", &fx.block);
    initNode(&fx.chIn, xChannelEC, "ch", &fx.system);
    initNode(&fx.chOut, xChannelEC, "ch", &fx.system);
    fx.rPQ.signalSet = nodeList({&fx.a, &fx.b});
    fx.rPQ.toId = nodeList({&fx.Q});
    fx.rPQ.reverse = &fx.rQP;
    fx.rQP.signalSet = nodeList({&fx.a, &fx.b});
    fx.rQP.toId = nodeList({&fx.P});
    fx.rQP.reverse = &fx.rPQ;
    fx.rPch.signalSet = nodeList({&fx.b});
    fx.rPch.toId = nodeList({&fx.chOut});
    fx.rPch.reverse = &fx.rchP;
    fx.rchP.signalSet = nodeList({&fx.a});
    fx.rchP.toId = nodeList({&fx.P});
    fx.rchP.reverse = &fx.rPch;
    fx.chIn.signalSet = nodeList({&fx.a});
    // An a from the environment passes chIn and then rchP to reach P, and a b from P passes rPch
    // and then chOut to reach the environment.
    fx.chIn.toId = nodeList({&fx.rchP});
    fx.chIn.reverse = &fx.chOut;
    fx.chIn.channelNumber = 0;
    fx.chOut.signalSet = nodeList({&fx.b});
    fx.chOut.toId = nodeList({xEnvProcessNode});
    fx.chOut.reverse = &fx.chIn;
    fx.chOut.channelNumber = 1;
    fx.P.toRoutes = nodeList({&fx.rPQ, &fx.rPch});
    fx.Q.toRoutes = nodeList({&fx.rQP});
    fx.R.toRoutes = nodeList({});
    xEnvProcessNode->toRoutes = nodeList({&fx.chIn});

    // Each parent stands before its children, so a node is inserted under one that is already in
    // the tree.
    IdNode *order[] = {&fx.system, &fx.a, &fx.b, &fx.b_param, &fx.block, &fx.P, &fx.startP, &fx.P_v,
                       &fx.P_x, &fx.T, &fx.pStates[1], &fx.R, &fx.startR, &fx.R_n, &fx.R_f,
                       &fx.rStates[1], &fx.Q, &fx.startQ, &fx.Q_v, &fx.rPQ, &fx.rQP, &fx.rPch,
                       &fx.rchP, &fx.chIn, &fx.chOut};
    for (IdNode *n : order) xInsertIdNode(n);
    for (int i = 1; i < FX_STATE_COUNT; i++) xInsertIdNode(&fx.qStates[i]);
    // Must follow the last insertion, or the nodes added later would be left without a number.
    numberNodes(&SymbolTableRoot, 1);
    // Covers the channel numbers 0 and 1 given to chIn and chOut.
    xChannelCount = 2;
}

void createInitial(xPrsIdNode *process, xSignalIdNode *startUp)
{
    int before = xInstanceCount(xCurrentSystemState);
    xCreateInstance(xGetSignal(startUp, xNullPId, xNullPId), process, 1);
    // Without delivery yet, the start-up signal is put in the port here.
    for (int i = 1; i <= before; i++) {
        ProcessInstance *inst = xCurrentSystemState->instances[i];
        // Picks the instance that has nothing to run yet. On the second call for Q the first Q
        // instance already has its signal selected and is passed over.
        if (inst->processNode == process && inst->state == 0 && !inst->signal && !xPortFirst(inst)) {
            SignalRecord *s = xGetSignal(startUp, inst->self, xNullPId);
            xInsertInInputPort(inst, s);
            inst->signal = s;
            xSetRestartPoint(inst, process, 0);
            // Scheduling comes last, once the signal is selected and the restart point set,
            // because fxStep uses both without checking them.
            xScheduleInstance(inst);
        }
    }
}

void resetStepLists()
{
    xFreeTraceEvents(&xTransitionEvents);
    // The length is taken before the loop, which leaves null entries behind. Two reports mean a
    // block of three pointers, counting the closing null.
    int n = xListLength(reinterpret_cast<PtrList>(xPendingReports));
    for (int i = 0; i < n; i++) xFreeReport(&xPendingReports[i]);
    // The array keeps its length for the release: its entries are null now.
    if (xPendingReports) xFreeBlock(reinterpret_cast<void **>(&xPendingReports), (uint32_t)((n + 1) * sizeof(void *)));
    xWorstReportAction = 0;
    xTransitionSymbolCount = 0;
    xBreakTransition = 0;
    xTransitionProgress = 0;
}

}  // namespace

void fxBuild()
{
    buildNodes();
    xCreateRootState();
    int32_t mode = xRunMode;
    xRunMode = 3;
    createInitial(&fx.P, &fx.startP);
    createInitial(&fx.Q, &fx.startQ);
    createInitial(&fx.Q, &fx.startQ);
    // The test's own run mode applies again once the instances exist; the other value holds only
    // while they are created.
    xRunMode = mode;
    xResetTouchedFlags(xCurrentSystemState);
}

SystemState *fxStep(PId pid, SystemState **previous)
{
    SystemState *old = xCurrentSystemState;
    SystemState *state = xCopySystemState(old, pid, -1, -1);
    xCurrentSystemState = state;
    resetStepLists();
    // The instance is taken from the copy, so the transition changes the new state and leaves the
    // old one as it was. It must have a selected signal.
    ProcessInstance *inst = state->instances[pid];
    xExecutingInstance = inst;
    xTraceTransitionStart(inst);
    SignalRecord *signal = inst->signal;
    xUnlinkSignal(signal);
    // A start-up signal leaves Sender unchanged. The signal pointer was saved before unlinking, so
    // it can still be read here.
    if (signal->signalNode->kind != xStartUpSignalEC) inst->sender = signal->sender;
    inst->restartFunc(inst);
    xReevaluateConditions();
    // With previous given, the old state passes to the caller. Otherwise it is freed, except for
    // the root state, which is kept in either case.
    if (previous)
        *previous = old;
    else if (old != xRootState)
        xFreeSystemState(old);
    return state;
}

void fxRunStartTransitions()
{
    // The current state is read anew on each round because fxStep replaces it. The loop ends at
    // the first ready instance past its start state, even if others behind it have not started.
    while (xCurrentSystemState->readyList) {
        PId pid = xCurrentSystemState->readyList[0];
        ProcessInstance *inst = xCurrentSystemState->instances[pid];
        if (inst->state != 0) break;
        fxStep(pid);
    }
}

SignalRecord *fxSignal(xSignalIdNode *node, PId receiver, PId sender, int32_t value)
{
    SignalRecord *s = xGetSignal(node, receiver, sender);
    // Only b has room for a parameter, four bytes after the header; for other signals value is
    // ignored.
    if (node == &fx.b) *reinterpret_cast<int32_t *>(xDataAt(s, fx.b_param.offset)) = value;
    return s;
}

void fxAddTimers(SystemState *state, int count)
{
    // Expiry times begin at 60 on each call, so a count of 3 appends 60, 120 and 180 after
    // whatever the list already holds.
    for (int i = 0; i < count; i++) {
        SignalRecord *t = xGetSignal(&fx.T, 1, 1);
        *xTimerExpiry(t) = TimeValue{60 * (i + 1), 0};
        xListAppend(reinterpret_cast<PtrList *>(&state->timers), t);
    }
}

void fxPutInPort(PId pid, SignalRecord *signal)
{
    xTouchSystemState(xCurrentSystemState, pid, -1, -1);
    // Unlike createInitial, this neither selects the signal nor schedules the instance itself.
    xInsertInInputPort(xCurrentSystemState->instances[pid], signal);
}

ProcessInstance *fxInstance(PId pid) { return xCurrentSystemState->instances[pid]; }

int32_t *fxIntVar(ProcessInstance *inst, xVarIdNode *var)
{
    // The pointer leads into this instance's record, so after fxStep it must be fetched again from
    // the new current state.
    return reinterpret_cast<int32_t *>(xDataAt(inst, var->offset));
}
