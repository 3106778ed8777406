// Transition counters. The counters live in the nodes, except those of
// spontaneous transitions: a state's array only holds its signal entries and
// the continuous-signal entry, so those are kept here.
#include "monitor/coverage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "kernel/inputmemo.h"
#include "kernel/trace_upcalls.h"

namespace {

// Counters saturate: a long run passes 2^31 transitions of a busy state.
void bump(int32_t &counter)
{
    if (counter < INT32_MAX) counter++;
}

std::map<std::pair<xStateIdNode *, int32_t>, int32_t> spontaneousCounts;

int32_t signalPosition(xIdNodeList set, int32_t length, IdNode *signal)
{
    for (int32_t i = 0; set && i < length && set[i]; i++)
        if (set[i] == signal) return i;
    return -1;
}

// The counter of a state's entry by the signal, or null when none counts it.
int32_t *stateEntryCounter(xStateIdNode *state, xIdNodeList set, int32_t length, IdNode *signal)
{
    if (!state || !state->coverageArray || !signal) return nullptr;
    int32_t position = signal == xContSignalNode ? length : signalPosition(set, length, signal);
    return position >= 0 ? &state->coverageArray[position] : nullptr;
}

void countStateEntry(xStateIdNode *state, xIdNodeList set, int32_t length, IdNode *signal)
{
    if (int32_t *counter = stateEntryCounter(state, set, length, signal)) bump(*counter);
}

// The counter of a process level's transition: the state as the node whose
// function the level resumes defines it.
int32_t *processEntryCounter(ProcessInstance *instance, int32_t state, IdNode *signal)
{
    xStateIdNode *s = xStateNodeOf(instance->processNode, state);
    for (xPrsIdNode *p = instance->processNode; p && s; p = p->super, s = s->super)
        if (p->pad == instance->restartFunc || !p->super)
            return stateEntryCounter(s, p->signalSet, p->signalSetLength, signal);
    return nullptr;
}

// Counters of process levels already found, by what decides them: the
// process, its restart function, the state and the signal. They hang on the
// symbol table alone, and every transition start asks. Two ways per set, so
// that two busy levels whose keys meet in one set do not keep evicting each
// other.
struct EntryMemo {
    xPrsIdNode *process = nullptr;   // null in an empty slot
    xTransitionFunc restartFunc = nullptr;
    IdNode *signal = nullptr;
    int32_t state = 0;
    int32_t generation = 0;          // of the symbol table
    int32_t *counter = nullptr;
};
constexpr size_t entryMemoSets = 256;
EntryMemo entryMemos[entryMemoSets][2];

int32_t *entryCounterOf(ProcessInstance *instance, int32_t state, IdNode *signal)
{
    xPrsIdNode *process = instance->processNode;
    EntryMemo *ways = entryMemos[xNodeMemoKey(process, signal, nullptr, (uint32_t)state) % entryMemoSets];
    for (int way = 0; way < 2; way++) {
        const EntryMemo &memo = ways[way];
        if (memo.process == process && memo.signal == signal && memo.state == state &&
            memo.restartFunc == instance->restartFunc && memo.generation == xSymbolTableGeneration) {
#if defined(IRU_CHECKED_ALLOC) || !defined(NDEBUG)
            if (processEntryCounter(instance, state, signal) != memo.counter) {
                fprintf(stderr, "a remembered transition counter differs from a fresh one\n");
                abort();
            }
#endif
            return memo.counter;
        }
    }
    int32_t *counter = processEntryCounter(instance, state, signal);
    ways[1] = ways[0];
    ways[0] = {process, instance->restartFunc, signal, state, xSymbolTableGeneration, counter};
    return counter;
}

// The counter is also kept with the input memo's entry of the same key,
// where the inline count of a step (xCountTransitionStartOf) reads it
// first; only a start that found none there comes here.
int32_t *rememberedEntryCounter(ProcessInstance *instance, int32_t state, IdNode *signal)
{
    xInputMemo *input = xInputMemoEntry(instance->processNode, state, signal);
    int32_t *counter = entryCounterOf(instance, state, signal);
    if (input) {
        input->counter = counter;
        input->counterFunc = instance->restartFunc;
    }
    return counter;
}

int madeOfServices(xPrsIdNode *process)
{
    return process->serviceList && process->serviceList[0] &&
           process->serviceList[0]->kind == xServiceEC;
}

void countProcessStart(xPrsIdNode *process)
{
    for (xPrsIdNode *p = process; p; p = p->super) {
        if (p->stateList && p->stateList[0] == xStartStateNode) {
            bump(p->noOfStartTransitions);
            return;
        }
    }
}

void countServiceStart(xSrvIdNode *service)
{
    for (xSrvIdNode *s = service; s; s = s->super) {
        if (s->stateList && s->stateList[0] == xStartStateNode) {
            bump(s->noOfStartTransitions);
            return;
        }
    }
}

}  // namespace

