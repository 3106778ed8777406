// The split of a test case into component trees for concurrent TTCN, the
// coordination at MSC conditions, and the repairs of CREATE events.
#include "testgen/concurrent.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "testgen/expand.h"
#include "testgen/options.h"
#include "testgen/testconfig.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"

namespace {

// Splits a test case into one tree for the main test component (role 0) and one for each parallel
// component (role 1). For each case, initNewTests makes the roots and the CREATE events,
// copyEvents then walks the source once per component and keeps that component's events, and
// finishTrees closes the trees. The results go into a new xTestCaseList while the former list
// waits here until xRestoreTestCaseList. Conditions take two passes: the main tree first keeps
// them as placeholders, and replaceConditions later turns them into receptions. The source trees
// are only read.
PtrList savedList = nullptr;
// 1 from a split until the list is restored. It keeps a second split from overwriting savedList
// with a list that is already split.
int split = 0;
// Alive during the split of one test case: tree and current point by component.
std::map<std::string, TestEvent *> trees;
// The event below which copying starts: the start of T_Global or the Enter in a parallel tree, the
// last CREATE in the main tree.
std::map<std::string, TestEvent *> current;

TestEvent *at(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }
// Side 1 stands for the children and side 0 for the alternatives, here and wherever a side is
// passed on. The walks go from 1 down to 0, so children come first.
PtrList *sideList(TestEvent *e, int side) { return side ? &e->children : &e->alternatives; }

// The choice value 0 means on, for this option and the next.
bool concurrentOn() { return xGetCasewrightChoice(xcwConcurrentTTCN) == 0; }
bool globalTimerOn() { return xGetCasewrightChoice(xcwGlobalTimer) == 0; }

// The new text arrives as a string of its own, so freeing the cell first does no harm even if the
// text was built from it.
void setText(char **cell, const std::string &text)
{
    xFreeString(cell);
    *cell = xDupString(text.c_str());
}

// Empty when no configuration is selected.
std::vector<ComponentUse *> componentUses()
{
    std::vector<ComponentUse *> uses;
    if (!xSelectedTestComponentConfig) return uses;
    for (SortedListItem *i = xSortedListFirst(xSelectedTestComponentConfig->uses); i; i = i->next)
        uses.push_back(static_cast<ComponentUse *>(xSortedListData(i)));
    return uses;
}

// The instance names of a condition text, separated by ",".
std::vector<std::string> instancesOf(const char *text)
{
    std::vector<std::string> names;
    std::string item;
    // The loop has no end condition because the closing null must still pass through the body, to
    // store the last name. Blanks around names and empty items are dropped, so " A, ,B " gives A
    // and B.
    for (const char *p = text ? text : "";; p++) {
        if (*p == ',' || *p == '\0') {
            size_t b = item.find_first_not_of(" \t"), e = item.find_last_not_of(" \t");
            if (b != std::string::npos) names.push_back(item.substr(b, e - b + 1));
            item.clear();
            if (!*p) break;
        } else {
            item += *p;
        }
    }
    return names;
}

bool named(const std::vector<std::string> &names, const char *name)
{
    for (const std::string &n : names)
        if (name && n == name) return true;
    return false;
}

bool hasPco(ComponentUse *use, const char *pco) { return pco && xSortedListFind(use->pcoNames, pco); }

TestEvent *newEvent(TestEvent *parent, int32_t kind, const char *name, const char *text)
{
    return xNewTestEvent(parent, kind, name, text);
}

// A copy of a send, receive or timer event without operations on the global timer.
TestEvent *stripGlobal(const TestEvent *source, TestEvent *target)
{
    TestEvent *copy = xCopyEventNode(source);
    copy->component = target->component;
    // The source's verdict is not taken over; finishTrees assigns verdicts once the component
    // trees are complete.
    copy->verdict = 0;
    // i stays put after a removal, since the next operation moves into its place.
    for (int i = 0; copy->timerOps && copy->timerOps[i];) {
        auto *op = static_cast<TimerOp *>(copy->timerOps[i]);
        if (std::strcmp(op->name, "T_Global") == 0) {
            xListRemoveAt(&copy->timerOps, i);
            xFreeTimerOp(&op);
        } else {
            i++;
        }
    }
    return copy;
}

// Adds a child that sends or receives a coordination message; with the point CP1 the text is "CP1
// ! CM" or "CP1 ? CM".
TestEvent *coordination(TestEvent *parent, int32_t kind, const char *message, const char *cp)
{
    std::string text = std::string(cp) + (kind == xteCoordSend ? " ! " : " ? ") + "CM";
    return xAddEventNode(parent, 1, newEvent(parent, kind, message, text.c_str()));
}

// The first send below a condition (through conditions and steps) that
// passes the test; null when there is none.
template <class Test>
const TestEvent *firstSend(const TestEvent *k, Test test)
{
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? k->children : k->alternatives;
        for (int i = 0; list && list[i]; i++) {
            const TestEvent *e = at(list, i);
            // The search ends at sends that pass the test and goes on only through conditions and
            // markers, so a send behind a receive or timer event is not found.
            if (e->kind == xteSend && test(e)) return e;
            if (e->kind == xteCondition || (e->kind & xteMarkers))
                if (const TestEvent *found = firstSend(e, test)) return found;
        }
    }
    return nullptr;
}

