// Test event nodes: constructors, equality, the two tree walks, copying,
// freeing, empty step references and the test case list.
#include "testgen/tetree.h"

#include <cstring>
#include <string>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "testgen/constraints.h"

// Builds, compares, copies and frees the trees of test events and keeps the finished roots in a
// list sorted by name. A node owns its strings, timer operations, children and alternatives, and
// shares its constraint by reference. The functions that add a node may find an equal one already
// in place, free the new node and return the old one, so callers must go on with the returned
// pointer. Generation can thus follow several runs into one tree, merging their common beginnings.
const char *const xVerdictText[xVerdictCount] = {"", "(PASS)", "PASS", "INCONC", "R"};

// The list owns its roots. xInsertTestCase keeps it in ascending strcmp order with no name twice.
PtrList xTestCaseList;
// Every new or copied node takes the next value, so a copy never shares the serial of its source.
uint32_t xTestEventSerial = 1;

namespace {

// Side 1 selects the children, any other value the alternatives.
PtrList *sideList(TestEvent *parent, int side) { return side == 1 ? &parent->children : &parent->alternatives; }

TestEvent *child(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }

// The entry equal to event in the list, or null.
TestEvent *findEqual(PtrList list, const TestEvent *event)
{
    for (int i = 0; list && list[i]; i++)
        if (xEqualEvents(child(list, i), event)) return child(list, i);
    return nullptr;
}

// Takes over node: it is either linked under parent or freed in favour of the equal entry already
// there.
TestEvent *appendOrReuse(TestEvent *parent, PtrList *list, TestEvent *node)
{
    if (TestEvent *present = findEqual(*list, node)) {
        xFreeEvent(&node);
        return present;
    }
    node->parent = parent;
    xListAppend(list, node);
    return node;
}

int equalActuals(void *a, void *b)
{
    return xEqualConstraintParams(static_cast<ConstraintParam *>(a), static_cast<ConstraintParam *>(b));
}

int equalOps(void *a, void *b) { return xEqualTimerOps(static_cast<TimerOp *>(a), static_cast<TimerOp *>(b)); }

void freeOpSlot(void **slot) { xFreeTimerOp(reinterpret_cast<TimerOp **>(slot)); }

}  // namespace

TimerOp *xNewTimerOp(int32_t kind, const char *name, const char *duration)
{
    auto *op = static_cast<TimerOp *>(xAllocBlock(sizeof(TimerOp)));
    op->kind = kind;
    // The name is stored as "" when missing, whereas a missing duration is passed on as it is;
    // xEqualTimerOps and the listing count on this difference.
    op->name = xDupString(name ? name : "");
    op->duration = xDupString(duration);
    return op;
}

TimerOp *xCopyTimerOp(const TimerOp *op) { return xNewTimerOp(op->kind, op->name, op->duration); }

void xFreeTimerOp(TimerOp **op)
{
    if (!*op) return;
    xFreeString(&(*op)->name);
    xFreeString(&(*op)->duration);
    xFreeBlockOf(op, sizeof(TimerOp));
}

int xEqualTimerOps(const TimerOp *a, const TimerOp *b)
{
    if (!xStrEqual(a->name, b->name)) return 0;
    // Two missing durations are equal; a missing one never equals a given one.
    if (!a->duration || !b->duration) return !a->duration && !b->duration;
    return xStrEqual(a->duration, b->duration);
}

// Sets the parent pointer but does not enter the node in the parent's lists, which is left to the
// add functions. Component and mode are inherited, so what is set on the root reaches nodes
// created below it.
TestEvent *xNewTestEvent(TestEvent *parent, int32_t kind, const char *name, const char *text)
{
    auto *e = static_cast<TestEvent *>(xAllocBlock(sizeof(TestEvent)));
    e->serial = xTestEventSerial++;
    e->parent = parent;
    e->kind = kind;
    e->name = xDupString(name);
    e->text = xDupString(text);
    if (parent) {
        e->component = parent->component;
        e->mode = parent->mode;
    }
    return e;
}

