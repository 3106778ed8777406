/*
 * Turns PIds into text and finds what an instance does with a signal in its present state. The
 * text is a fixed word or the process name with a number counted in the current system state. A
 * lookup tries the remembered answers first; failing that, it settles whether a service, a
 * procedure or the process itself owns the state, then handles start states, awaited replies,
 * spontaneous transitions and state tables, in that order. A table answer is remembered unless an
 * enabling condition took part. Remembered answers carry the symbol table generation, so raising
 * that number retires them.
 */
#include "kernel/pid.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "kernel/inputmemo.h"
#include "kernel/instance.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"
#include "kernel/upcalls.h"

// While this is 0, xEqPId holds for any two PIds and xWritePId gives "#" for every value, so the
// text shows no difference that a comparison would ignore.
int32_t xComparePIds = 1;

void xEnablePIdCompare() { xComparePIds = 1; }
void xDisablePIdCompare() { xComparePIds = 0; }

const char *xWritePId(const PId *pid)
{
    static char text[512];
    PId p = *pid;
    if (xComparePIds == 0) return "#";
    switch (p) {
    case xNullPId: return "null";
    case xStoppedPId: return "Stopped PId";
    case xEnvPId: return "env";
    case xUndefinedPId: return "Undefined PId";
    default: break;
    }
    // The switch has taken 0 to -3, so p is now positive or below -3. This test must precede the
    // read of table[p].
    if (p < xUndefinedPId || !xCurrentSystemState || !xInstanceSlotExists(xCurrentSystemState, p))
        return "Not valid PId";
    ProcessInstance **table = xCurrentSystemState->instances;
    xPrsIdNode *node = table[p]->processNode;
    // The number is the position among instances of the same process, not the PId. With slots 1 to
    // 4 holding processes A, B, A and A, PId 4 gives "A:3". Slot 0 is not counted.
    int ordinal = 0;
    for (int i = 1; i <= p; i++)
        if (table[i]->processNode == node) ordinal++;
    const char *name = xNameNeedsQualifier(node) ? xIdNodeText(node) : node->name;
    // "%s:%d" by hand, truncated as snprintf would: every report text names
    // its PIds, and the formatter cost more than the rest of the report.
    char digits[16];
    char *digitsEnd = std::to_chars(digits, digits + sizeof digits, ordinal).ptr;
    // One byte stays free for the terminator, which leaves 511. A longer name is cut there, with
    // no colon and no digits; a name of 509 has room for the colon and one digit, so ordinal 12
    // shows as 1.
    size_t room = sizeof text - 1;
    size_t used = std::min(strlen(name), room);
    memcpy(text, name, used);
    if (used < room) text[used++] = ':';
    size_t count = std::min((size_t)(digitsEnd - digits), room - used);
    memcpy(text + used, digits, count);
    text[used + count] = '\0';
    return text;
}

xInputMemo xInputMemos[xInputMemoCount] = {};