// Every send below the condition as firstSend walks them.
void sendsBelow(const TestEvent *k, std::vector<const TestEvent *> &sends)
{
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? k->children : k->alternatives;
        for (int i = 0; list && list[i]; i++) {
            const TestEvent *e = at(list, i);
            if (e->kind == xteSend) sends.push_back(e);
            if (e->kind == xteCondition || (e->kind & xteMarkers)) sendsBelow(e, sends);
        }
    }
}

// Writes a condition into the main tree as Enter, the condition itself, one Proceed_Indication per
// parallel component that sends next, and Leave. Returns the Leave, so what follows the condition
// is copied after it.
TestEvent *syncMtc(const TestEvent *k, TestEvent *x, int side)
{
    if (xListLength(x->children) > 0 && at(x->children, 0)->kind == xteEnter && xStrEqual(at(x->children, 0)->name, k->name)) {
        // Handled on another path: go on after its end.
        for (TestEvent *e = at(x->children, 0); e; e = xListLength(e->children) ? at(e->children, 0) : nullptr)
            if (e->kind == xteLeave && xStrEqual(e->name, k->name)) return e;
        return x;
    }
    TestEvent *enter = xAddEventNode(x, side, newEvent(x, xteEnter, k->name, nullptr));
    // The condition stays here as a placeholder; replaceConditions later puts the Ready_Indication
    // receptions in its place, ahead of the Proceed_Indication sends.
    TestEvent *point = xAddEventNode(enter, 1, newEvent(enter, xteCondition, k->name, k->text));
    std::vector<std::string> instances = instancesOf(k->text);
    std::vector<const TestEvent *> sends;
    sendsBelow(k, sends);
    std::vector<std::string> notified;
    for (const TestEvent *s : sends) {
        // Sends at a PCO which the condition does not name need no go-ahead from it.
        if (!named(instances, s->text)) continue;
        TestComponent *ptc = xComponentOfPco(s->text);
        if (!ptc) {
            xPrintString((std::string("\nError: Test component for PCO ") + s->text + " not found.\n").c_str());
            break;
        }
        // A component is told once, however many of its PCOs send. Sends at A1 and A2 of one
        // component and at B of another give two messages, not three.
        if (named(notified, ptc->name)) continue;
        notified.push_back(ptc->name);
        CoordinationPoint *cp = xCpTowardsMtc(ptc->name);
        if (!cp) {
            xPrintString("\nError: No connection between PTC and MTC.\n");
            break;
        }
        point = coordination(point, xteCoordSend, "Proceed_Indication", cp->name);
    }
    return xAddEventNode(point, 1, newEvent(point, xteLeave, k->name, nullptr));
}

// The other half of the handshake, in a parallel tree. A component without a PCO in the condition
// takes no part, and its tree goes on at x.
TestEvent *syncPtc(ComponentUse *use, const TestEvent *k, TestEvent *x)
{
    std::vector<std::string> instances = instancesOf(k->text);
    bool involved = false;
    for (const std::string &name : instances) involved = involved || hasPco(use, name.c_str());
    if (!involved) return x;
    CoordinationPoint *cp = xCpTowardsMtc(use->component->name);
    if (!cp) {
        xPrintString("\nError: No connection between PTC and MTC.\n");
        return x;
    }
    TestEvent *y = coordination(x, xteCoordSend, "Ready_Indication", cp->name);
    // Proceed_Indication is awaited only if one of the component's own sends comes next; a
    // component that would receive goes on right after reporting that it is ready.
    if (firstSend(k, [use](const TestEvent *s) { return hasPco(use, s->text); }))
        y = coordination(y, xteCoordReceive, "Proceed_Indication", cp->name);
    return y;
}

