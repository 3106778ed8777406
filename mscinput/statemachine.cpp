// Every move records a choice in the shared path-state tree, so that all
// instances of one run follow the same alternative.
#include "mscinput/statemachine.h"

#include <cstdlib>
#include <string>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/successors.h"
#include "kernel/alloc.h"
#include "kernel/options.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"
#include "monitor/trace_events.h"
#include "mscinput/checks.h"
#include "mscinput/records.h"
#include "mscinput/verifstate.h"

int32_t xMSCNestingDepth = 0;
// Zero means not read yet; xMSCInstStateLimit fills it in on its first call.
int32_t xMSCInstStateLimitValue = 0;

namespace {

// The tree of the instance being moved, to find enclosing loops.
MSCInstState *currentRoot = nullptr;
int warned = 0;

int updateExpr(MSCOperatorNode *x, MSCInstState *p, int i);
int exprUp(MSCOperatorNode *x, MSCInstState *p, int i);
int updateAlt(HMSCNode *n, MSCInstState *p, int i);

void insertTrace(int kind, const char *name)
{
    xAddTraceEvent(kind, nullptr, name ? name : "", nullptr, 0, nullptr, xMscEventNumber);
    xMscEventNumber++;
}

int inVerification() { return xMscSearchMode == 1; }

void becomeComposite(MSCInstState *p, int32_t kind)
{
    p->kind = kind;
    p->event = nullptr;
    p->instance = nullptr;
}

// Makes an undecided path a choice of `count` new alternatives; a decided
// one must already be that.
int decide(MSCPathState *path, int32_t kind, int count, const char *error)
{
    int32_t *n = kind == xMscPathAlt ? &path->altCount : &path->parCount;
    MSCPathState ***items = kind == xMscPathAlt ? &path->alts : &path->parts;
    // The first instance to reach this path fixes the choice, and later ones reuse it. With three
    // successors it stores count 3 and three new paths; the next instance must also arrive with 3,
    // or the mismatch is reported as an internal error.
    if (path->kind == xMscPathUndecided) {
        path->kind = kind;
        *n = count;
        *items = static_cast<MSCPathState **>(xAllocBlock(sizeof(MSCPathState *) * count));
        for (int j = 0; j < count; j++)
            (*items)[j] = xMSCNewPathState();
        return 1;
    }
    if (path->kind == kind && *n == count)
        return 1;
    xInternalError(error);
    return 0;
}

MSCInstState *branch(MSCInstState *p, MSCPathState *path)
{
    MSCInstState *b = xMSCNewInstState(xMscBasic, path);
    xListAppend(xAsList(&p->branches), b);
    return b;
}

int leaveDiagram(MSCDiagram *d, MSCInstState *p, int i)
{
    if (d && (d->refNode || d->refOperator || d->refEvent)) {
        if (i == xMSCEnvInstanceIndex) {
            if (inVerification() && xTraceFlags[41])
                insertTrace(41, d->name);
            if (!xMSCSynchOnRef)
                xListAppend(xAsList(&p->path->mscList), d);
        }
        if (d->refNode)
            return updateAlt(d->refNode, p, i);
        if (d->refEvent) {
            xMSCRefEventStep(d->refEvent, p, i);
            return 1;
        }
        return exprUp(d->refOperator, p, i);
    }
    // The outermost diagram has no referrer, so the path is over. The ended flag tells this from a
    // fresh state, which also has neither event nor instance and would be sent into xLoadedMsc by
    // the next update.
    p->event = nullptr;
    p->instance = nullptr;
    p->ended = 1;
    return 0;
}

int enterHmscNode(HMSCNode *n, MSCInstState *p, int i)
{
    if (!n)
        return 0;
    // Kind 1 leaves the diagram, 4 enters a referenced diagram and 5 an expression tree; the other
    // kinds lead straight on to their successors.
    switch (n->kind) {
    case 1: return leaveDiagram(n->diagram, p, i);
    case 4: xMSCEnterDiagram(n->referenced, p, i); return 1;
    case 5: return updateExpr(n->tree, p, i);
    default: return updateAlt(n, p, i);
    }
}

int updateAlt(HMSCNode *n, MSCInstState *p, int i)
{
    int k = xListLength(reinterpret_cast<PtrList>(n->successors));
    if (k == 1)
        return enterHmscNode(n->successors[0], p, i);
    if (k == 0) {
        xInternalError("xMSCUpdateState_Alt: Incorrect length of Next");
        return 0;
    }
    if (!decide(p->path, xMscPathAlt, k, "xMSCUpdateState_Alt: Incorrect path state"))
        return 0;
    becomeComposite(p, xMscAlt);
    // Alternative j stands for successor j for all instances, so the order of the successors must
    // stay fixed during a run.
    for (int j = 0; j < k; j++)
        enterHmscNode(n->successors[j], branch(p, p->path->alts[j]), i);
    return 1;
}

// Two operands as two parts of a par, or two alternatives (the second, for
// exc and opt, leaving the operator at once).
int twoWays(MSCOperatorNode *x, MSCInstState *p, int i, int32_t pathKind, const char *error)
{
    if (!decide(p->path, pathKind, 2, error))
        return 0;
    MSCPathState **ways = pathKind == xMscPathPar ? p->path->parts : p->path->alts;
    // Kept for the moment when the last part finishes: xMSCUpdateState_InstState then continues
    // above this operator.
    if (pathKind == xMscPathPar)
        p->path->parOperator = x;
    becomeComposite(p, pathKind == xMscPathPar ? xMscPar : xMscAlt);
    MSCInstState *first = branch(p, ways[0]);
    MSCInstState *second = branch(p, ways[1]);
    updateExpr(x->left, first, i);
    if (x->kind == xMscOpExc || x->kind == xMscOpOpt)
        exprUp(x, second, i);
    else
        updateExpr(x->right, second, i);
    return 1;
}

// The test generators unroll a loop with no lower bound three times
// before it may end: a search of the MSC alone would never leave it.
int32_t lowerBound(const MSCOperatorNode *x)
{
    return xMSCTestGenerationMode && x->lower == xMscInfinity ? 3 : x->lower;
}

// A loop state with count n: the body enters the operand on p's own path,
// or, when the loop may end here, body and continuation are two
// alternatives.
int loopStep(MSCOperatorNode *x, MSCInstState *p, int i, int32_t n, int mayEnd, const char *error)
{
    // Alternative 0 is another round of the body, alternative 1 the way out. While the lower bound
    // is unmet there is no choice, and none is recorded in the path.
    if (mayEnd && !decide(p->path, xMscPathAlt, 2, error))
        return 0;
    MSCPathState *path = p->path;
    becomeComposite(p, xMscLoop);
    // Count, operator and body must be in place before the body is entered: an empty operand
    // finishes at once, and exprCont then looks for this very state through enclosingCount.
    p->loopCount = n;
    p->loopOperator = x;
    p->body = xMSCNewInstState(xMscBasic, mayEnd ? path->alts[0] : path);
    updateExpr(x->left, p->body, i);
    if (mayEnd) {
        p->continuation = xMSCNewInstState(xMscBasic, path->alts[1]);
        exprUp(x, p->continuation, i);
    }
    return 1;
}

// Downward half of the walk: places p at the start of operator x. The upward half is exprUp with
// exprCont, and an operand that finishes at once switches between them within the same call.
int updateExpr(MSCOperatorNode *x, MSCInstState *p, int i)
{
    if (!x)
        return 0;
    switch (x->kind) {
    // The right operand is entered by exprCont once the left one is done.
    case xMscOpSeq: return updateExpr(x->left, p, i);
    case xMscOpPar:
        if (xMSCSynchOnRef && inVerification()) {
            xInternalError("Par operator is not supported if verification mode");
            return 0;
        }
        return twoWays(x, p, i, xMscPathPar, "xMSCUpdateState_Expr: Incorrect path state in par expr");
    case xMscOpAlt: return twoWays(x, p, i, xMscPathAlt, "xMSCUpdateState_Expr: Incorrect path state in alt expr");
    case xMscOpExc: return twoWays(x, p, i, xMscPathAlt, "xMSCUpdateState_Expr: Incorrect path state in exc expr");
    case xMscOpOpt: return twoWays(x, p, i, xMscPathAlt, "xMSCUpdateState_Expr: Incorrect path state in opt expr");
    case xMscOpReference: xMSCEnterDiagram(x->referenced, p, i); return 1;
    case xMscOpEmpty: return exprUp(x, p, i);
    case xMscOpLoop:
        if (x->upper < x->lower)
            return exprUp(x, p, i);
        // With lower bound 0 the first round is already optional, so loop <0,2> starts as a choice
        // between the body and leaving.
        return loopStep(x, p, i, 1, lowerBound(x) <= 0, "xMSCUpdateState_Expr: Incorrect path state in loop expr");
    default: return 0;
    }
}

int contains(MSCInstState *tree, MSCInstState *p)
{
    if (!tree)
        return 0;
    if (tree == p)
        return 1;
    for (int j = 0; tree->branches && tree->branches[j]; j++)
        if (contains(tree->branches[j], p))
            return 1;
    return contains(tree->body, p) || contains(tree->continuation, p);
}

// The count of the nearest loop state of operator y that holds p.
int32_t enclosingCount(MSCInstState *tree, MSCOperatorNode *y, MSCInstState *p)
{
    if (!tree || tree == p)
        return 0;
    // Deeper states are searched first because the rounds of a loop nest: round 2 sits inside the
    // body of round 1, and the innermost count is the current one.
    int32_t found = 0;
    for (int j = 0; tree->branches && tree->branches[j] && !found; j++)
        found = enclosingCount(tree->branches[j], y, p);
    if (!found && tree->body)
        found = enclosingCount(tree->body, y, p);
    if (!found && tree->continuation)
        found = enclosingCount(tree->continuation, y, p);
    if (!found && tree->kind == xMscLoop && tree->loopOperator == y && contains(tree->body, p))
        found = tree->loopCount;
    return found;
}

int exprCont(MSCOperatorNode *x, MSCInstState *p, int i)
{
    MSCOperatorNode *y = x->parent;
    switch (y->kind) {
    case xMscOpSeq:
        return x == y->left ? updateExpr(y->right, p, i) : exprUp(y, p, i);
    case xMscOpLoop: {
        // In loop <1,3>, updateExpr starts round 1 with no exit. When it ends, the count found is
        // 1, n becomes 2, and 2 > 1 offers either round 2 or leaving. Round 3 is offered the same
        // way. After it n is 4, above 3, and the walk climbs out.
        int32_t n = enclosingCount(currentRoot, y, p) + 1;
        if (n > y->upper || n <= 0)
            return exprUp(y, p, i);
        return loopStep(y, p, i, n, n > lowerBound(y), "xMSCUpdateState_ExprCont: Incorrect path state in loop expr");
    }
    case xMscOpAlt:
    case xMscOpOpt:
    case xMscOpReference: return exprUp(y, p, i);
    // A finished exc operand does not go on to what follows the operator: the path ends here,
    // while the second alternative made by twoWays carries on.
    case xMscOpExc:
        p->event = nullptr;
        p->instance = nullptr;
        p->ended = 1;
        return 0;
    case xMscOpEmpty: xInternalError("xMSCUpdateState_ExprCont: empty "); return 0;
    // A finished part of a par lands here and stays put; the par case of xMSCUpdateState_InstState
    // waits for the other parts and climbs once for them together.
    default: return 0;
    }
}

int exprUp(MSCOperatorNode *x, MSCInstState *p, int i)
{
    // A root operator hangs on an HMSC node, whose successors come next, or on an event, whose
    // axis continues.
    if (x->parent)
        return exprCont(x, p, i);
    if (x->hmscNode)
        return updateAlt(x->hmscNode, p, i);
    if (x->event) {
        xMSCRefEventStep(x->event, p, i);
        return 1;
    }
    xInternalError("xMSCUpdateState_ExprUp: Incorrect 'UpXX'");
    return 0;
}

}  // namespace

