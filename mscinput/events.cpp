/*
 * Matches one trace event against the instance trees of an MSC and moves them on.
 * xMSCUpdateStateOnEvent picks the instance concerned, apply walks its tree down to the basic
 * nodes, and xMSCSatisfiesEvent gives the verdict there: 1 steps to the next MSC event, 2 is
 * neutral, 0 deselects the path. Shared conditions, tree updates and pruning follow in that order,
 * and the root path then tells whether the MSC can still be met. Matching is more than a test: it
 * also binds PIds to instances and passes verify numbers between signals and MSC events.
 */
#include "mscinput/events.h"

#include <cstring>
#include <initializer_list>

#include "kernel/alloc.h"

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/successors.h"
#include "kernel/idnode.h"
#include "kernel/instance.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/signal.h"
#include "kernel/state_upcalls.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"
#include "mscinput/checkcond.h"
#include "mscinput/checks.h"
#include "mscinput/records.h"
#include "mscinput/statemachine.h"
#include "mscinput/upcalls.h"
#include "mscinput/verifstate.h"

namespace {

// The list slots hold the PIds themselves, not addresses. A zero slot ends the list.
PId pidAt(PtrList list, int j) { return static_cast<PId>(reinterpret_cast<intptr_t>(list[j])); }

int boundTo(MSCVerifState *state, int i, PId pid)
{
    PtrList pids = state->instances[i]->pids;
    for (int j = 0; pids && pids[j]; j++)
        if (pidAt(pids, j) == pid)
            return 1;
    return 0;
}

void unbind(MSCVerifState *state, int i, PId pid)
{
    PtrList *pids = &state->instances[i]->pids;
    for (int j = 0; *pids && (*pids)[j]; j++)
        if (pidAt(*pids, j) == pid) {
            xListRemoveAt(pids, j);
            return;
        }
}

MSCInstance *entry(int i)
{
    return i >= 0 && i < xListLength(xMscInstanceTable) ? static_cast<MSCInstance *>(xMscInstanceTable[i]) : nullptr;
}

// Carries the comparison through the parameter callback. presence has one slot per parameter and
// ends at a zero slot; index is the next slot, or -1 once nothing more is to be compared; equal
// falls to 0 at the first difference and stays there.
struct ParamCompare {
    SignalRecord *a, *b;
    PtrList presence;
    int index;
    int equal;
};

void compareParam(xVarIdNode *param, void *context)
{
    auto *c = static_cast<ParamCompare *>(context);
    if (!c->equal || c->index < 0 || !c->presence[c->index]) {
        c->index = -1;   // the MSC gave no more parameters
        return;
    }
    // Only the slot value 1 asks for a comparison. With slots 1, 2, 1 the first and third
    // parameters are compared and the second is taken as agreeing; a PId parameter is passed over
    // in any case.
    intptr_t given = reinterpret_cast<intptr_t>(c->presence[c->index++]);
    if (given != 1 || param->typeNode == &xPidSortNode)
        return;
    if (!xEqValue(reinterpret_cast<char *>(c->a) + param->offset, reinterpret_cast<char *>(c->b) + param->offset,
                  param->typeNode))
        c->equal = 0;
}

// Compares the signal type first, then the parameters that presence selects; without a presence
// list the type alone decides. Two null records match, one null record does not.
int signalsMatch(SignalRecord *a, SignalRecord *b, PtrList presence)
{
    if (!a || !b)
        return a == b;
    if (a->signalNode != b->signalNode)
        return 0;
    if (!presence)
        return 1;
    ParamCompare c = {a, b, presence, 0, 1};
    int32_t comparing = xComparePIds;
    xDisablePIdCompare();
    xForEachSignalParam(a->signalNode, compareParam, &c);
    if (comparing)
        xEnablePIdCompare();
    return c.equal;
}

IdNode *xChannelPeer(IdNode *channel)
{
    return channel && (channel->kind == xChannelEC || channel->kind == xSignalrouteEC)
               ? static_cast<xChannelIdNode *>(channel)->reverse
               : nullptr;
}

// Verdict for a timer event that does not fit the current MSC event: neutral at level 1, otherwise
// a contradiction. The callers have already dealt with level 0.
int timerRule() { return xTimerCheckLevel == 1 ? 2 : 0; }

// Gives the signal and the MSC event a common number. A number on the record wins and also goes to
// the partner event, so 7 on an output lets the matching input be found later by 7. Without one,
// the MSC event's number goes to the record and its copy.
void bindNumbers(SignalRecord *r, SignalRecord *copy, MSCEvent *m)
{
    if (r->mscVerifyNumber) {
        if (m->signal)
            m->signal->mscVerifyNumber = r->mscVerifyNumber;
        if (m->partner && m->partner->signal)
            m->partner->signal->mscVerifyNumber = r->mscVerifyNumber;
    } else if (m->signal) {
        r->mscVerifyNumber = m->signal->mscVerifyNumber;
        if (copy)
            copy->mscVerifyNumber = m->signal->mscVerifyNumber;
    }
}

int numberOf(MSCEvent *m) { return m && m->signal ? m->signal->mscVerifyNumber : 0; }

int lies(IdNode *node, IdNode *scope)
{
    for (; node; node = node->parent)
        if (node == scope)
            return 1;
    return 0;
}

int createEvent(TraceEvent *e, MSCEvent *m, MSCVerifState *state, int i)
{
    PId created = e->value;
    ProcessInstance *instance = xInstanceOf(created);
    IdNode *process = instance ? instance->processNode : nullptr;
    MSCInstance *own = entry(i);
    if (m && m->kind == xMscEvCreate) {
        // The drawn create must start a process of the partner instance's entity; its PId then
        // belongs to that instance and not to the creator.
        if (!m->partnerInstance || process != m->partnerInstance->entity)
            return 0;
        int target = m->partnerInstance->globalIndex;
        if (!boundTo(state, target, created))
            xListAppend(&state->instances[target]->pids, reinterpret_cast<void *>(static_cast<intptr_t>(created)));
        if (instance)
            instance->mscCache = target;
        return 1;
    }
    if (!own || !lies(process, own->entity))
        return 0;
    if (!boundTo(state, i, created))
        xListAppend(&state->instances[i]->pids, reinterpret_cast<void *>(static_cast<intptr_t>(created)));
    if (instance)
        instance->mscCache = i;
    return 2;
}

int inputEvent(TraceEvent *e, SignalRecord *r, MSCEvent *m, MSCVerifState *state, int i)
{
    PId s = r->sender;
    // A sender that no instance stands for is outside the MSC, so its signal is neutral.
    if (s != xEnvPId && s != xStoppedPId && xMSCInstanceIndexOfPId(s, nullptr, state) < 0)
        return 2;
    (void)e;
    if (r->signalNode->kind != xTimerEC) {
        int numbered = m && m->kind == xMscEvIn && numberOf(m) == r->mscVerifyNumber;
        // A signal from within the same instance need not be drawn. From elsewhere it must carry
        // the number of the current input event, except that a stopped sender is let through as
        // neutral.
        if (boundTo(state, i, s))
            return numbered ? 1 : 2;
        return numbered ? 1 : s == xStoppedPId ? 2 : 0;
    }
    if (xTimerCheckLevel == 0)
        return 2;
    if (m && m->kind == xMscEvPairedTimeout && numberOf(m) == r->mscVerifyNumber)
        return 1;
    if (m && m->kind == xMscEvTimeout)
        return signalsMatch(m->signal, r, m->presence) ? 1 : timerRule();
    return timerRule();
}

// One instance tree against the event: 1 matched somewhere, 2 neutral
// everywhere it was tried, 0 contradicted.
int evaluate(TraceEvent *e, MSCInstState *node, MSCVerifState *state, int i)
{
    if (!node)
        return 0;
    if (node->kind == xMscBasic)
        return xMSCSatisfiesEvent(e, node->event, state, i);
    // A 1 ends the search, and 2 outweighs 0: verdicts 0, 2, 0 give 2.
    int best = 0;
    for (int j = 0; node->branches && node->branches[j]; j++) {
        int r = evaluate(e, node->branches[j], state, i);
        if (r == 1)
            return 1;
        best = r == 2 ? 2 : best;
    }
    for (MSCInstState *part : {node->body, node->continuation}) {
        if (!part)
            continue;
        int r = evaluate(e, part, state, i);
        if (r == 1)
            return 1;
        best = r == 2 ? 2 : best;
    }
    return best;
}

// The copy of an instance subtree on the renewed copy of its paths.
MSCInstState *copyOnto(MSCInstState *node, MSCPathState *from, MSCPathState *to);

// Walks both path trees in step and returns the node under to at the place where old stands under
// from. The result is null when old is not there, and copyOnto then keeps the old path.
MSCPathState *pathFor(MSCPathState *old, MSCPathState *from, MSCPathState *to)
{
    if (!from || !to)
        return nullptr;
    if (old == from)
        return to;
    for (int j = 0; j < from->altCount && j < to->altCount; j++)
        if (MSCPathState *found = pathFor(old, from->alts[j], to->alts[j]))
            return found;
    for (int j = 0; j < from->parCount && j < to->parCount; j++)
        if (MSCPathState *found = pathFor(old, from->parts[j], to->parts[j]))
            return found;
    return nullptr;
}

MSCInstState *copyOnto(MSCInstState *node, MSCPathState *from, MSCPathState *to)
{
    if (!node)
        return nullptr;
    MSCInstState *copy = xMSCNewInstState(node->kind, node->path);
    *copy = *node;
    if (MSCPathState *mapped = pathFor(node->path, from, to))
        copy->path = mapped;
    // The assignment above copied the list pointer too; appending without this reset would change
    // the original's branches.
    copy->branches = nullptr;
    for (int j = 0; node->branches && node->branches[j]; j++)
        xListAppend(xAsList(&copy->branches), copyOnto(node->branches[j], from, to));
    copy->body = copyOnto(node->body, from, to);
    copy->continuation = copyOnto(node->continuation, from, to);
    return copy;
}

MSCInstState *governedBy(MSCInstState *node, MSCPathState *s)
{
    if (!node)
        return nullptr;
    if (node->path == s && node->kind == xMscPar)
        return node;
    for (int j = 0; node->branches && node->branches[j]; j++)
        if (MSCInstState *found = governedBy(node->branches[j], s))
            return found;
    if (MSCInstState *found = governedBy(node->body, s))
        return found;
    return governedBy(node->continuation, s);
}

void apply(TraceEvent *e, MSCInstState *p, MSCVerifState *state, int i);

// Both parts of the par could take the event: follow both, as two
// alternatives of the par.
void split(TraceEvent *e, MSCInstState *p, MSCVerifState *state, int i)
{
    MSCPathState *s = p->path;
    // The new node takes over the contents of s, and s becomes the alternative above it. Nodes of
    // other instances point to s, so s itself has to stay in place.
    MSCPathState *first = xMSCNewPathState();
    first->kind = xMscPathPar;
    first->parCount = s->parCount;
    first->parts = s->parts;
    first->parOperator = s->parOperator;
    s->parCount = 0;
    s->parts = nullptr;
    s->parOperator = nullptr;
    MSCPathState *second = xMSCCopyPathRenewed(first);
    // The alternatives that s may already have stay behind the two new ones.
    auto **alts = static_cast<MSCPathState **>(xAllocBlock(sizeof(MSCPathState *) * 2));
    alts[0] = first;
    alts[1] = second;
    s->kind = xMscPathAlt;
    s->altCount = 2;
    s->alts = alts;
    MSCInstState *mine[2] = {nullptr, nullptr};
    // The par is shared: each relevant instance with a par node on s gets the same alt of two
    // pars, or its tree would no longer fit the paths.
    for (int k = 0; state->instances[k]; k++) {
        if (!xMSCIsRelevantInstance(entry(k)))
            continue;
        MSCInstState *node = governedBy(state->instances[k]->tree, s);
        if (!node)
            continue;
        MSCInstState *par = xMSCNewInstState(xMscPar, first);
        par->branches = node->branches;
        node->branches = nullptr;
        node->kind = xMscAlt;
        MSCInstState *copy = copyOnto(par, first, second);
        xListAppend(xAsList(&node->branches), par);
        xListAppend(xAsList(&node->branches), copy);
        if (k == i) {
            mine[0] = par;
            mine[1] = copy;
        }
    }
    // For a par of A and B that both wait for x, the first alternative lets A take x while B
    // waits, and the second lets B take it while A waits.
    if (mine[0] && mine[0]->branches && mine[0]->branches[0])
        apply(e, mine[0]->branches[0], state, i);
    if (mine[1] && mine[1]->branches && mine[1]->branches[0] && mine[1]->branches[1])
        apply(e, mine[1]->branches[1], state, i);
}

void apply(TraceEvent *e, MSCInstState *p, MSCVerifState *state, int i)
{
    if (!p)
        return;
    switch (p->kind) {
    case xMscBasic:
        switch (xMSCSatisfiesEvent(e, p->event, state, i)) {
        case 1:
            if (p->event) {
                p->event = p->event->next;
                xMSCSkipIgnoredEvents(p);
            }
            break;
        case 0: p->path->deselected = 1; break;
        default: break;
        }
        break;
    case xMscAlt:
        for (int j = 0; p->branches && p->branches[j]; j++)
            apply(e, p->branches[j], state, i);
        break;
    case xMscPar: {
        // One branch alone may take the event. Verdicts 1 and 0 hand it to the first, 1 and 1
        // split the par, 0 and 2 change nothing, 0 and 0 deselect the par's path.
        int matching = 0, neutral = 0;
        MSCInstState *taker = nullptr;
        for (int j = 0; p->branches && p->branches[j]; j++) {
            int r = evaluate(e, p->branches[j], state, i);
            if (r == 1) {
                matching++;
                taker = p->branches[j];
            }
            neutral += r == 2;
        }
        if (matching == 1)
            apply(e, taker, state, i);
        else if (matching >= 2)
            split(e, p, state, i);
        else if (!neutral)
            p->path->deselected = 1;
        break;
    }
    case xMscLoop:
        // The event may belong to the loop's body or to what follows the loop, so both get it.
        apply(e, p->body, state, i);
        apply(e, p->continuation, state, i);
        break;
    default:
        break;
    }
}

}  // namespace