void copyEvents(ComponentUse *use, const TestEvent *source, TestEvent *target);

// The copy of one source event below target; null when it was refused.
TestEvent *copyOne(ComponentUse *use, const TestEvent *e, TestEvent *x, int side)
{
    bool ptc = use->component->role == 1;
    switch (e->kind) {
    case xteSend:
    case xteReceive: {
        // Returning x for an event of another component leaves it out, while copyEvents goes on
        // with its children, which then attach to x.
        if (!hasPco(use, e->text)) return x;
        TestEvent *point = x;
        // An alternative to the first event of a step belongs inside that step, so the point moves
        // down past Enter markers that are the only child.
        if (!side)
            while (xListLength(point->children) == 1 && at(point->children, 0)->kind == xteEnter)
                point = at(point->children, 0);
        return xInsertMessageEvent(point, side, stripGlobal(e, point));
    }
    case xteTimerStart:
    case xteTimerCancel:
    case xteTimeout:
        if (!hasPco(use, e->text)) return x;
        return xAddEventNode(x, side, stripGlobal(e, x));
    case xteEnter:
    case xteLeave: {
        // Step markers are copied into the parallel trees only.
        if (!ptc) return x;
        // The component name keeps the steps of different trees apart: step S in component PTC1
        // becomes S_PTC1.
        std::string name = std::string(e->name ? e->name : "") + "_" + use->component->name;
        TestEvent *marker = newEvent(x, e->kind, name.c_str(), nullptr);
        marker->number = e->number;
        marker->secondText = xDupString(e->secondText ? e->secondText : (e->kind == xteEnter ? use->component->name : nullptr));
        return xAddEventNode(x, side, marker);
    }
    case xteCondition:
        return ptc ? syncPtc(use, e, x) : syncMtc(e, x, side);
    default:
        return x;
    }
}

// Walks the source tree and keeps the matching target point for each event. copyOne answers with
// that point, which is either the new copy or the old point if the event was left out; null drops
// the event with everything below it.
void copyEvents(ComponentUse *use, const TestEvent *source, TestEvent *target)
{
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? source->children : source->alternatives;
        for (int i = 0; list && list[i]; i++) {
            TestEvent *y = copyOne(use, at(list, i), target, side);
            if (y) copyEvents(use, at(list, i), y);
        }
    }
}

// Copies the event with both sides below it and links each copy to its new parent.
TestEvent *copyTree(const TestEvent *source, TestEvent *parent)
{
    TestEvent *copy = xCopyEventNode(source);
    copy->secondText = xDupString(source->secondText);
    copy->parent = parent;
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? source->children : source->alternatives;
        for (int i = 0; list && list[i]; i++) xListAppend(sideList(copy, side), copyTree(at(list, i), copy));
    }
    return copy;
}

// Copies what lies below the source but not the source itself, and adds it after what the target
// already has.
void copySubtreeBelow(const TestEvent *source, TestEvent *target)
{
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? source->children : source->alternatives;
        for (int i = 0; list && list[i]; i++) xListAppend(sideList(target, side), copyTree(at(list, i), target));
    }
}

// Applies f to every event without children below (not at) node.
template <class F>
void forLeaves(TestEvent *node, F f)
{
    for (int side = 1; side >= 0; side--) {
        PtrList list = *sideList(node, side);
        for (int i = 0; list && list[i]; i++) {
            TestEvent *e = at(list, i);
            if (xListLength(e->children) == 0)
                f(e);
            else
                forLeaves(e, f);
        }
    }
}

