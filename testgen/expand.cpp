// Expansion of generated trees into test cases, and the verdict passes.
#include "testgen/expand.h"

#include <cstring>
#include <string>
#include <vector>

#include "monitor/output.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "testgen/options.h"
#include "testgen/tetree.h"

namespace {

// Turns one generated tree into test cases, one for each way through its choice points, and sets
// verdicts on the events. xExpandTestCase copies the tree once per combination; expandNode picks
// the branch at each choice point by a row of counters that lives across the copies. A copy with a
// pass path and a message event is cut at its incomplete branches, marked with preliminary
// verdicts and filed, and constraint names are settled after the last one. xAssignLeafVerdicts is
// a separate pass that gives final verdicts to the events where a path ends.
TestEvent *at(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }

bool isEntry(const TestEvent *e) { return e->kind == xteEnter || e->kind == xteHMSCEnter; }

TestEvent *appendCopy(const TestEvent *source, TestEvent *parent, PtrList *list)
{
    TestEvent *copy = xCopyEventNode(source);
    copy->parent = parent;
    xListAppend(list, copy);
    return copy;
}

void copyAlternatives(const TestEvent *s, TestEvent *t)
{
    for (int i = 0; i < xListLength(s->alternatives); i++) {
        TestEvent *copy = appendCopy(at(s->alternatives, i), t, &t->alternatives);
        copyAlternatives(at(s->alternatives, i), copy);
    }
}

std::string suffixPart(const TestEvent *s, int i)
{
    // i counts from 1. Entries that share a name are numbered from the back: of three named Sub,
    // the first gives "_Sub3" and the last "_Sub1". Since the counters run downwards, the test
    // case built first gets the 1. An entry with a name of its own gets no number.
    const TestEvent *x = at(s->children, i - 1);
    if (!isEntry(x)) return "_Alt" + std::to_string(i);
    int n = xListLength(s->children), later = 0;
    bool earlier = false;
    for (int k = 0; k < n; k++) {
        const TestEvent *y = at(s->children, k);
        if (!isEntry(y) || !xStrEqual(y->name, x->name)) continue;
        if (k > i - 1) later++;
        if (k < i - 1) earlier = true;
    }
    std::string name = x->name ? x->name : "";
    if (later > 0) return "_" + name + std::to_string(later + 1);
    return earlier ? "_" + name + "1" : "_" + name;
}

std::string expandNode(const TestEvent *s, TestEvent *t, std::vector<int> &counters, size_t k)
{
    int n = xListLength(s->children);
    if (n == 0) {
        copyAlternatives(s, t);
        return "";
    }
    // A choice point: several children where the next message is a send or the first child lies in
    // an HMSC. The tester decides here, so each test case takes one branch. Elsewhere the children
    // are copied together.
    if (n > 1 && (NextMessageEvent(const_cast<TestEvent *>(s)) == xteSend ||
                  EventInHMSC(at(s->children, 0), 0) == 1)) {
        // A choice point reached for the first time starts at its last child. Later copies find
        // the counter that xExpandTestCase has already lowered.
        if (counters.size() <= k) counters.push_back(n);
        int i = counters[k];
        std::string part = suffixPart(s, i);
        TestEvent *copy = appendCopy(at(s->children, i - 1), t, &t->children);
        return part + expandNode(at(s->children, i - 1), copy, counters, k + 1);
    }
    std::string suffix;
    for (int i = 0; i < n; i++) {
        TestEvent *copy = appendCopy(at(s->children, i), t, &t->children);
        suffix = expandNode(at(s->children, i), copy, counters, k);
    }
    copyAlternatives(s, t);
    return suffix;
}

// Choice 0 of this option is the one that turns the global timer on.
bool globalTimerOn() { return xGetCasewrightChoice(xcwGlobalTimer) == 0; }

void addGlobalCancel(TestEvent *e) { xListAppend(&e->timerOps, xNewTimerOp(xteTimerCancel, "T_Global", nullptr)); }

// The first event of an incomplete branch, as the warning shows it.
std::string firstEventText(const TestEvent *x)
{
    std::string text = x->text ? x->text : "";
    if (x->kind & (xteReceive | xteSend))
        return "  " + text + " " + (x->kind == xteSend ? '!' : '?') + " " + xConstraintSignalName(x->constraint) + " " +
               xTextOf(xConstraintReferenceText(x->constraint, x->actuals)) + "\n";
    // Timer events may have no name of their own; the first timer operation then supplies it.
    const char *name = x->name;
    if (!name && xListLength(x->timerOps) > 0) name = static_cast<TimerOp *>(x->timerOps[0])->name;
    return "  " + text + " " + (name ? name : "") + "\n";
}

// Looks at the paths below p, with v as the nesting level. The result is 1 if each path enters
// from level 0 exactly once more, 0 if none does, and -1 if branches disagree or an event rules it
// out. While f is 1, a receive gives -1; f drops to 0 once level 0 is reached. For a receive at
// level 1 followed by leave, enter, receive, leave, the result is 1.
int rule(int v, int f, const TestEvent *p)
{
    int fp = v == 0 ? 0 : f;
    int common = 0;
    int n = xListLength(p->children);
    for (int i = 0; i < n; i++) {
        const TestEvent *x = at(p->children, i);
        int w;
        switch (x->kind) {
        case xteReceive:
            // A receive at level 0 always rules the path out. Inside an entered part it does so
            // only while level 0 has not been reached since the start.
            w = (v == 0 || fp == 1) ? -1 : rule(v, fp, x);
            break;
        case xteSend:
            w = rule(v, fp, x);
            break;
        case xteEnter:
        case xteHMSCEnter: {
            int r = rule(v + 1, fp, x);
            // Only entries from level 0 count: none further on makes this the one, and one further
            // on makes two, which is -1. Nested entries pass the result through.
            w = v != 0 ? r : r == 1 ? -1 : r == 0 ? 1 : r;
            break;
        }
        case xteLeave:
        case xteHMSCLeave:
            w = rule(v - 1, fp, x);
            break;
        default:
            w = -1;
        }
        // All branches must give the same answer, as the verdict has to hold whichever one is
        // taken. Without children the result stays 0.
        if (w == -1 || (i > 0 && w != common)) return -1;
        common = w;
    }
    return common;
}

}  // namespace