int xMSCIsCheckedTraceKind(int32_t kind)
{
    for (int32_t k : xMscCheckedTraceKinds)
        if (k == kind)
            return 1;
    return 0;
}

int xMSCInstanceIndexOfPId(PId pid, IdNode *channel, MSCVerifState *state)
{
    if (!state)
        return -1;
    ProcessInstance *instance = pid != xStoppedPId ? xInstanceOf(pid) : nullptr;
    if (instance && instance->mscCache >= 0)
        return instance->mscCache;
    for (int i = 0; state->instances && state->instances[i]; i++) {
        if (!boundTo(state, i, pid))
            continue;
        if (pid != xEnvPId) {
            if (instance)
                instance->mscCache = i;
            return i;
        }
        // Several instances may hold the environment's PId. The one for the environment process
        // fits whenever it is reached; a channel fits only for the signal's own channel or its
        // reverse, and is not cached because the next signal may use another.
        IdNode *entity = entry(i) ? entry(i)->entity : nullptr;
        if (entity == xEnvProcessNode) {
            if (instance)
                instance->mscCache = i;
            return i;
        }
        if (channel && entity && (entity == channel || entity == xChannelPeer(channel)))
            return i;
    }
    return -1;
}

int xMSCSatisfiesEvent(TraceEvent *e, MSCEvent *m, MSCVerifState *state, int i)
{
    SignalRecord *r = e->signal ? e->signal : e->signalShare;
    SignalRecord *copy = e->signalShare;
    switch (e->kind) {
    case 0: {
        if (!r || xMSCInstanceIndexOfPId(r->receiver, r->channel, state) < 0)
            return 2;
        // The signal stays within the instance: it counts only when the current event is a message
        // from the instance to itself, and is neutral otherwise.
        if (boundTo(state, i, r->receiver)) {
            if (!m || m->kind != xMscEvOut || m->partnerInstance != m->instance || !signalsMatch(m->signal, r, m->presence))
                return 2;
            bindNumbers(r, copy, m);
            return 1;
        }
        if (m && m->kind == xMscEvOut && signalsMatch(m->signal, r, m->presence)) {
            bindNumbers(r, copy, m);
            return 1;
        }
        return 0;
    }
    case 2:
        if (r && m && m->kind == xMscEvOut && signalsMatch(m->signal, r, m->presence)) {
            bindNumbers(r, copy, m);
            return 1;
        }
        return 0;
    case 6: {
        if (!r || !m || m->kind != xMscEvIn)
            return 0;
        if (!r->mscVerifyNumber && copy)
            r->mscVerifyNumber = copy->mscVerifyNumber;
        // A number settles the match alone: a record with 7 fits only an input event with 7, even
        // if another carries equal parameters. Contents decide only when the record has no number.
        int match = (r->mscVerifyNumber && r->mscVerifyNumber == numberOf(m)) ||
                    (!r->mscVerifyNumber && signalsMatch(m->signal, r, m->presence));
        if (!match)
            return 0;
        IdNode *entity = m->instance ? m->instance->entity : nullptr;
        if (entity && entity->kind == xChannelEC) {
            IdNode *over = e->channel ? e->channel : r->channel;
            if (over != entity && xChannelPeer(entity) != over)
                return 0;
        }
        return 1;
    }
    case 13: return createEvent(e, m, state, i);
    case 15:
        if (xTimerCheckLevel == 0)
            return 2;
        // The paired set shares its number here, so the paired timeout can later be told by
        // number; a plain set has only its contents to go by.
        if (m && m->kind == xMscEvPairedSet && signalsMatch(m->signal, r, m->presence)) {
            bindNumbers(r, copy, m);
            return 1;
        }
        if (m && m->kind == xMscEvSet)
            return signalsMatch(m->signal, r, m->presence) ? 1 : timerRule();
        return timerRule();
    case 16:
    case 18:
        if (xTimerCheckLevel == 0)
            return 2;
        if (m && m->kind == xMscEvPairedReset && signalsMatch(m->signal, r, m->presence))
            return 1;
        if (m && m->kind == xMscEvReset)
            return signalsMatch(m->signal, r, m->presence) ? 1 : timerRule();
        return timerRule();
    case 23:
        if (m && m->kind == xMscEvStop) {
            unbind(state, i, xStoppedPId);
            return 1;
        }
        // An instance for a single process must show its stop; for any other entity the stop is an
        // inner matter.
        if (entry(i) && entry(i)->entity && entry(i)->entity->kind == xProcessEC)
            return 0;
        unbind(state, i, xStoppedPId);
        return 2;
    case 26: return r ? inputEvent(e, r, m, state, i) : 2;
    default: return 2;
    }
}