// Every MSC condition left in the main tree becomes the receptions of the
// components' readiness.
void replaceConditions(TestEvent *node)
{
    for (int side = 1; side >= 0; side--) {
        PtrList *list = sideList(node, side);
        // The list is read through its slot on each pass, because removing and appending may move
        // it.
        for (int i = 0; *list && (*list)[i];) {
            TestEvent *c = at(*list, i);
            if (c->kind != xteCondition) {
                replaceConditions(c);
                i++;
                continue;
            }
            // A temporary parent collects the receptions. It carries the mode and component of the
            // condition, so they are there for the events built below it.
            TestEvent *container = newEvent(nullptr, xteEnter, nullptr, nullptr);
            container->mode = c->mode;
            container->component = c->component;
            PtrList pcos = nullptr;
            // Only names known as PCOs count; other instances in the condition text have no
            // component that could report.
            for (const std::string &name : instancesOf(c->text))
                if (xSortedListFind(xPcos, name.c_str())) xListAppend(&pcos, xDupString(name.c_str()));
            receiveReadyCMs(c, container, pcos, xGetCasewrightChoice(xcwGenerationMode) == 1);
            xListFreeAll(&pcos, xFreeStringSlot);
            xListRemoveAt(list, i);
            // The receptions go into the same list, child or alternative, in which the condition
            // stood.
            for (int k = 0; container->children && container->children[k]; k++) {
                at(container->children, k)->parent = node;
                xListAppend(list, container->children[k]);
            }
            // The children now belong to node, so the list is emptied before the container is
            // freed.
            xListFree(&container->children);
            xFreeEvent(&container);
            xFreeEvent(&c);
            // Starts over because the receptions were appended and may carry further conditions
            // below them. Each pass removes one condition, and the search ends when none is left.
            i = 0;
        }
    }
}

void finishTrees(const std::string &mtcName)
{
    std::string done;
    // Joins the parallel components into the text of the DONE event, as in "PTC1,PTC2".
    for (ComponentUse *use : componentUses())
        if (use->component->role == 1) done += (done.empty() ? "" : ",") + std::string(use->component->name);
    for (auto &[name, root] : trees) {
        if (name == mtcName) continue;
        TestEvent *r = root;
        // Closes the Enter that initNewTests put at the top of each parallel tree, on each path
        // through it.
        forLeaves(r, [r](TestEvent *leaf) { xAddEventNode(leaf, 1, newEvent(leaf, xteLeave, r->name, nullptr)); });
        xAssignLeafVerdicts(r, 1);
    }
    if (TestEvent *mtc = trees.count(mtcName) ? trees[mtcName] : nullptr) {
        // Appends the wait for the parallel components at the end of a path; the global timer is
        // cancelled along with it when it is in use.
        auto addDone = [&done](TestEvent *leaf) {
            TestEvent *d = newEvent(leaf, xteDone, nullptr, done.c_str());
            d->verdict = 4;
            if (globalTimerOn()) xListAppend(&d->timerOps, xNewTimerOp(xteTimerCancel, "T_Global", nullptr));
            xAddEventNode(leaf, 1, d);
        };
        // forLeaves looks only below the node, so a root without children has to be handled here.
        if (xListLength(mtc->children) == 0)
            addDone(mtc);
        else
            forLeaves(mtc, addDone);
        // Comes after the DONE events, so that the subtrees moved or copied for each order of
        // receptions already contain them.
        replaceConditions(mtc);
    }
    // Repeats the optimisation of each tree until a pass reports no further change.
    for (auto &entry : trees)
        while (xOptimizeTimers(entry.second, 1)) {
        }
}

// Makes a root for one component from the root of the test case, without its events. The level is
// 0 for the main component and 1 for a parallel one.
TestEvent *newRoot(const TestEvent *t, const char *name, const char *component, int level)
{
    TestEvent *root = xCopyEventNode(t);
    setText(&root->name, name);
    root->secondText = xDupString(component);
    root->component = level;
    return root;
}

// Set by initNewTests. Empty after that call means there is no main component, and then nothing is
// copied.
std::string mtcOfSplit;

void splitOne(TestEvent *t)
{
    trees.clear();
    current.clear();
    mtcOfSplit.clear();
    initNewTests(t);
    if (!mtcOfSplit.empty()) {
        // Each component makes its own pass over the same source and picks out the events at its
        // own PCOs.
        for (ComponentUse *use : componentUses()) copyEvents(use, t, current[use->component->name]);
        finishTrees(mtcOfSplit);
    }
    // Each tree goes in before the first one whose name is not smaller, so the new list stays
    // sorted by name.
    for (auto &entry : trees) {
        TestEvent *root = entry.second;
        int pos = 0;
        while (xTestCaseList && xTestCaseList[pos] && std::strcmp(at(xTestCaseList, pos)->name, root->name) < 0) pos++;
        xListInsertAt(&xTestCaseList, root, pos);
    }
    // The trees belong to the test case list from here on; the maps only pointed to them.
    trees.clear();
    current.clear();
}

