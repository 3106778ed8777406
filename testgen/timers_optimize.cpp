// The timer optimization of test case trees: timer starts and cancels that
// stand next to a send or a receive on the same PCO become timer operations
// of that event.
#include <cstring>

#include "kernel/lists.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"

namespace {

TestEvent *at(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }

int equalOps(void *a, void *b) { return xEqualTimerOps(static_cast<TimerOp *>(a), static_cast<TimerOp *>(b)); }

// Moves E's first timer operation to target, unless an equal one is there.
void moveFirstOp(TestEvent *e, TestEvent *target)
{
    if (xListLength(e->timerOps) == 0) return;
    auto *op = static_cast<TimerOp *>(e->timerOps[0]);
    xListRemoveAt(&e->timerOps, 0);
    if (xListFindIf(target->timerOps, op, equalOps) >= 0)
        xFreeTimerOp(&op);
    else
        xListAppend(&target->timerOps, op);
}

// E leaves the list at i and its children take its place; E is freed alone.
void spliceOut(PtrList *list, int i, TestEvent *owner)
{
    TestEvent *e = at(*list, i);
    xListRemoveAt(list, i);
    for (int k = 0; k < xListLength(e->children); k++) {
        at(e->children, k)->parent = owner;
        xListInsertAt(list, e->children[k], i + k);
    }
    xListFree(&e->children);
    xFreeEvent(&e);
}

// One step at entry i of owner's list (side 1: children); 1 when E was replaced.
int step(TestEvent *owner, PtrList *list, int i, int side)
{
    TestEvent *e = at(*list, i);
    if (e->kind == xteTimerStart && e->text && side == 1 && xListLength(e->children) == 1 &&
        xListLength(e->alternatives) == 0) {
        TestEvent *f = at(e->children, 0);
        if (f->kind == xteSend && xStrEqual(f->text, e->text)) {
            moveFirstOp(e, f);
            // F is detached before E is freed, so that it survives.
            xListFree(&e->children);
            f->parent = owner;
            (*list)[i] = f;
            xFreeEvent(&e);
            return 1;
        }
    }
    if (e->kind == xteTimerStart && !e->text && e->verdict == 2 && xListLength(e->timerOps) > 0 &&
        std::strcmp(static_cast<TimerOp *>(e->timerOps[0])->name, "T_Global") == 0 &&
        xListLength(e->alternatives) == 0) {
        spliceOut(list, i, owner);
        return 1;
    }
    if (e->kind == xteTimerCancel && e->text && xListLength(e->alternatives) == 0 &&
        ((owner->kind == xteReceive && xStrEqual(owner->text, e->text)) || owner->verdict == 2 ||
         owner->verdict == 3)) {
        moveFirstOp(e, owner);
        spliceOut(list, i, owner);
        return 1;
    }
    return 0;
}

int optimizeList(TestEvent *owner, PtrList *list, int side)
{
    int changed = 0;
    for (int i = 0; *list && (*list)[i];) {
        if (step(owner, list, i, side)) {
            changed = 1;
            continue;
        }
        changed |= xOptimizeTimers(at(*list, i), side);
        i++;
    }
    return changed;
}

}  // namespace

int xOptimizeTimers(TestEvent *event, int)
{
    if (xGetCasewrightChoice(xcwTimerOptimization) != 0) return 0;
    int changed = optimizeList(event, &event->children, 1);
    changed |= optimizeList(event, &event->alternatives, 0);
    return changed;
}