TestEvent *xNewRootEvent(const char *name, int32_t mode, int32_t kind)
{
    xSetConstraintTestCaseName(name);
    TestEvent *root = xNewTestEvent(nullptr, kind, name, nullptr);
    // A root has no parent to inherit from, so its mode is set here, before any child is created.
    root->mode = mode;
    return root;
}

TestEvent *xNewMarker(TestEvent *parent, int32_t kind, const char *name)
{
    return xNewTestEvent(parent, kind, name, nullptr);
}

TestEvent *xAddMarker(TestEvent *parent, int side, int32_t kind, const char *name)
{
    TestEvent *node = xNewMarker(parent, kind, name);
    PtrList *list = sideList(parent, side);
    // Equal markers are merged only where the innermost open step is a plain one. Inside an HMSC
    // step, or when that cannot be determined, the marker is appended even if an equal one exists.
    // The test starts from node->parent, which xNewMarker has already set.
    if (EventInHMSC(node, 0) == 0) {
        if (TestEvent *present = findEqual(*list, node)) {
            xFreeEvent(&node);
            return present;
        }
    }
    xListAppend(list, node);
    return node;
}

TestEvent *xNewMessageEvent(TestEvent *parent, int32_t kind, const char *text, const char *second,
                            SignalRecord *signal, int32_t verdict)
{
    TestEvent *e = xNewTestEvent(parent, kind, nullptr, text);
    e->secondText = xDupString(second);
    e->verdict = verdict;
    // Comes last, when the event handed over already has its kind, texts and verdict.
    xNewEventConstraint(signal, e);
    return e;
}

TestEvent *xAddMessageEvent(TestEvent *parent, int side, int32_t kind, const char *text, const char *second,
                            SignalRecord *signal, int32_t verdict)
{
    return xInsertMessageEvent(parent, side, xNewMessageEvent(parent, kind, text, second, signal, verdict));
}

TestEvent *xAddCondition(TestEvent *parent, int side, const char *name, const char *text)
{
    TestEvent *node = xNewTestEvent(parent, xteCondition, name, text);
    // Any nonzero side means the children here, while sideList accepts just 1.
    return appendOrReuse(parent, side ? &parent->children : &parent->alternatives, node);
}

TestEvent *xAddEventNode(TestEvent *parent, int side, TestEvent *node)
{
    return appendOrReuse(parent, sideList(parent, side), node);
}

TestEvent *xAddTimer(TestEvent *parent, int side, int32_t kind, const char *text, const char *timer,
                     const char *duration, int32_t verdict, int asOperation)
{
    TimerOp *op = xNewTimerOp(kind, timer, duration);
    // As an operation the timer is attached to parent itself, unless an equal one is there, and
    // parent is returned; side, text and verdict then play no part.
    if (asOperation) {
        if (xListFindIf(parent->timerOps, op, equalOps) >= 0)
            xFreeTimerOp(&op);
        else
            xListAppend(&parent->timerOps, op);
        return parent;
    }
    TestEvent *node = xNewTestEvent(parent, kind, nullptr, text);
    node->verdict = verdict;
    // The operation has to be attached before the node is added, because equality of timer events
    // compares these lists.
    xListAppend(&node->timerOps, op);
    return xAddEventNode(parent, side, node);
}

// Decides whether two events may share one node. Which fields count depends on the kind; verdict,
// serial, children and alternatives are not compared, so a reused node keeps its own verdict. Two
// null events are equal, a null and a real one are not.
int xEqualEvents(const TestEvent *a, const TestEvent *b)
{
    if (!a || !b) return a == b;
    if (a->kind != b->kind) return 0;
    switch (a->kind) {
    case xteEnter:
    case xteLeave:
    case xteHMSCEnter:
    case xteHMSCLeave:
        return xStrEqual(a->name, b->name) && a->mode == b->mode;
    case xteReceive:
    case xteSend:
        return xStrEqual(a->text, b->text) && xEqualConstraints(a->constraint, b->constraint) &&
               xListEqual(a->actuals, b->actuals, equalActuals);
    case xteCondition:
    case xteCreate:
    case xteCoordReceive:
    case xteCoordSend:
        return xStrEqual(a->name, b->name) && xStrEqual(a->text, b->text);
    case xteDone:
        return xStrEqual(a->text, b->text);
    case xteTimerStart:
    case xteTimerCancel:
    case xteTimeout:
        // Timer events may lack a text: both missing counts as equal, one missing does not.
        if (!a->text || !b->text) {
            if (a->text || b->text) return 0;
        } else if (!xStrEqual(a->text, b->text)) {
            return 0;
        }
        return xListEqual(a->timerOps, b->timerOps, equalOps);
    default:
        return 1;
    }
}