// After a reference event: the event after it on instance i's axis.
int xMSCRefEventStep(MSCEvent *e, MSCInstState *p, int i)
{
    MSCInstance *instance = xMSCInstanceOfDiagram(e->instance ? e->instance->diagram : nullptr, i);
    MSCEvent *at = nullptr;
    // On its own axis the event is found directly; on another axis its counterpart is the
    // reference or expression event whose master is e.
    if (instance == e->instance) {
        at = e;
    } else if (instance) {
        for (MSCEvent *c = instance->firstEvent; c && !at; c = c->next)
            if ((c->kind == xMscEvReference || c->kind == xMscEvExpression) && c->master == e)
                at = c;
    }
    if (!at) {
        xInternalError("xMSCUpdateState_RefEvent: No ref event found");
        return 0;
    }
    p->kind = xMscBasic;
    // The next event is null at the end of the axis. The instance is set all the same, because the
    // next update leaves the diagram through it.
    p->event = at->next;
    p->instance = instance;
    xMSCSkipIgnoredEvents(p);
    return 1;
}

MSCInstance *xMSCInstanceOfDiagram(MSCDiagram *diagram, int index)
{
    if (!diagram)
        return nullptr;
    if (diagram->instanceTable)
        return index < xListLength(reinterpret_cast<PtrList>(diagram->instanceTable)) ? diagram->instanceTable[index]
                                                                                       : nullptr;
    for (MSCInstance *instance = diagram->instances; instance; instance = instance->next)
        if (instance->globalIndex == index)
            return instance;
    return nullptr;
}