int xHasMessageEvent(const TestEvent *node)
{
    // Looks below the node only; the node's own kind is not tested.
    for (PtrList list : {node->children, node->alternatives})
        for (int i = 0; list && list[i]; i++) {
            const TestEvent *x = at(list, i);
            if ((x->kind & (xteReceive | xteSend)) || xHasMessageEvent(x)) return 1;
        }
    return 0;
}

void xMarkIncompletePassPaths(TestEvent *p)
{
    for (int i = 0; p->children && p->children[i];) {
        TestEvent *x = at(p->children, i);
        if (x->verdict == 2) {
            if (xHasMessageEvent(x))
                xPrintString("\nWarning: There are events following an event with a final 'PASS' verdict.\n"
                             "Please review the MSC test case specification.\n\n");
            i++;
            continue;
        }
        if (x->passPath) {
            xMarkIncompletePassPaths(x);
            i++;
            continue;
        }
        // x starts an incomplete branch: what follows it is freed, and x itself ends the path with
        // verdict 3, shown as 'INCONC'. i stays as it is because the removal moved the next child
        // into this place. passPath is set so that x does not count as incomplete if it is met
        // again.
        xListRemoveAt(&p->children, i);
        xListFreeAll(&x->children, xFreeEventSlot);
        xListFreeAll(&x->alternatives, xFreeEventSlot);
        x->verdict = 3;
        x->passPath = 1;
        if (globalTimerOn()) addGlobalCancel(x);
        // Built before the insertion, which may free X.
        std::string warning = "\nWarning: Incomplete pass path found. The first event\n" + firstEventText(x) +
                              "on the incomplete branch gets an 'INCONC' verdict.\n";
        if (x->kind & (xteReceive | xteSend))
            xInsertMessageEvent(p, 0, x);
        else
            xAddEventNode(p, 0, x);
        xPrintString(warning.c_str());
    }
}

