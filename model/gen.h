// Building blocks of the generated alarm-clock code: node makers for the
// static tables and the symbol actions that the transition functions use.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/output.h"
#include "kernel/signal.h"
#include "kernel/step.h"

struct SortTypeInfo;

constexpr int32_t yDefaultPrio = 100;

// Symbol kinds that the model's symbols use; 36 means "no such symbol".
enum : int32_t {
    ySymStart = 0,
    ySymInput = 1,
    ySymTask = 4,
    ySymOutput = 7,
    ySymDecision = 9,
    ySymSet = 13,
    ySymNextstate = 26,
    ySymNone = 36,
};

// Offsets of 32-bit slots after the record headers.
constexpr int32_t yParamOffset(int i) { return xSignalHeaderSize + 4 * i; }
constexpr int32_t yVarOffset(int32_t offsetInVars) { return xInstanceHeaderSize + offsetInVars; }

constexpr xPrsIdNode yMakeProcess(const char *name, IdNode *parent, xStateIdNode **states,
                                  IdNode **signalSet, int32_t signalSetLength, IdNode **toRoutes,
                                  int32_t varSize, xSymbolRefFunc symbolRef,
                                  const int32_t *symbolKinds, int32_t highestSymbol,
                                  int32_t *coverage, xTransitionFunc pad, xFreeVarsFunc freeVars,
                                  xPrsIdNode *self)
{
    xPrsIdNode n{};
    n.kind = xProcessEC;
    n.parent = parent;
    n.name = name;
    n.stateList = states;
    n.signalSet = signalSet;
    n.toRoutes = toRoutes;
    n.maxNoOfInst = -1;
    n.genFlag1 = n.genFlag2 = 1;
    n.varSize = varSize;
    n.prio = yDefaultPrio;
    n.genMinus1a = n.genMinus1b = n.genMinus1c = -1;
    n.symbolRef = symbolRef;
    n.symbolKinds = symbolKinds;
    n.noOfSymbols = highestSymbol;
    n.signalSetLength = signalSetLength;
    n.coverageArray = coverage;
    n.pad = pad;
    n.freeVars = freeVars;
    n.self = self;
    return n;
}

constexpr xStateIdNode yMakeState(const char *name, IdNode *parent, int32_t number,
                                  unsigned char *actions, int32_t *startSymbols,
                                  int32_t *counters)
{
    xStateIdNode n{};
    n.kind = xStateEC;
    n.parent = parent;
    n.name = name;
    n.stateNumber = number;
    n.signalHandlArray = actions;
    n.inputRef = startSymbols;
    n.coverageArray = counters;
    return n;
}

// Signals, timers and start-up signals.
constexpr xSignalIdNode yMakeSignal(int32_t kind, const char *name, IdNode *parent,
                                    int32_t recordSize)
{
    xSignalIdNode n{};
    n.kind = kind;
    n.parent = parent;
    n.name = name;
    n.varSize = recordSize;
    n.refText = "";
    n.prio = yDefaultPrio;
    return n;
}

// Variables and signal parameters.
constexpr xVarIdNode yMakeVar(int32_t kind, const char *name, IdNode *parent, IdNode *sort,
                              SortTypeInfo *typeInfo, int32_t offset)
{
    xVarIdNode n{};
    n.kind = kind;
    n.parent = parent;
    n.name = name;
    n.typeNode = sort;
    n.typeInfo = typeInfo;
    n.offset = offset;
    return n;
}

// Signal routes and channels, one node per direction.
constexpr xChannelIdNode yMakeChannel(int32_t kind, const char *name, IdNode *parent,
                                      IdNode **signalSet, IdNode **destinations,
                                      xChannelIdNode *reverse)
{
    xChannelIdNode n{};
    n.kind = kind;
    n.parent = parent;
    n.name = name;
    n.signalSet = signalSet;
    n.toId = destinations;
    n.reverse = reverse;
    return n;
}

template <class Vars>
inline Vars *yVarsOf(ProcessInstance *instance)
{
    return reinterpret_cast<Vars *>(xDataAt(instance, xInstanceHeaderSize));
}

inline int32_t yParam(SignalRecord *signal, int i)
{
    return *reinterpret_cast<int32_t *>(xDataAt(signal, yParamOffset(i)));
}

// v := value, traced as "<name> := ".
void yAssign(ProcessInstance *instance, const char *text, int32_t *variable, int32_t value,
             SortTypeInfo *typeInfo);
// The answer of a decision, traced; returns it.
int32_t yDecide(ProcessInstance *instance, int32_t answer);
// Output with up to two Integer parameters, of the output symbol `site`
// (Y_OUTPUT gives each symbol its own).
void yOutput(ProcessInstance *instance, xOutputSite *site, int count = 0, int32_t p1 = 0, int32_t p2 = 0);
// set(now + seconds, timer)
void ySetTimer(ProcessInstance *instance, xSignalIdNode *timer, int32_t seconds);
void yNextState(ProcessInstance *instance, int32_t state);

// Reference text (always empty here) and kind of a symbol from a process's
// kind table; kind 36 outside 0..highest. Inline: it runs at every symbol.
inline const char *ySymbolRef(const int32_t *kinds, int32_t highest, int32_t symbol, int32_t *kind)
{
    if (kind)
        *kind = (symbol >= 0 && symbol <= highest) ? kinds[symbol] : ySymNone;
    return "";
}

// Before each symbol after the trigger: end the step here when the kernel
// says so. A resumed call enters at the label, past the check, so the symbol
// is counted once.
#define Y_STEP(s)                     \
    if (xTransitionStep(instance, s)) \
        return;                       \
    L##s:

// An input symbol followed at once by the symbol s: the input's hook and the
// step before s in one call. The input's parameters may be taken into their
// variables before it: the hook reads the signal, not the variables.
#define Y_INPUT_STEP(input, s)                  \
    if (xInputStep(instance, input, s))         \
        return;                                 \
    L##s:

// An output symbol of the transition: the signal, the process named (null
// for an output by path), then the parameters.
#define Y_OUTPUT(signal, to, ...)                                         \
    do {                                                                  \
        static constinit xOutputSite ySite{signal, to, nullptr, 0, 0, 0, nullptr, {}};\
        yOutput(instance, &ySite __VA_OPT__(, ) __VA_ARGS__);             \
    } while (0)

#define Y_RESUME(s) \
    case s:         \
        goto L##s