// Removes every CREATE of the tree below node; its events move up in its place.
void removeCreates(TestEvent *node, const char *treeName)
{
    PtrList *list = &node->children;
    for (int i = 0; *list && (*list)[i];) {
        TestEvent *c = at(*list, i);
        if (c->kind != xteCreate || !xStrEqual(c->name, treeName)) {
            removeCreates(c, treeName);
            i++;
            continue;
        }
        // Below the removed CREATE, its component is also taken out of the DONE texts, as the test
        // would otherwise wait for a component that was never created. With PTC1 removed,
        // "PTC1,PTC2" becomes "PTC2".
        std::vector<TestEvent *> stack{c};
        while (!stack.empty()) {
            TestEvent *e = stack.back();
            stack.pop_back();
            if (e->kind == xteDone && e != c) xRemoveFromDoneList(&e->text, c->text);
            for (int side = 1; side >= 0; side--)
                for (int k = 0; *sideList(e, side) && (*sideList(e, side))[k]; k++) stack.push_back(at(*sideList(e, side), k));
        }
        xListRemoveAt(list, i);
        // The children take the place of the CREATE in their old order. i does not advance, so
        // they are examined next, which also catches a CREATE that directly followed.
        for (int k = 0; c->children && c->children[k]; k++) {
            at(c->children, k)->parent = node;
            xListInsertAt(list, c->children[k], i + k);
        }
        for (int k = 0; c->alternatives && c->alternatives[k]; k++) {
            at(c->alternatives, k)->parent = node;
            xListAppend(&node->alternatives, c->alternatives[k]);
        }
        // The lists are emptied first because their events live on below node.
        xListFree(&c->children);
        xListFree(&c->alternatives);
        xFreeEvent(&c);
    }
}

// Changes the name of the tree that is created, not the component in the event's text.
void renameCreates(TestEvent *node, const char *oldName, const char *newName)
{
    for (int i = 0; node->children && node->children[i]; i++) {
        TestEvent *c = at(node->children, i);
        if (c->kind == xteCreate && xStrEqual(c->name, oldName)) setText(&c->name, newName);
        renameCreates(c, oldName, newName);
    }
}

}  // namespace

// Rebuilds the list without the name, comparing whole items: removing B from "A,B,C" gives "A,C".
// Blanks are not trimmed, and removing the last name leaves an empty text.
void xRemoveFromDoneList(char **list, const char *name)
{
    std::string out, item;
    for (const char *p = *list ? *list : "";; p++) {
        if (*p == ',' || *p == '\0') {
            if (item != name) out += (out.empty() ? "" : ",") + item;
            item.clear();
            if (!*p) break;
        } else {
            item += *p;
        }
    }
    setText(list, out);
}

// Makes the roots and the starting points for one test case. The CREATE events form a chain in the
// main tree, each below the one before, so the main component's own events follow after the last.
void initNewTests(TestEvent *t)
{
    std::vector<ComponentUse *> uses = componentUses();
    ComponentUse *mtc = nullptr;
    // The first use with role 0 becomes the main component.
    for (ComponentUse *use : uses)
        if (!mtc && use->component->role == 0) mtc = use;
    if (!mtc) {
        const char *config = xSelectedTestComponentConfig ? xSelectedTestComponentConfig->name : "";
        xInternalError((std::string("\nError in initNewTests: No MTC in test configuration ") + config + ".\n").c_str());
        return;
    }
    mtcOfSplit = mtc->component->name;
    TestEvent *root = newRoot(t, t->name, mtc->component->name, 0);
    trees[mtcOfSplit] = root;
    TestEvent *point = root;
    if (globalTimerOn()) point = xAddTimer(root, 1, xteTimerStart, nullptr, "T_Global", "PIX_T_Global", 0, 0);
    int first = 1;
    for (ComponentUse *use : uses) {
        if (use->component->role != 1) continue;
        const char *ptc = use->component->name;
        // Case T1 with component PTC1 gives the tree T1_PTC1; the CREATE below must carry the same
        // name, since removal and renaming find it by that.
        std::string name = std::string(t->name) + "_" + ptc;
        TestEvent *ptcRoot = newRoot(t, name.c_str(), ptc, 1);
        trees[ptc] = ptcRoot;
        TestEvent *enter = xAddEventNode(ptcRoot, 1, newEvent(ptcRoot, xteEnter, name.c_str(), nullptr));
        enter->secondText = xDupString(ptc);
        enter->passPath = t->passPath;
        current[ptc] = globalTimerOn() ? xAddTimer(enter, 1, xteTimerStart, nullptr, "T_Global", "PIX_T_Global", 0, 0) : enter;
        TestEvent *create = newEvent(point, xteCreate, name.c_str(), ptc);
        // Only the first CREATE of the chain gets 1, the later ones 0.
        create->verdict = first;
        first = 0;
        point = xAddEventNode(point, 1, create);
    }
    current[mtcOfSplit] = point;
}