// Climbs from the parent of node to the innermost step still open: 1 for an HMSC step, 0 for a
// plain one, -1 after an error. Each leave marker on the way raises count and the enter marker of
// that closed step lowers it again. Climbing past Leave, Enter and HMSCEnter, count goes 0, 1, 0
// and the result is 1.
int EventInHMSC(TestEvent *node, int count)
{
    for (TestEvent *q = node->parent;; q = q->parent) {
        if (!q) {
            xInternalError("Error in function 'EventInHMSC'.\n");
            return -1;
        }
        // Events of every kind but the markers have a text.
        if (q->kind & xteHasText) continue;
        switch (q->kind) {
        case xteLeave:
        case xteHMSCLeave:
            count++;
            break;
        case xteEnter:
            if (count == 0) return 0;
            count--;
            break;
        case xteHMSCEnter:
            if (count == 0) return 1;
            count--;
            break;
        default:
            return -1;
        }
    }
}

// The kind of the first message or timer event below node, looking through step markers at any
// depth; 0 when there is none. Only children are searched, not alternatives.
int NextMessageEvent(TestEvent *node)
{
    for (int i = 0; node->children && node->children[i]; i++) {
        TestEvent *c = child(node->children, i);
        if (c->kind & (xteReceive | xteSend | xteTimers)) return c->kind;
        // A condition ends the search, even if a message follows it.
        if (c->kind == xteCondition) return 0;
        if (c->kind & xteMarkers) {
            // A marker with nothing below it does not end the search; the next sibling is tried.
            if (int kind = NextMessageEvent(c)) return kind;
            continue;
        }
        xPrintString("Error: Unknown event in function 'valobs::NextMessageEvent'.\n");
    }
    return 0;
}

// Copies one node without its surroundings: parent, children and alternatives are not taken over,
// so the caller links the copy.
TestEvent *xCopyEventNode(const TestEvent *node)
{
    auto *e = static_cast<TestEvent *>(xAllocBlock(sizeof(TestEvent)));
    e->serial = xTestEventSerial++;
    e->kind = node->kind;
    e->component = node->component;
    e->number = node->number;
    e->mode = node->mode;
    e->verdict = node->verdict;
    e->passPath = node->passPath;
    e->timerOps = xListMap(node->timerOps, [](void *op) -> void * { return xCopyTimerOp(static_cast<TimerOp *>(op)); });
    if (node->kind & (xteReceive | xteSend)) {
        e->text = xDupString(node->text);
        e->secondText = xDupString(node->secondText);
        // The constraint is shared, not duplicated. The copy is registered with it because
        // xFreeEvent later gives up one reference per event.
        if (node->constraint) xAddConstraintReference(node->constraint, e);
        e->actuals = xListMap(node->actuals, [](void *p) -> void * {
            return xCopyConstraintParam(static_cast<ConstraintParam *>(p));
        });
    } else {
        e->name = xDupString(node->name);
        if (node->kind & (xteCondition | xteTimers | xteCreate | xteDone | xteCoordReceive | xteCoordSend))
            e->text = xDupString(node->text);
    }
    return e;
}

// Frees the whole subtree but does not touch the list the node stands in. The caller must take it
// out of there, as xRemoveEmptyStepReferences does.
void xFreeEvent(TestEvent **node)
{
    TestEvent *e = *node;
    if (!e) return;
    xFreeString(&e->secondText);
    if (e->constraint) xRemoveConstraintReference(e);
    xListFreeAll(&e->actuals, xFreeConstraintParamSlot);
    xFreeString(&e->name);
    xFreeString(&e->text);
    xListFreeAll(&e->timerOps, freeOpSlot);
    xListFreeAll(&e->children, xFreeEventSlot);
    xListFreeAll(&e->alternatives, xFreeEventSlot);
    xFreeBlockOf(node, sizeof(TestEvent));
}