int32_t xMSCParseInstStateLimit(const char *text)
{
    // Anything but a positive decimal keeps the default: 0 would stop every
    // update and fail every MSC.
    if (!text)
        return 2000;
    char *end = nullptr;
    long value = std::strtol(text, &end, 10);
    // "500" gives 500, while "500x", "-3" and a text without digits give 2000. The range test
    // comes before the cast, so the value fits.
    if (end == text || *end != '\0' || value <= 0 || value > 2147483647L)
        return 2000;
    return static_cast<int32_t>(value);
}

int32_t xMSCInstStateLimit()
{
    if (xMSCInstStateLimitValue == 0)
        xMSCInstStateLimitValue = xMSCParseInstStateLimit(std::getenv("KRVVALInstStateCount"));
    return xMSCInstStateLimitValue;
}

void xMSCSkipIgnoredEvents(MSCInstState *node)
{
    // Afterwards the node stands at an event that is checked, or at null. The timer test is a
    // range, so it depends on the order of the kinds from xMscEvPairedSet to xMscEvTimeout.
    while (MSCEvent *e = node->event) {
        if (e->kind >= xMscEvPairedSet && e->kind <= xMscEvTimeout && xTimerCheckLevel == 0)
            node->event = e->next;
        else if (e->kind == xMscEvCondition && !xMscConditionCheck)
            node->event = e->next;
        else
            break;
    }
}

