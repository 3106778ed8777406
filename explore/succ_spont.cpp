// Spontaneous transitions (input none) of instances and services whose state
// has them, one successor per transition.
#include <cstdio>
#include <cstdlib>

#include "explore/options.h"
#include "explore/succ_internal.h"
#include "kernel/instance.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"

namespace {

xStateIdNode *levelState(IdNode *owner, ProcedureFrame *frame, int32_t state)
{
    return frame ? xStateNodeOf(frame->procedureNode, frame->state) : xStateNodeOf(owner, state);
}

// The state itself, or a state it inherits from, with a spontaneous transition.
xStateIdNode *spontaneousState(xStateIdNode *state)
{
    for (; state; state = state->super)
        if (state->stateProperties & 6)
            return state;
    return nullptr;
}

// Whether a state in the lists of the owners below the node, or a state node
// below it, has a spontaneous transition.
bool spontaneousBelow(IdNode *node)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        if (xStateIdNode **list = xOwnerStateList(n))
            for (; *list; list++)
                if (spontaneousState(*list)) return true;
        if (n->kind == xStateEC && spontaneousState(static_cast<xStateIdNode *>(n))) return true;
        if (spontaneousBelow(n)) return true;
    }
    return false;
}

// Whether any state of the system may have a spontaneous transition. Mostly
// none has; the answer depends on the symbol table alone and is kept for
// its generation.
int32_t spontaneousGeneration = -1;
bool anySpontaneous = true;

bool systemHasSpontaneous()
{
    if (spontaneousGeneration != xSymbolTableGeneration) {
        spontaneousGeneration = xSymbolTableGeneration;
        anySpontaneous = spontaneousState(xStartStateNode) || spontaneousState(xDecisionErrorStateNode) ||
                         spontaneousState(&xWaitRpcStateId) || spontaneousBelow(&SymbolTableRoot);
    }
    return anySpontaneous;
}

SystemState *runSpontaneous(SystemState *state, SuccessorIterator *it, int slot, ServiceInstance *service,
                            xStateIdNode *stateNode)
{
    if (it->word4 == 0)
        it->word4 = xOwnerSignalSetLength(stateNode->parent) + 1;
    ProcessInstance *original = state->instances[slot];
    ServiceInstance *active = original->activeSrv;
    if (service)
        original->activeSrv = service;
    SystemState *next = xCopySystemState(state, slot, -1, -1);
    original->activeSrv = active;
    xCurrentSystemState = next;

    ProcessInstance *instance = next->instances[slot];
    xExecutingInstance = instance;
    xTransitionSelf = instance->self;
    instance->sender = instance->self;
    instance->signal = nullptr;
    xInsertInReadyList(instance, 0);
    xRemoveFromWaitingList(instance);
    instance->signal = xGetSignal(xNoneSignalNode, instance->self, instance->self);
    IdNode *node = nullptr;
    int32_t start = 0;
    xFindInputAction(xNoneSignalNode, instance, &node, &start);
    int32_t index = it->word4;
    xSetRestartPoint(instance, node, stateNode->inputRef[index - 1]);
    xTraceSpontaneous(instance, stateNode, index);
    instance->restartFunc(instance);

    // The next call: the same state's next spontaneous transition, the next
    // service of the instance, or the next instance.
    if (stateNode->inputRef[index] != 0) {
        it->word4 = index + 1;
    } else if (service && service->next) {
        it->word4 = 0;
        it->word5++;
    } else {
        it->word4 = 0;
        it->word5 = 0;
        it->position = slot + 1;
        if (slot + 1 >= xInstanceCount(state)) {
            it->eventClass++;
            it->position = 0;
        }
    }
    xReevaluateIfWaiting();
    if (xSpontaneousProgress)
        xTransitionProgress = 1;
    return next;
}

// The walk over the instances and their levels.
SystemState *spontaneousStep(SystemState *state, SuccessorIterator *it)
{
    int slot = it->position;
    if (slot == 0) {
        slot = 1;
        it->word4 = 0;
        it->word5 = 0;
    }
    int count = xInstanceCount(state);
    for (; slot < count; slot++, it->word4 = 0, it->word5 = 0) {
        ProcessInstance *instance = state->instances[slot];
        if (instance->processNode->isObserver)
            continue;
        if (!instance->services) {
            if (instance->inTransition)
                continue;
            xStateIdNode *spont =
                spontaneousState(levelState(instance->processNode, instance->activePrd, instance->state));
            if (spont) {
                it->position = slot;
                return runSpontaneous(state, it, slot, nullptr, spont);
            }
            continue;
        }
        int number = 0;
        for (ServiceInstance *service = instance->services; service; service = service->next, number++) {
            if (number < it->word5 || service->inTransition)
                continue;
            xStateIdNode *spont =
                spontaneousState(levelState(service->serviceNode, service->activePrd, service->state));
            if (!spont)
                continue;
            if (number != it->word5)
                it->word4 = 0;
            it->word5 = number;
            it->position = slot;
            return runSpontaneous(state, it, slot, service, spont);
        }
    }
    return nullptr;
}

}  // namespace

SystemState *xSpontaneousStep(SystemState *state, SuccessorIterator *it)
{
    // Mostly no state has a spontaneous transition: the class is then empty.
    // Checked builds make the walk anyway and stop when it finds one.
    bool none = !systemHasSpontaneous();
#if !defined(IRU_CHECKED_ALLOC) && defined(NDEBUG)
    if (none) return nullptr;
#endif
    SystemState *next = spontaneousStep(state, it);
    if (none && next) {
        fprintf(stderr, "a spontaneous transition in a system said to have none\n");
        abort();
    }
    return next;
}
