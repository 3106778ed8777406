// Translate-MSC-Into-Test-Case: test cases from the MSC alone. The walk
// follows the MSC state by state, with a copy of its verification state as
// the position, and every order of events that the MSC allows becomes a
// branch of the tree.
#include "testgen/translate.h"

#include <cstring>
#include <string>
#include <vector>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/successors.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/options.h"
#include "kernel/systemstate.h"
#include "kernel/trace_upcalls.h"
#include "monitor/mscload.h"
#include "monitor/output.h"
#include "mscinput/checkcond.h"
#include "mscinput/checks.h"
#include "mscinput/records.h"
#include "mscinput/statemachine.h"
#include "testgen/expand.h"
#include "testgen/generate.h"
#include "testgen/gensearch.h"
#include "testgen/mscfiles.h"
#include "testgen/options.h"
#include "testgen/testgen.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"

namespace {

void print(const std::string &text) { xPrintString(text.c_str()); }

const char *mscName() { return xLoadedMsc && xLoadedMsc->name ? xLoadedMsc->name : ""; }

// One enabled event of an instance: the basic node (by its depth-first
// number in the instance's tree) that stands at it.
struct Step {
    int instance;
    int node;
    MSCEvent *event;
};

// The outputs whose message has been sent on the branch being walked.
std::vector<MSCEvent *> sent;

int isSent(const MSCEvent *out)
{
    for (MSCEvent *e : sent)
        if (e == out) return 1;
    return 0;
}

int standsForChannel(const MSCInstance *instance)
{
    IdNode *entity = instance ? instance->entity : nullptr;
    return entity && (entity->kind == xChannelEC || entity == xEnvProcessNode);
}

const char *nameOf(const MSCInstance *instance) { return instance && instance->name ? instance->name : ""; }

template <class F>
void forEachBasic(MSCInstState *node, int *number, F &&visit)
{
    if (!node) return;
    if (node->kind == xMscBasic) {
        visit(node, (*number)++);
        return;
    }
    for (int j = 0; node->branches && node->branches[j]; j++) forEachBasic(node->branches[j], number, visit);
    forEachBasic(node->body, number, visit);
    forEachBasic(node->continuation, number, visit);
}

MSCInstState *basicNumber(MSCInstState *tree, int wanted)
{
    MSCInstState *found = nullptr;
    int number = 0;
    forEachBasic(tree, &number, [&](MSCInstState *node, int n) {
        if (n == wanted) found = node;
    });
    return found;
}

int isInstanceEvent(const MSCEvent *e)
{
    return e && (e->kind == xMscEvIn || e->kind == xMscEvOut || e->kind == xMscEvEnvSet || e->kind == xMscEvEnvReset ||
                 e->kind == xMscEvEnvTimeout);
}

std::vector<Step> enabledSteps(MSCVerifState *state)
{
    std::vector<Step> steps;
    for (int i = 0; state->instances && state->instances[i]; i++) {
        int number = 0;
        forEachBasic(state->instances[i]->tree, &number, [&](MSCInstState *node, int n) {
            if (isInstanceEvent(node->event) && !(node->path && node->path->deselected))
                steps.push_back({i, n, node->event});
        });
    }
    return steps;
}

// The choices on the way from the root path to target are made: the other
// alternatives of every alt on that way are deselected.
int choose(MSCPathState *node, MSCPathState *target)
{
    if (!node) return 0;
    if (node == target) return 1;
    for (int j = 0; j < node->parCount; j++)
        if (choose(node->parts[j], target)) return 1;
    for (int j = 0; j < node->altCount; j++) {
        if (!choose(node->alts[j], target)) continue;
        for (int k = 0; k < node->altCount; k++)
            if (k != j) node->alts[k]->deselected = 1;
        return 1;
    }
    return 0;
}

// Branches of instances that can no longer be taken are dropped.
void settle(MSCVerifState *next)
{
    for (int i = 0; next->instances[i]; i++)
        if (xMSCIsRelevantInstance(static_cast<MSCInstance *>(xMscInstanceTable[i])))
            xMSCPruneInstState(&next->instances[i]->tree, next, i);
    xMSCPropagateDeselect(next->paths);
}

// The MSC goes on as far as it can without further events; what it
// recorded on the way (references entered and left) is handed out.
void runOn(MSCVerifState *next, TraceEvent ***traced)
{
    xMSCNestingDepth = 0;
    xMSCInstStateUpdateCount = 0;
    while (xMSCAllSynched(next) && xMSCUpdateAll(next)) {
    }
    settle(next);
    *traced = xTransitionEvents;
    xTransitionEvents = nullptr;
}

// The state after the step: its instance moves past the event and the MSC
// goes on as far as it can without further events. What the MSC recorded
// on the way (references entered and left) is handed out in *traced.
MSCVerifState *successor(MSCVerifState *state, const Step &step, TraceEvent ***traced)
{
    xFreeTraceEvents(&xTransitionEvents);
    xMscEventNumber = 0;
    MSCVerifState *next = xMSCCopyState(state);
    MSCInstState *node = basicNumber(next->instances[step.instance]->tree, step.node);
    choose(next->paths, node->path);
    node->event = node->event->next;
    xMSCSkipIgnoredEvents(node);
    runOn(next, traced);
    return next;
}

int liveAlternatives(const MSCPathState *p)
{
    int live = 0;
    for (int j = 0; j < p->altCount; j++) live += !p->alts[j]->deselected;
    return live;
}

// The first choice of the MSC still open: an operand of alt, opt, exc or
// loop, or a successor of an HMSC node, not yet taken or left out.
MSCPathState *openChoice(MSCPathState *p)
{
    if (!p || p->deselected) return nullptr;
    if (liveAlternatives(p) > 1) return p;
    for (int j = 0; j < p->parCount; j++)
        if (MSCPathState *found = openChoice(p->parts[j])) return found;
    for (int j = 0; j < p->altCount; j++)
        if (MSCPathState *found = openChoice(p->alts[j])) return found;
    return nullptr;
}

MSCPathState *pathWithId(MSCPathState *p, int32_t id)
{
    if (!p) return nullptr;
    if (p->id == id) return p;
    for (int j = 0; j < p->parCount; j++)
        if (MSCPathState *found = pathWithId(p->parts[j], id)) return found;
    for (int j = 0; j < p->altCount; j++)
        if (MSCPathState *found = pathWithId(p->alts[j], id)) return found;
    return nullptr;
}

// A loop with no upper bound is entered at most three times beyond its
// lower bound (an unbounded lower bound counts as three), so that the tree
// stays finite.
int loopRepeatsPast(MSCInstState *node, const MSCPathState *body)
{
    if (!node) return 0;
    if (node->kind == xMscLoop && node->body && node->body->path == body && node->loopOperator &&
        node->loopOperator->upper == xMscInfinity) {
        int32_t lower = node->loopOperator->lower == xMscInfinity ? 3 : node->loopOperator->lower;
        if (node->loopCount > lower + 3) return 1;
    }
    for (int j = 0; node->branches && node->branches[j]; j++)
        if (loopRepeatsPast(node->branches[j], body)) return 1;
    return loopRepeatsPast(node->body, body) || loopRepeatsPast(node->continuation, body);
}

int repeatsPast(MSCVerifState *state, const MSCPathState *body)
{
    for (int i = 0; state->instances[i]; i++)
        if (loopRepeatsPast(state->instances[i]->tree, body)) return 1;
    return 0;
}

// 1 when the diagram lies inside the operand of an exc expression, at any
// depth of inline expressions and references.
int insideException(const MSCDiagram *d)
{
    for (int depth = 0; d && depth <= xMSCMaxNesting; depth++) {
        const MSCOperatorNode *x = d->refOperator;
        const MSCDiagram *up = nullptr;
        if (x) {
            for (; x->parent; x = x->parent)
                if (x->parent->kind == xMscOpExc && x->parent->left == x) return 1;
            if (x->event && x->event->instance) up = x->event->instance->diagram;
            if (x->hmscNode) up = x->hmscNode->diagram;
        } else if (d->refEvent && d->refEvent->instance) {
            up = d->refEvent->instance->diagram;
        } else if (d->refNode) {
            up = d->refNode->diagram;
        }
        d = up;
    }
    return 0;
}

// The events of an exception's operand go on the inconclusive side.
int sideOf(const MSCInstance *instance, int side)
{
    return side == 1 && instance && insideException(instance->diagram) ? 0 : side;
}

int sideOf(const MSCEvent *event, int side) { return sideOf(event->instance, side); }

// The diagram of a load with this name, or null.
MSCDiagram *diagramNamed(MSCDiagram *d, const char *name, int depth);

MSCDiagram *inTree(MSCOperatorNode *x, const char *name, int depth)
{
    if (!x) return nullptr;
    if (MSCDiagram *found = diagramNamed(x->referenced, name, depth)) return found;
    if (MSCDiagram *found = inTree(x->left, name, depth)) return found;
    return inTree(x->right, name, depth);
}

MSCDiagram *diagramNamed(MSCDiagram *d, const char *name, int depth)
{
    // References nest at most as deep as the state machine enters them.
    if (!d || depth > xMSCMaxNesting) return nullptr;
    if (d->name && name && std::strcmp(d->name, name) == 0) return d;
    for (MSCInstance *i = d->instances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            if (MSCDiagram *found = diagramNamed(e->referenced, name, depth + 1)) return found;
            if (!e->master)
                if (MSCDiagram *found = inTree(e->tree, name, depth + 1)) return found;
        }
    for (int j = 0; d->nodes && d->nodes[j]; j++) {
        if (MSCDiagram *found = diagramNamed(d->nodes[j]->referenced, name, depth + 1)) return found;
        if (MSCDiagram *found = inTree(d->nodes[j]->tree, name, depth + 1)) return found;
    }
    return nullptr;
}

// The entries and exits the MSC recorded, as markers below e: an HMSC's
// of their own kinds, none for an MSC made from an inline expression.
TestEvent *addTraced(TestEvent *e, TraceEvent **traced, int side)
{
    for (int i = 0; traced && traced[i]; i++) {
        TraceEvent *t = traced[i];
        if (t->kind == 40 || t->kind == 41) {
            MSCDiagram *d = diagramNamed(xLoadedMsc, t->text, 0);
            if (d && d->generated) continue;
            if (d && d->kind == 1) {
                e = xAddMarker(e, side, t->kind == 40 ? xteHMSCEnter : xteHMSCLeave, t->text);
                continue;
            }
        }
        if (TestEvent *x = xAddMscTraceEvent(e, t, side)) e = x;
    }
    return e;
}

void markPassPath(TestEvent *e)
{
    for (; e; e = e->parent) e->passPath = 1;
}

void walk(TestEvent *e, MSCVerifState *state, int side, int depth);

// A branch on the step: the event made for it (or e, when none), then the
// walk on from its successor state.
void branch(TestEvent *e, MSCVerifState *state, const Step &step, int side, int depth)
{
    TraceEvent **traced = nullptr;
    MSCVerifState *next = successor(state, step, &traced);
    e = addTraced(e, traced, side);
    xFreeTraceEvents(&traced);
    int marked = step.event->kind == xMscEvOut;
    if (marked) sent.push_back(step.event);
    walk(e, next, side, depth + 1);
    if (marked) sent.pop_back();
    xMSCFreeState(&next);
}

// A message step; a rejected event ends the branch.
void messageStep(TestEvent *e, MSCVerifState *state, const Step &step, int side, int depth)
{
    MSCInstance *instance = step.event->instance;
    side = sideOf(step.event, side);
    TestEvent *x = e;
    if (standsForChannel(instance)) {
        int32_t kind = step.event->kind == xMscEvOut ? xteSend : xteReceive;
        x = xAddMessageEvent(e, side, kind, nameOf(instance), nullptr, step.event->signal, 0);
        if (!x) return;
    }
    branch(x, state, step, side, depth);
}

// A condition passed may end an instance's part of an operand or of a
// referenced MSC: the MSC goes on from there before the next step, with
// the markers of what it leaves below e.
TestEvent *followed(TestEvent *e, MSCVerifState *state, int side)
{
    xFreeTraceEvents(&xTransitionEvents);
    xMscEventNumber = 0;
    TraceEvent **traced = nullptr;
    runOn(state, &traced);
    e = addTraced(e, traced, side);
    xFreeTraceEvents(&traced);
    return e;
}

int conditionSteps(TestEvent *e, MSCVerifState *state, int side, int depth)
{
    PtrList states = nullptr, events = nullptr;
    xTranslateCheckCondition(state, &states, &events);
    int n = xListLength(states), taken = 0;
    if (n > 0 && xListLength(events) == 0) {
        // Conditions stepped over without a check: nothing is produced.
        walk(followed(e, static_cast<MSCVerifState *>(states[0]), side), static_cast<MSCVerifState *>(states[0]),
             side, depth + 1);
        taken = 1;
    }
    for (int i = 0; i < xListLength(events); i++) {
        auto *c = static_cast<EnabledMscEvent *>(events[i]);
        std::string names;
        for (int k = 0; c->instances && c->instances[k]; k++) {
            auto *instance = static_cast<MSCInstance *>(c->instances[k]);
            if (!standsForChannel(instance)) continue;
            if (!names.empty()) names += ",";
            names += nameOf(instance);
        }
        int s = side;
        for (int k = 0; c->instances && c->instances[k]; k++)
            s = sideOf(static_cast<MSCInstance *>(c->instances[k]), s);
        TestEvent *x = names.empty() ? e : xAddCondition(e, s, c->text, names.c_str());
        walk(followed(x, static_cast<MSCVerifState *>(states[i]), s), static_cast<MSCVerifState *>(states[i]), s,
             depth + 1);
        taken = 1;
    }
    for (int i = 0; i < n; i++) {
        auto *s = static_cast<MSCVerifState *>(states[i]);
        xMSCFreeState(&s);
    }
    for (int i = 0; i < xListLength(events); i++) {
        auto *c = static_cast<EnabledMscEvent *>(events[i]);
        xFreeEnabledMscEvent(&c);
    }
    xListFree(&states);
    xListFree(&events);
    return taken;
}

int timerSteps(TestEvent *e, MSCVerifState *state, const std::vector<Step> &steps, int side, int depth)
{
    int taken = 0;
    for (const Step &step : steps) {
        int32_t k = step.event->kind;
        if (k != xMscEvEnvSet && k != xMscEvEnvReset && k != xMscEvEnvTimeout) continue;
        std::string name, number, unit;
        xSplitTimerText(step.event->text ? step.event->text : "", name, number, unit);
        int32_t kind = k == xMscEvEnvSet ? xteTimerStart : k == xMscEvEnvReset ? xteTimerCancel : xteTimeout;
        side = sideOf(step.event, side);
        TestEvent *x = xAddTimer(e, side, kind, nameOf(step.event->instance), name.c_str(), number.c_str(), 0, 0);
        branch(x, state, step, side, depth);
        taken = 1;
    }
    return taken;
}

int receivable(const MSCEvent *in) { return in->kind == xMscEvIn && in->partner && isSent(in->partner); }

// An open choice is taken one way per branch: each operand entered, or the
// operator passed over or left, with the other ways left out.
int operandSteps(TestEvent *e, MSCVerifState *state, int side, int depth)
{
    MSCPathState *open = openChoice(state->paths);
    if (!open) return 0;
    for (int j = 0; j < open->altCount; j++) {
        if (open->alts[j]->deselected || repeatsPast(state, open->alts[j])) continue;
        MSCVerifState *next = xMSCCopyState(state);
        MSCPathState *choice = pathWithId(next->paths, open->id);
        for (int k = 0; k < choice->altCount; k++)
            if (k != j) choice->alts[k]->deselected = 1;
        settle(next);
        walk(e, next, side, depth + 1);
        xMSCFreeState(&next);
    }
    return 1;
}

void walk(TestEvent *e, MSCVerifState *state, int side, int depth)
{
    // Walks over the tree recurse once per level: a deeper branch ends here.
    if (depth > xMaxGeneratedDepth) return;
    if (operandSteps(e, state, side, depth)) return;
    if (conditionSteps(e, state, side, depth)) return;
    std::vector<Step> steps = enabledSteps(state);
    if (timerSteps(e, state, steps, side, depth)) return;
    if (xGetCasewrightChoice(xcwGenerationMode) == 1) {
        const Step *best = nullptr;
        for (const Step &step : steps) {
            const MSCEvent *m = step.event;
            if (m->kind != xMscEvOut && !receivable(m)) continue;
            if (m->nameNumber >= 65535) continue;
            if (!best || m->nameNumber < best->event->nameNumber) best = &step;
        }
        if (best)
            messageStep(e, state, *best, side, depth);
        else
            markPassPath(e);
        return;
    }
    for (const Step &step : steps)
        if (step.event->kind == xMscEvOut) {
            messageStep(e, state, step, side, depth);
            return;
        }
    for (const Step &step : steps)
        if (receivable(step.event) && !standsForChannel(step.event->instance)) {
            branch(e, state, step, sideOf(step.event, side), depth);
            return;
        }
    for (const Step &step : steps)
        if (receivable(step.event)) messageStep(e, state, step, side, depth);
    markPassPath(e);
}

}  // namespace