int xMSCEnterDiagram(MSCDiagram *d, MSCInstState *p, int i)
{
    if (!d)
        return 0;
    // Depth counts entries nested in one call chain. An HMSC can lead straight into further
    // diagrams and add to it; a basic MSC just places p at its first event and returns.
    xMSCNestingDepth++;
    int moved = 0;
    if (xMSCNestingDepth > xMSCMaxNesting) {
        // A diagram that references itself: cut here, enter nothing.
        p->path->deselected = 1;
    } else {
        if (inVerification() && i == xMSCEnvInstanceIndex && d != xLoadedMsc && xTraceFlags[40])
            insertTrace(40, d->name);
        if (d->kind == 1) {
            moved = enterHmscNode(d->startNode, p, i);
        } else {
            p->kind = xMscBasic;
            // The diagram needs an instance for index i: with null here, p would look like a state
            // that has not started.
            p->instance = xMSCInstanceOfDiagram(d, i);
            p->event = p->instance ? p->instance->firstEvent : nullptr;
            xMSCSkipIgnoredEvents(p);
            moved = 1;
        }
    }
    xMSCNestingDepth--;
    return moved;
}

int xMSCUpdateState_InstState(MSCVerifState *state, MSCInstState *p, int i)
{
    if (!p)
        return 0;
    // The count includes the recursive calls for branches, bodies and continuations. With a limit
    // of 2000, call 2001 is the first to be refused, and it reports no move.
    if (++xMSCInstStateUpdateCount > xMSCInstStateLimit()) {
        if (!warned) {
            warned = 1;
            xPrintString(("\nDEBUG: Break because " + std::to_string(xMSCInstStateUpdateCount) +
                          " calls of xMSCUpdateState_InstState\n")
                             .c_str());
            xPrintString("DEBUG: to avoid infinite loop\n\n");
            xPrintString("DEBUG: Limit can be increased by setting environment variable ");
            xPrintString("KRVVALInstStateCount\n\n");
        }
        return 0;
    }
    // enclosingCount has to search from the top of the instance's tree, so the outermost call sets
    // the root and the recursive ones keep it.
    MSCInstState *savedRoot = currentRoot;
    if (!currentRoot && state && state->instances && i < xListLength(reinterpret_cast<PtrList>(state->instances)))
        currentRoot = state->instances[i]->tree;
    int moved = 0;
    switch (p->kind) {
    case xMscBasic:
        if (MSCEvent *e = p->event) {
            // The diagram and the tree are taken from the master, so the axes that share a
            // reference enter the same one.
            MSCEvent *owner = e->master ? e->master : e;
            if (e->kind == xMscEvReference) {
                xMSCEnterDiagram(owner->referenced, p, i);
                moved = 1;
            } else if (e->kind == xMscEvExpression) {
                moved = updateExpr(owner->tree, p, i);
            }
        } else if (!p->ended) {
            // An axis with no event left means that its diagram is done. With no instance either,
            // p has not started and enters the loaded MSC.
            if (p->instance) {
                moved = leaveDiagram(p->instance->diagram, p, i);
            } else {
                xMSCEnterDiagram(xLoadedMsc, p, i);
                moved = 1;
            }
        }
        break;
    case xMscAlt:
        // The |= form makes the call regardless of earlier results, so a move in one branch does
        // not keep the others from being updated.
        for (int j = 0; p->branches && p->branches[j]; j++)
            moved |= xMSCUpdateState_InstState(state, p->branches[j], i);
        break;
    case xMscPar:
        for (int j = 0; p->branches && p->branches[j]; j++)
            moved |= xMSCUpdateState_InstState(state, p->branches[j], i);
        if (moved)
            break;
        if (p->branches) {
            // Pruning in place: p itself stays a par node here.
            for (int j = 0; p->branches && p->branches[j];) {
                xMSCPruneInstState(&p->branches[j], state, i);
                if (xMSCInstStateFinished(p->branches[j])) {
                    MSCInstState *done = p->branches[j];
                    // The following part slides into slot j, so j is not advanced.
                    xListRemoveAt(xAsList(&p->branches), j);
                    xMSCFreeInstState(&done);
                } else {
                    j++;
                }
            }
        }
        if (!p->branches || !p->branches[0]) {
            xListFree(xAsList(&p->branches));
            MSCPathState *path = p->path;
            // The way on after the par is stored as alts[0] of the par's own path. The first
            // instance to finish creates it; later ones find altCount 1 and share it, so they go
            // on along the same path.
            if (path->altCount == 0) {
                path->altCount = 1;
                path->alts = static_cast<MSCPathState **>(xAllocBlock(sizeof(MSCPathState *)));
                path->alts[0] = xMSCNewPathState();
            }
            MSCOperatorNode *op = path->parOperator;
            p->kind = xMscBasic;
            p->path = path->alts[0];
            p->event = nullptr;
            p->instance = nullptr;
            moved = op ? exprUp(op, p, i) : 0;
        }
        break;
    case xMscLoop:
        moved = xMSCUpdateState_InstState(state, p->body, i);
        // While the loop may not end yet the continuation is null, which the test at the top turns
        // into no move.
        moved |= xMSCUpdateState_InstState(state, p->continuation, i);
        break;
    default:
        break;
    }
    currentRoot = savedRoot;
    return moved;
}