// Builds the Ready_Indication receptions below the container and hands the condition's subtree
// over to it. The condition is left without children or alternatives, so the caller can free it
// alone.
void receiveReadyCMs(TestEvent *condition, TestEvent *container, const PtrList pcoNames, int totalOrdering)
{
    std::vector<std::string> cps;
    for (int i = 0; pcoNames && pcoNames[i]; i++) {
        TestComponent *ptc = xComponentOfPco(static_cast<const char *>(pcoNames[i]));
        CoordinationPoint *cp = ptc ? xCpTowardsMtc(ptc->name) : nullptr;
        if (!cp) {
            xInternalError("\nError in function receiveReadyCMs: No connection between PTC and MTC.\n");
            continue;
        }
        cps.push_back(cp->name);
    }
    // Every order of the remaining receptions, or only the given one. The
    // last order takes the condition's own subtree, the others copies: the
    // condition is freed afterwards, and a chain of conditions is not copied
    // once per condition.
    struct Builder {
        TestEvent *condition;
        int total;
        size_t orders;
        void build(TestEvent *below, std::vector<std::string> rest)
        {
            // At the end of one order, orders counts how many are still to come. Two points give
            // two orders: the first finds 1 left and copies, the second finds 0 and moves the
            // originals.
            if (rest.empty()) {
                if (--orders > 0) {
                    copySubtreeBelow(condition, below);
                    return;
                }
                for (int side = 1; side >= 0; side--) {
                    PtrList *from = sideList(condition, side);
                    for (int i = 0; *from && (*from)[i]; i++) {
                        at(*from, i)->parent = below;
                        xListAppend(sideList(below, side), (*from)[i]);
                    }
                    xListFree(from);
                }
                return;
            }
            // With total ordering only the first remaining point is tried, which keeps the given
            // order; otherwise each one gets its turn as the next reception.
            size_t choices = total ? 1 : rest.size();
            for (size_t k = 0; k < choices; k++) {
                std::string text = rest[k] + " ? CM";
                TestEvent *r = newEvent(below, xteCoordReceive, "Ready_Indication", text.c_str());
                xListAppend(&below->children, r);
                std::vector<std::string> others = rest;
                others.erase(others.begin() + static_cast<long>(k));
                build(r, others);
            }
        }
    };
    // The number of orders is the factorial of the number of points, 6 for three, and 1 with total
    // ordering. It must equal the number of ends that build reaches, or the subtree would be moved
    // too early or not at all.
    size_t orders = 1;
    for (size_t k = 2; !totalOrdering && k <= cps.size(); k++) orders *= k;
    Builder builder{condition, totalOrdering, orders};
    builder.build(container, cps);
}

// Splits one test case, or with null the whole list. In both cases xTestCaseList afterwards holds
// only component trees, until xRestoreTestCaseList brings the full list back.
void xSplitConcurrentTestCases(TestEvent *testCase)
{
    if (!concurrentOn() || split) return;
    savedList = xTestCaseList;
    xTestCaseList = nullptr;
    split = 1;
    if (testCase) {
        splitOne(testCase);
        return;
    }
    for (int i = 0; savedList && savedList[i]; i++) splitOne(at(savedList, i));
}

void xRestoreTestCaseList()
{
    if (!split) return;
    // Clears the split trees while the list still points to them; the saved list is put back only
    // after that.
    xClearTestCaseList();
    xTestCaseList = savedList;
    savedList = nullptr;
    split = 0;
}

int xTestCaseListSplit() { return split; }

// Looks only at trees of component level 0, as initNewTests puts CREATE events into the main tree
// alone.
void xRemoveCreateOfTree(const char *treeName)
{
    if (!concurrentOn()) return;
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++)
        if (at(xTestCaseList, i)->component == 0) removeCreates(at(xTestCaseList, i), treeName);
}

// To be used when a component tree gets another name, so that the CREATE events in the main trees
// still refer to it.
void xRenameCreateReferences(const char *oldName, const char *newName)
{
    if (!concurrentOn()) return;
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++)
        if (at(xTestCaseList, i)->component == 0) renameCreates(at(xTestCaseList, i), oldName, newName);
}