void xFreeEventSlot(void **slot) { xFreeEvent(reinterpret_cast<TestEvent **>(slot)); }

namespace {

// Moves every entry of from to the end of to, with the new parent.
void moveAll(PtrList *from, PtrList *to, TestEvent *parent)
{
    for (int i = 0; *from && (*from)[i]; i++) {
        child(*from, i)->parent = parent;
        xListAppend(to, (*from)[i]);
    }
    // Only the list goes; its entries now belong to the other one.
    xListFree(from);
}

// The leave marker that makes s an empty step reference, or null.
TestEvent *emptyLeave(TestEvent *s, bool childrenToo)
{
    // Steps of the HMSC kind are never treated as empty.
    if (s->kind != xteEnter) return nullptr;
    // When there are children the first one alone decides, and the alternatives are not looked at.
    if (childrenToo && xListLength(s->children) > 0)
        return child(s->children, 0)->kind == xteLeave ? child(s->children, 0) : nullptr;
    if (xListLength(s->alternatives) > 0 && child(s->alternatives, 0)->kind == xteLeave)
        return child(s->alternatives, 0);
    return nullptr;
}

}  // namespace

// Replaces each empty step by what follows its leave marker. The subtree is handled first, so
// nesting dissolves from the inside: in IN A, IN B, OUT B, OUT A the inner pair goes, OUT A moves
// up under IN A, and A is then empty too.
void xRemoveEmptyStepReferences(TestEvent *node)
{
    for (int side = 1; side >= 0; side--) {
        // The address of the list is kept, not the list, because moveAll may append to this same
        // list and relocate it.
        PtrList *list = sideList(node, side);
        for (int i = 0; *list && (*list)[i];) {
            TestEvent *s = child(*list, i);
            xRemoveEmptyStepReferences(s);
            TestEvent *m = emptyLeave(s, side == 1);
            if (!m) {
                i++;
                continue;
            }
            // The followers must be moved out first, since freeing s also frees the leave marker
            // and everything still below it. They are appended at the end of the node's lists,
            // behind the existing entries.
            moveAll(&m->children, &node->children, node);
            moveAll(&m->alternatives, &node->alternatives, node);
            // Has to run while s still exists, as it reads the step name. It drops the creation of
            // a component whose step has vanished.
            if (side == 1) xStepReferenceRemoved(s->name);
            // The next entry slides into position i, so i is not advanced.
            xListRemoveAt(list, i);
            xFreeEvent(&s);
        }
    }
}

void xRemoveAllEmptyStepReferences()
{
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++) xRemoveEmptyStepReferences(child(xTestCaseList, i));
}

// Takes ownership of root, whose name must not be null. The scan stops at the first name not
// smaller: with A and C in the list, B goes to position 1.
void xInsertTestCase(TestEvent *root)
{
    int at = 0;
    while (xTestCaseList && xTestCaseList[at] && std::strcmp(child(xTestCaseList, at)->name, root->name) < 0) at++;
    if (xTestCaseList && xTestCaseList[at] && std::strcmp(child(xTestCaseList, at)->name, root->name) == 0) {
        xPrintString((std::string("\nWarning: A test case named '") + root->name +
                      "' already exists in the test suite.\nIt is replaced!\n")
                         .c_str());
        // Frees the replaced tree entirely, so pointers to it must not be kept. The new root then
        // takes the same position.
        xListDeleteAt(&xTestCaseList, at, xFreeEventSlot);
    }
    xListInsertAt(&xTestCaseList, root, at);
}

PtrList xTestCaseNames()
{
    PtrList names = nullptr;
    // The names are duplicates, so the caller frees them along with the list. They keep the list
    // order: entry 0 is test case position 1.
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++) xListAppend(&names, xDupString(child(xTestCaseList, i)->name));
    return names;
}

void xClearTestCaseList() { xListFreeAll(&xTestCaseList, xFreeEventSlot); }