void xTranslateLoadedMsc()
{
    TestEvent *root =
        xNewRootEvent(mscName(), xGetCasewrightChoice(xcwGenerationMode), xMSCHmscUsed ? xteHMSCEnter : xteEnter);
    TestEvent *first = root;
    if (xGetCasewrightChoice(xcwGlobalTimer) == 0) {
        xDeclareTimer("T_Global", "PIX_T_Global", "s", "", 0);
        first = xAddTimer(root, 1, xteTimerStart, nullptr, "T_Global", "PIX_T_Global", 0, 0);
    }
    // The start made again, to record what the MSC passes before its first
    // event: the trace events of the load are gone.
    xFreeTraceEvents(&xTransitionEvents);
    xMSCAddStartState(xTreeRoot->state);
    first = addTraced(first, xTransitionEvents, 1);
    xFreeTraceEvents(&xTransitionEvents);
    MSCVerifState *start = xMSCCopyState(xTreeRoot->state->msc);
    sent.clear();
    walk(first, start, 1, 0);
    xAssignLeafVerdicts(root, 1);
    xMSCFreeState(&start);
    xUnloadMsc();
    xExpandTestCase(root);
    xClearShownWarnings();
}

void xTranslateMSCIntoTestCases(const std::vector<std::string> &paths)
{
    xBeginTestGeneratorRun();
    xSwitchMscSettings(0, 0);
    xStartTestGeneratorAtRoot();
    for (const std::string &path : paths) {
        const char *error = nullptr;
        int loaded = xLoadMscForTest(path.c_str(), &error);
        xFreeTraceEvents(&xTransitionEvents);
        if (!loaded) {
            print("\nError loading MSC '" + path + "'.\n" + (error ? error : ""));
            continue;
        }
        print(std::string("\nMSC '") + mscName() + "' loaded.\n");
        if (xMSCParUsed) {
            print("\nError: Command 'Translate-MSC-Into-Test-Case' does not support\nthe MSC parallel operator.\n");
            xUnloadMsc();
            continue;
        }
        MSCVerifState *msc = xTreeRoot->state->msc;
        if (!msc->instances || !msc->instances[0]) {
            print(std::string("\nError: MSC '") + mscName() + "' does not have any instances.\n");
            xUnloadMsc();
            continue;
        }
        xTranslateLoadedMsc();
    }
    xSwitchMscSettings(1, 0);
    xEndTestGeneratorRun();
}

void xCmdTranslateMSCIntoTestCase()
{
    if (!xGenerationMayGoOn()) return;
    std::vector<std::string> paths;
    if (!xChooseMSCFiles(0, paths)) return;
    xTranslateMSCIntoTestCases(paths);
}