int xMSCCheckEvalInstState(TraceEvent *event, MSCInstState *node, MSCVerifState *state, int index)
{
    return evaluate(event, node, state, index) == 1;
}

// A reset that found nothing to remove is no MSC reset.
int removedNothing(TraceEvent *e)
{
    return e->kind == 18 && e->text && std::strstr(e->text, "No timer removed");
}

int xMSCUpdateStateOnEvent(TraceEvent *e, MSCVerifState *state)
{
    if (!e || !state || !xMSCIsCheckedTraceKind(e->kind) || removedNothing(e))
        return 2;
    SignalRecord *r = e->signal ? e->signal : e->signalShare;
    int i = xMSCInstanceHint;
    if (i < 0) {
        // Kind 6 belongs to the receiver of the signal, the other kinds to the process that is
        // executing.
        PId who = e->kind == 6 ? (r ? r->receiver : xStoppedPId)
                               : (xExecutingInstance ? xExecutingInstance->self : xStoppedPId);
        i = xMSCInstanceIndexOfPId(who, r ? r->channel : nullptr, state);
    }
    if (i < 0 || !state->instances || i >= xListLength(reinterpret_cast<PtrList>(state->instances)))
        return 2;
    if (!xMSCIsRelevantInstance(entry(i)))
        return 2;
    apply(e, state->instances[i]->tree, state, i);
    // Runs after apply, since the event just taken may have brought the last instance up to a
    // shared condition.
    int passed = xGenerateCheckCondition(state, &xMscEventNumber);
    if (xMSCTestGenerationMode)
        xTraceMscTimerEvents(state, &xMscEventNumber);
    xMSCNestingDepth = 0;
    xMSCInstStateUpdateCount = 0;
    if (!xMSCSynchOnRef) {
        // In mode 1 the instances move together for as long as they are all synched. Otherwise a
        // passed condition may have freed several instances, so the relevant ones are updated in
        // turn; without one, only instance i is updated.
        if (xMscSearchMode == 1) {
            while (xMSCAllSynched(state) && xMSCUpdateAll(state)) {
            }
        } else if (passed) {
            for (int k = 0; state->instances[k]; k++)
                if (xMSCIsRelevantInstance(entry(k)))
                    while (xMSCUpdateState_InstState(state, state->instances[k]->tree, k)) {
                    }
        } else {
            while (xMSCUpdateState_InstState(state, state->instances[i]->tree, i)) {
            }
        }
    }
    // Other instances are pruned as well, because paths are shared and a mark set through instance
    // i also holds for them.
    for (int k = 0; state->instances[k]; k++)
        if (xMSCIsRelevantInstance(entry(k)))
            xMSCPruneInstState(&state->instances[k]->tree, state, k);
    // Has to precede the return, which looks only at the root: marks on its alternatives count
    // there once they have been carried up.
    xMSCPropagateDeselect(state->paths);
    return state->paths && state->paths->deselected ? 0 : 1;
}