void xCountTransitionStart(ProcessInstance *instance)
{
    ServiceInstance *service = instance->activeSrv;
    ProcedureFrame *frame = service ? service->activePrd : instance->activePrd;
    IdNode *signal = instance->signal ? instance->signal->signalNode : nullptr;
    int32_t state = frame ? frame->state : service ? service->state : instance->state;

    if (state == 0) {
        if (!instance->activePrd && !madeOfServices(instance->processNode))
            countProcessStart(instance->processNode);
        if (service && !service->activePrd) countServiceStart(service->serviceNode);
        return;
    }
    if (state == -3) return;

    // The node whose function the level resumes, and the state as that node
    // defines it.
    if (frame) {
        xStateIdNode *s = xStateNodeOf(frame->procedureNode, state);
        for (xPrdIdNode *p = frame->procedureNode; p && s; p = p->super, s = s->super)
            if (p->assoc == frame->restartFunc || !p->super) {
                countStateEntry(s, p->signalSet, p->signalSetLength, signal);
                return;
            }
    } else if (service) {
        xStateIdNode *s = xStateNodeOf(service->serviceNode, state);
        for (xSrvIdNode *v = service->serviceNode; v && s; v = v->super, s = s->super)
            if (v->pad == service->restartFunc || !v->super) {
                countStateEntry(s, v->signalSet, v->signalSetLength, signal);
                return;
            }
    } else if (int32_t *counter = rememberedEntryCounter(instance, state, signal)) {
        bump(*counter);
    }
}

void xCheckTransitionCounter(ProcessInstance *instance, const int32_t *counter)
{
    IdNode *signal = instance->signal ? instance->signal->signalNode : nullptr;
    if (instance->activeSrv || instance->activePrd || processEntryCounter(instance, instance->state, signal) != counter) {
        fprintf(stderr, "a transition counter kept with an input differs from a fresh one\n");
        abort();
    }
}

void xCountSpontaneous(xStateIdNode *state, int32_t index)
{
    if (state) bump(spontaneousCounts[{state, index}]);
}

int32_t xSpontaneousCount(xStateIdNode *state, int32_t index)
{
    auto it = spontaneousCounts.find({state, index});
    return it == spontaneousCounts.end() ? 0 : it->second;
}

void xClearSpontaneousCounts()
{
    spontaneousCounts.clear();
}

namespace {

// Symbol kinds that are not coverage symbols: neither listed, summed nor
// counted as covered.
int isCoverageKind(int32_t kind)
{
    switch (kind) {
    case 6: case 17: case 19: case 22: case 23:
        return 0;
    default:
        return kind < 30 || kind > 36;
    }
}

void countSymbols(xSymbolRefFunc symbolRef, const int32_t *counters, int32_t count,
                  int32_t *covered, int32_t *total)
{
    if (!symbolRef || !counters) return;
    for (int32_t symbol = 0; symbol <= count; symbol++) {
        int32_t kind = -1;
        symbolRef(symbol, &kind);
        if (!isCoverageKind(kind)) continue;
        (*total)++;
        if (counters[symbol] >= 1) (*covered)++;
    }
}

}  // namespace

void xCountSymbolCoverage(IdNode *node, int32_t *covered, int32_t *total)
{
    if (!node) return;
    switch (node->kind) {
    case xProcessEC:
    case xProcessTypeEC: {
        auto *p = static_cast<xPrsIdNode *>(node);
        if (node->kind == xProcessTypeEC || !p->super)
            countSymbols(p->symbolRef, p->coverageArray, p->noOfSymbols, covered, total);
        break;
    }
    case xProcedureEC:
    case xOperatorEC: {
        auto *p = static_cast<xPrdIdNode *>(node);
        countSymbols(p->symbolRef, p->coverageArray, p->noOfSymbols, covered, total);
        break;
    }
    case xServiceEC:
    case xServiceTypeEC: {
        auto *s = static_cast<xSrvIdNode *>(node);
        if (node->kind == xServiceTypeEC || !s->super)
            countSymbols(s->symbolRef, s->coverageArray, s->noOfSymbols, covered, total);
        break;
    }
    default:
        break;
    }
    for (IdNode *child = node->first; child; child = child->suc)
        if (child != xEnvProcessNode) xCountSymbolCoverage(child, covered, total);
}
