// FX: a small hand-built system for the kernel and state-store tests.
//
// env; block B1 with process P (one initial instance), R (no initial
// instance, formal parameters n Integer and f Boolean) and Q (two initial
// instances), ordered P, R, Q; signals a () and b (Integer); timer T of P;
// routes P->Q and Q->P carrying a and b, P->ch carrying b and ch->P carrying
// a; the channel pair "ch" between the environment and the block (inward a,
// outward b).
#pragma once
#include <cstdint>
#include <functional>

#include "explore/state.h"
#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/signal.h"

// State numbers of Q (P and R only have FX_IDLE).
enum : int32_t {
    FX_IDLE = 1,       // accepts a and b
    FX_SAVE_A = 2,     // saves a, accepts b
    FX_NONE = 3,       // mentions neither
    FX_PRIO = 4,       // accepts a, priority input b (flags bit 3)
    FX_ENABLING = 5,   // a asks the enabling condition (byte 3), b none
    FX_CONT = 6,       // continuous signal; a and b none
    FX_SPONT = 7,      // spontaneous transition; saves a and b
    FX_STATE_COUNT = 8,
};

struct FxSystem {
    IdNode system;
    xBlockIdNode block;
    xPrsIdNode P, R, Q;
    xSignalIdNode startP, startR, startQ;
    xVarIdNode P_v, P_x;       // PId, Integer
    xVarIdNode Q_v;            // PId
    xVarIdNode R_n, R_f;       // formal parameters Integer, Boolean
    xSignalIdNode a, b, T;
    xVarIdNode b_param;        // Integer at the first parameter offset
    xChannelIdNode rPQ, rQP, rPch, rchP, chIn, chOut;
    xStateIdNode pStates[2], rStates[2], qStates[FX_STATE_COUNT];
};

extern FxSystem fx;

// What the process transition functions do; tests replace them. The
// default runs the start transition to FX_IDLE and any other transition to
// fxNextState[process] (FX_IDLE unless set).
enum { FX_P = 0, FX_R = 1, FX_Q = 2 };
extern std::function<void(ProcessInstance *)> fxBehaviour[3];
extern int32_t fxNextState[3];

// Answer of Q's enabling condition, and Q's continuous signal (start
// symbol 0: not enabled).
extern int32_t fxEnablingAnswer;
extern int32_t fxContStart;
extern int32_t fxContPrio;
extern int fxContCalls;

// Builds the nodes (first call only), the root state and the initial
// instances: [env, P:1, Q:1, Q:2], each with its start-up signal selected.
void fxBuild();

// One internal step as successor generation makes it: copy the current
// state naming the instance, make the copy current, reset the step lists,
// trace the start, unlink the selected signal, set Sender, run the restart
// function and re-evaluate conditions. The old state is kept (returned
// through *previous when given) or freed.
SystemState *fxStep(PId pid, SystemState **previous = nullptr);

// Runs the start transitions of every ready instance (ready-list order).
void fxRunStartTransitions();

// A signal a or b (b carries value) from sender to receiver, not sent.
SignalRecord *fxSignal(xSignalIdNode *node, PId receiver, PId sender, int32_t value = 0);
// Appends count timers T of instance 1 to the state's timers, expiring at
// 60, 120, ... seconds.
void fxAddTimers(SystemState *state, int count);
// Puts a signal straight into an instance's port (touching it first).
void fxPutInPort(PId pid, SignalRecord *signal);
ProcessInstance *fxInstance(PId pid);
int32_t *fxIntVar(ProcessInstance *inst, xVarIdNode *var);