namespace {

// Signal set of a state's owner (process, procedure or service node).
xIdNodeList ownerSignalSet(IdNode *owner, int32_t *length)
{
    // The kind decides which node type the cast may assume, so a new kind of owner needs its own
    // case. Other kinds get an empty set, for which signalIndex gives -1.
    switch (owner->kind) {
    case xProcessEC:
    case xProcessTypeEC: {
        auto *p = static_cast<xPrsIdNode *>(owner);
        *length = p->signalSetLength;
        return p->signalSet;
    }
    case xProcedureEC:
    case xOperatorEC: {
        auto *p = static_cast<xPrdIdNode *>(owner);
        *length = p->signalSetLength;
        return p->signalSet;
    }
    case xServiceEC:
    case xServiceTypeEC: {
        auto *p = static_cast<xSrvIdNode *>(owner);
        *length = p->signalSetLength;
        return p->signalSet;
    }
    default:
        *length = 0;
        return nullptr;
    }
}

// The index found here also selects the signal's entries in a state's signalHandlArray and
// inputRef. A null entry ends the set even before length is reached.
int signalIndex(xIdNodeList set, int32_t length, IdNode *signal)
{
    if (!set) return -1;
    for (int i = 0; i < length && set[i]; i++)
        if (set[i] == signal) return i;
    return -1;
}

int serviceAccepts(ServiceInstance *service, IdNode *signal)
{
    // The constant stands for state -3, in which findInputAction turns to rpcReply. A service in
    // that state takes its awaited reply even when its signal set lacks the signal.
    if (service->state == xUndefinedPId && service->awaitedReply == signal) return 1;
    int32_t length;
    xIdNodeList set = ownerSignalSet(service->serviceNode, &length);
    return signalIndex(set, length, signal) >= 0;
}

int rpcReply(IdNode *signal, ProcessInstance *instance, IdNode **node, int32_t *symbol)
{
    ServiceInstance *service = instance->activeSrv;
    ProcedureFrame *frame = service ? service->activePrd : instance->activePrd;
    IdNode *awaited = service ? service->awaitedReply : instance->awaitedReply;
    // Signals other than the reply are saved, so they are not lost while the call is pending.
    if (signal != awaited) return xSaveAction;
    *node = nullptr;
    if (frame) {
        // The restart function may belong to an inherited type, so the search climbs the super
        // chain until a node's own function matches.
        for (xPrdIdNode *p = frame->procedureNode; p; p = p->super)
            if (p->assoc == frame->restartFunc) { *node = p; break; }
        *symbol = frame->restartSymbol;
        if (!*node)
            xInternalError("xFindInputAction: could not find idnode with input for RPC call from procedure");
    } else if (service) {
        for (xSrvIdNode *s = service->serviceNode; s; s = s->super)
            if (s->pad == service->restartFunc) { *node = s; break; }
        *symbol = service->restartSymbol;
        if (!*node) xInternalError("xFindInputAction: could not find idnode with input for RPC call");
    } else {
        for (xPrsIdNode *p = instance->processNode; p; p = p->super)
            if (p->pad == instance->restartFunc) { *node = p; break; }
        *symbol = instance->restartSymbol;
        if (!*node) xInternalError("xFindInputAction: could not find idnode with input for RPC call");
    }
    return xInputAction;
}

// The spontaneous transition of a state (or of a state it inherits).
int noneInputAction(IdNode *owner, int32_t state, IdNode **transitionNode, int32_t *startSymbol)
{
    for (xStateIdNode *s = xStateNodeOf(owner, state); s; s = s->super) {
        // The spontaneous transition has no signal index; its symbol sits in inputRef just past
        // the signals' entries. With 3 signals at 0 to 2, it is entry 3.
        if (s->stateProperties & 6) {
            int32_t length;
            ownerSignalSet(s->parent, &length);
            *transitionNode = s->parent;
            *startSymbol = s->inputRef[length];
            return xInputAction;
        }
    }
    return xNoInputAction;
}

// The action of a state (or of a state it inherits) for a signal;
// *conditional tells that an enabling condition took part.
int inputActionOfState(IdNode *owner, int32_t state, IdNode *signal, ProcessInstance *instance,
                       IdNode **transitionNode, int32_t *startSymbol, bool *conditional)
{
    for (xStateIdNode *s = xStateNodeOf(owner, state); s; s = s->super) {
        int32_t length;
        xIdNodeList set = ownerSignalSet(s->parent, &length);
        int index = signalIndex(set, length, signal);
        // A signal outside the owner's set has no entry: as byte 0.
        if (index < 0) continue;
        int action = s->signalHandlArray[index];
        // The flag stays set even if the condition yields no input and an inherited state then
        // decides: the next call may come out differently, so the result must not be remembered.
        if (action == xEnablingAction) {
            *conditional = true;
            action = s->enablCond(signal, instance);
        }
        if (action == xNoInputAction) continue;
        if (action == xInputAction || action == xPriorityInputAction) {
            *transitionNode = s->parent;
            *startSymbol = s->inputRef[index];
        }
        return action;
    }
    return xNoInputAction;
}

// The remembered action (with its transition when it is an input).
inline int answer(const xInputMemo &memo, IdNode **transitionNode, int32_t *startSymbol)
{
    if (memo.action == xInputAction || memo.action == xPriorityInputAction) {
        *transitionNode = memo.node;
        *startSymbol = memo.symbol;
    }
    return memo.action;
}

// The general lookup: services, procedures, start and reply states,
// spontaneous transitions, and actions not yet remembered.
[[gnu::noinline]] int findInputAction(IdNode *signal, ProcessInstance *instance, IdNode **transitionNode,
                                      int32_t *startSymbol)
{
    IdNode *owner;
    int32_t state;
    if (instance->activeSrv) {
        if (signal != xNoneSignalNode) {
            ServiceInstance *found = nullptr;
            for (ServiceInstance *s = instance->services; s; s = s->next)
                if (serviceAccepts(s, signal)) { found = s; break; }
            // Choosing a service changes the instance: the first one that accepts the signal
            // becomes active, and when none does, the head of the list does.
            if (!found) {
                instance->activeSrv = instance->services;
                return xNoInputAction;
            }
            instance->activeSrv = found;
        }
        ServiceInstance *service = instance->activeSrv;
        if (service->activePrd) {
            owner = service->activePrd->procedureNode;
            state = service->activePrd->state;
        } else {
            owner = service->serviceNode;
            state = service->state;
        }
    } else if (instance->activePrd) {
        owner = instance->activePrd->procedureNode;
        state = instance->activePrd->state;
    } else {
        owner = instance->processNode;
        state = instance->state;
    }

    // Start states are settled before any state table is consulted: only the start-up signal
    // fires, with symbol 0, and other signals are saved.
    if (state == 0 || state == -2) {
        if (signal->kind == xStartUpSignalEC) {
            xPrsIdNode *p = instance->processNode;
            if (!p->pad && p->super) p = p->super;
            *transitionNode = p;
            *startSymbol = 0;
            return xInputAction;
        }
        return xSaveAction;
    }
    if (state == -3) return rpcReply(signal, instance, transitionNode, startSymbol);

    if (signal == xNoneSignalNode) return noneInputAction(owner, state, transitionNode, startSymbol);

    // What a state does with a signal hangs on the symbol table alone,
    // unless an enabling condition decides.
    if (const xInputMemo *memo = xRememberedInput(owner, state, signal))
        return answer(*memo, transitionNode, startSymbol);
    bool conditional = false;
    IdNode *node = nullptr;
    int32_t symbol = 0;
    int action = inputActionOfState(owner, state, signal, instance, &node, &symbol, &conditional);
    if (action == xInputAction || action == xPriorityInputAction) {
        *transitionNode = node;
        *startSymbol = symbol;
    }
    if (!conditional) {
        bool input = action == xInputAction || action == xPriorityInputAction;
        // Saves and absent inputs are remembered too, with a null function, so repeated lookups
        // for them also skip the walk.
        xInputMemoSlot(owner, state, signal) = {owner,  signal, state, xSymbolTableGeneration, action,
                                                symbol, node,   input ? xTransitionFuncOf(node) : nullptr, nullptr, nullptr};
    }
    return action;
}

}  // namespace

// Nothing is cleared: the new number alone makes older entries stale. Output sites compare the
// same number, so their copied answers are refetched as well.
void xForgetInputActions() { xSymbolTableGeneration++; }

// The common case is answered without the frame of the general lookup.
int xFindInputAction(IdNode *signal, ProcessInstance *instance, IdNode **transitionNode,
                     int32_t *startSymbol)
{
    if (const xInputMemo *memo = xRememberedInputOf(instance, signal))
        return answer(*memo, transitionNode, startSymbol);
    return findInputAction(signal, instance, transitionNode, startSymbol);
}