void xMarkPreliminaryPass(int level, TestEvent *p)
{
    for (int i = 0; p->children && p->children[i]; i++) {
        TestEvent *x = at(p->children, i);
        // Verdict 1 goes to a receive after which rule finds exactly one more entry from level 0
        // on each path. Earlier receives in the same part fail the test because another receive
        // follows them.
        if (x->kind == xteReceive && rule(level, 1, x) == 1) x->verdict = 1;
        int v = level;
        if (isEntry(x)) v++;
        if (x->kind == xteLeave || x->kind == xteHMSCLeave) v--;
        xMarkPreliminaryPass(v, x);
    }
}

int xAssignLeafVerdicts(TestEvent *p, int s)
{
    int flag = 0;
    for (int i = 0; p->children && p->children[i]; i++) {
        TestEvent *x = at(p->children, i);
        // The result tells whether a real event follows x among its children. If none does, x ends
        // its path and gets verdict 2. Conditions and markers get no verdict and hand the answer
        // on: in receive, condition, the receive is still the last event.
        int r = xAssignLeafVerdicts(x, 1);
        if (x->kind & (xteCondition | xteMarkers)) {
            if (s == 1) flag |= r;
        } else {
            if (r == 0) {
                x->verdict = 2;
                if (globalTimerOn()) addGlobalCancel(x);
            }
            if (s == 1) flag = 1;
        }
    }
    for (int i = 0; p->alternatives && p->alternatives[i]; i++) {
        TestEvent *x = at(p->alternatives, i);
        // Alternatives work the same way along their own lists, but the last event gets verdict 3,
        // and timer cancels are passed over as well. s tells which of the two lists counts for the
        // result.
        int r = xAssignLeafVerdicts(x, 0);
        if (x->kind & (xteCondition | xteTimerCancel | xteMarkers)) {
            if (s == 0) flag |= r;
        } else {
            if (r == 0) {
                x->verdict = 3;
                if (globalTimerOn()) addGlobalCancel(x);
            }
            if (s == 0) flag = 1;
        }
    }
    return flag;
}

void xExpandTestCase(TestEvent *g)
{
    std::vector<int> counters;
    int filed = 0;
    for (bool last = false; !last;) {
        TestEvent *t = xNewRootEvent(g->name, g->mode, g->kind);
        t->passPath = g->passPath;
        std::string suffix = expandNode(g, t, counters, 0);
        // Steps to the next combination like an odometer, deepest choice first. Used-up counters
        // are dropped because another branch may have other choices below it. With 2 branches, the
        // second holding a choice of 3, the counters run 2 3, 2 2, 2 1, 1 and then empty: four
        // test cases.
        while (!counters.empty()) {
            if (counters.back() > 1) {
                counters.back()--;
                break;
            }
            counters.pop_back();
        }
        last = counters.empty();
        std::string name = std::string(t->name ? t->name : "") + suffix;
        xFreeString(&t->name);
        t->name = xDupString(name.c_str());
        if (!t->passPath) {
            xPrintString("\nError: Casewright did not find any complete pass paths.\nNo test case is generated.\n");
            xFreeEvent(&t);
        } else if (!xHasMessageEvent(t)) {
            xPrintString("\nError: No test case could be generated.\n\nPlease check whether the MSC contains "
                         "separate instance axes\nfor each channel to the environment.\n");
            xFreeEvent(&t);
        } else {
            // Incomplete branches are cut first, so the preliminary verdicts are judged on the
            // tree as it is filed. The filed tree is not freed here, unlike the rejected ones.
            xMarkIncompletePassPaths(t);
            xMarkPreliminaryPass(0, t);
            xInsertTestCase(t);
            filed++;
        }
    }
    if (filed) {
        // Runs once after the last test case, and in mode 0, so conflicts are settled by renaming
        // without questions. The merge needs the constraints in the table and so comes second.
        xCheckConstraintNames(0, 0);
        xMergeIdenticalConstraints();
    }
    // The generated tree is used up by the call; the test cases are copies and do not depend on
    // it.
    xFreeEvent(&g);
}
