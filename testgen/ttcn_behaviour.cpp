// Behaviour lines of test cases and test steps, and the test step table:
// steps found equal are written once, different trees of one name numbered.
#include <algorithm>
#include <cstdio>
#include <string>

#include "monitor/output.h"
#include "testgen/concurrent.h"
#include "testgen/constraints.h"
#include "testgen/tetree.h"
#include "testgen/ttcn.h"
#include "testgen/ttcn_internal.h"

namespace {

TestEvent *at(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }

bool isEntry(const TestEvent *e) { return e->kind == xteEnter || e->kind == xteHMSCEnter; }
bool isExit(const TestEvent *e) { return e->kind == xteLeave || e->kind == xteHMSCLeave; }

// Timer operations after the line's own text; always ends the line.
std::string timerSuffix(const TestEvent *e)
{
    std::string s;
    // A start or cancel asks for a comma before the next operation, so a start of T1 and a cancel
    // of T2 give " START T1, CANCEL T2". An operation of another kind adds just its space:
    // writeLine itself prints the name on a timeout line.
    bool comma = false;
    for (int i = 0; e->timerOps && e->timerOps[i]; i++) {
        auto *op = static_cast<TimerOp *>(e->timerOps[i]);
        if (comma) s += ",";
        s += " ";
        if (op->kind == xteTimerStart) {
            s += xTimerStartText(op->name, op->duration);
            comma = true;
        } else if (op->kind == xteTimerCancel) {
            s += "CANCEL";
            if (op->name && *op->name) s += std::string(" ") + op->name;
            comma = true;
        } else {
            comma = false;
        }
    }
    return s + "\n";
}

std::string lineEnd(const char *cref, const TestEvent *e, bool comment)
{
    std::string s = cref ? std::string("$Cref ") + cref + "\n" : "$Cref\n";
    // The verdict indexes xVerdictText, so a value outside the table falls back to entry 0.
    int v = e->verdict >= 0 && e->verdict < xVerdictCount ? e->verdict : 0;
    return s + "$VerdictId " + xVerdictText[v] + "\n$Comment /* " + (comment ? xCommentText(e->secondText) : "") +
           " */\n$End_BehaviourLine\n";
}

// n is the indentation level in the behaviour tree; lines with the same n below one event are
// alternatives of each other.
std::string lineHead(unsigned n)
{
    return "$BehaviourLine\n$LabelId\n$Line [" + std::to_string(n) + "]";
}

// Collects the exits that belong to the step itself. nesting counts the inner steps open at this
// point: in enter A, enter B, leave B, leave A, searched from A, it goes 0, 1, 0, and only the
// leave of A is collected. The search stops at a collected exit, since what lies below it comes
// after the step.
void findExits(TestEvent *e, int nesting, std::vector<TestEvent *> &exits)
{
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? e->children : e->alternatives;
        for (int i = 0; list && list[i]; i++) {
            TestEvent *c = at(list, i);
            // This test applies to the alternatives side only; a child with verdict 3 is still
            // searched.
            if (!side && c->verdict == 3) continue;
            if (isExit(c)) {
                if (nesting == 0)
                    exits.push_back(c);
                else
                    findExits(c, nesting - 1, exits);
            } else if (isEntry(c)) {
                findExits(c, nesting + 1, exits);
            } else if (c->kind & xteAllKinds) {
                findExits(c, nesting, exits);
            } else {
                xPrintString("Error: Invalid event in test case.\n");
            }
        }
    }
}

void setCounter(TestEvent *step, int counter)
{
    step->number = counter;
    // The exits carry the same number as their entry, so the two must be changed together.
    for (TestEvent *exit : xStepExits(step)) exit->number = counter;
}

// Expects x and y to be of the same kind, which matchIn checks first. The number of an entry is
// not compared, only its name and mode.
bool sameKindFields(const TestEvent *x, const TestEvent *y)
{
    switch (x->kind) {
    case xteSend:
    case xteReceive:
        return xStrEqual(x->text, y->text) && xEqualConstraints(x->constraint, y->constraint) &&
               (!x->constraint || !y->constraint || xStrEqual(x->constraint->name, y->constraint->name)) &&
               xListEqual(x->actuals, y->actuals, [](void *a, void *b) {
                   return xEqualConstraintParams(static_cast<ConstraintParam *>(a), static_cast<ConstraintParam *>(b));
               });
    case xteEnter:
    case xteHMSCEnter:
        return xStrEqual(x->name, y->name) && x->mode == y->mode;
    case xteTimerStart:
    case xteTimerCancel:
    case xteTimeout:
        return xStrEqual(textOf(x->text), textOf(y->text)) && xListEqual(x->timerOps, y->timerOps, [](void *a, void *b) {
                   return xEqualTimerOps(static_cast<TimerOp *>(a), static_cast<TimerOp *>(b));
               });
    case xteDone:
        return xStrEqual(textOf(x->text), textOf(y->text));
    default:
        return xStrEqual(textOf(x->text), textOf(y->text)) && xStrEqual(textOf(x->name), textOf(y->name));
    }
}

// 1 matched, 0 not matched, -1 the trees are unequal.
int matchIn(int d, const TestEvent *x, PtrList list)
{
    // The first event of the same kind with the same fields decides: when the trees below it
    // differ, the result is -1 and no later candidate is tried.
    for (int i = 0; list && list[i]; i++) {
        const TestEvent *y = at(list, i);
        if (y->kind != x->kind) continue;
        if (isExit(x)) {
            // d counts the steps entered since the comparison began. At 0 this exit leaves the
            // compared step itself, so whatever follows it does not count. Starting from 0, an
            // inner step raises d to 1, and its exit brings it back to 0 and goes on.
            if (d <= 0) return 1;
            return xEqualTestTrees(d - 1, x, y) ? 1 : -1;
        }
        if (!sameKindFields(x, y)) continue;
        if (isEntry(x)) return xEqualTestTrees(d + 1, x, y) ? 1 : -1;
        // Verdicts matter for messages and timer events only; for other kinds a difference is
        // ignored.
        bool verdicts = !(x->kind & (xteSend | xteReceive | xteTimers)) || x->verdict == y->verdict;
        return verdicts && xEqualTestTrees(d, x, y) ? 1 : -1;
    }
    return 0;
}

}  // namespace

// The pointers lead into the tree and are not copies. Exits on the children side of an event come
// before those on its alternatives side.
std::vector<TestEvent *> xStepExits(TestEvent *step)
{
    std::vector<TestEvent *> exits;
    findExits(step, 0, exits);
    return exits;
}

// Compares what lies below a and b, not the two events themselves, so steps with different names
// can be equal. The order within a list does not matter, as each event of a is looked up in the
// whole list of b.
int xEqualTestTrees(int d, const TestEvent *a, const TestEvent *b)
{
    if (xListLength(a->children) != xListLength(b->children) || xListLength(a->alternatives) != xListLength(b->alternatives))
        return 0;
    for (int side = 1; side >= 0; side--) {
        PtrList mine = side ? a->children : a->alternatives, theirs = side ? b->children : b->alternatives;
        for (int i = 0; mine && mine[i]; i++)
            if (matchIn(d, at(mine, i), theirs) != 1) return 0;
    }
    return 1;
}

void xCollectTestSteps(int depth, TestEvent *event, TestStepTable &table)
{
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? event->children : event->alternatives;
        for (int i = 0; list && list[i]; i++) {
            TestEvent *c = at(list, i);
            if (isEntry(c)) {
                // The tree below is handled before the step itself. Registering an inner step may
                // rename it, and the comparison of outer steps looks at the names of inner ones.
                // For A containing B and followed by C, the order is C, B, A, at depths 1, 2, 1
                // when the walk starts at 0.
                xCollectTestSteps(depth + 1, c, table);
                xRegisterTestStep(depth + 1, c, table);
            } else if (isExit(c)) {
                xCollectTestSteps(depth - 1, c, table);
            } else {
                xCollectTestSteps(depth, c, table);
            }
        }
    }
}

void xRegisterTestStep(int depth, TestEvent *step, TestStepTable &table)
{
    int sameName = -1;
    // New entries go to the front, so this runs from the oldest to the newest, and sameName ends
    // up with the number of the newest entry of that name.
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; i--) {
        TestStepEntry &entry = table[static_cast<size_t>(i)];
        TestEvent *first = entry.roots[0];
        if (xEqualTestTrees(0, first, step)) {
            if (!xStrEqual(first->name, step->name)) {
                xPrintString((std::string("Test step '") + textOf(step->name) + "' is merged with '" + textOf(first->name) +
                              "'.\n")
                                 .c_str());
                // Must come before the name is freed, because the old name is still needed to find
                // the references.
                xRenameCreateReferences(step->name, first->name);
                xFreeString(&step->name);
                step->name = xDupString(first->name);
            }
            entry.level = std::min(entry.level, depth);
            setCounter(step, first->number);
            // Every occurrence is kept, so that a later renumbering reaches all of them and they
            // keep one written name.
            entry.roots.push_back(step);
            return;
        }
        if (xStrEqual(first->name, step->name)) sameName = first->number;
    }
    int counter = 0;
    if (sameName >= 0) {
        if (sameName == 0)
            xPrintString((std::string("\nWarning: Test step '") + textOf(step->name) +
                          "' resulted in different trees.\nThe trees are renamed to '" + textOf(step->name) + "_1', '" +
                          textOf(step->name) + "_2', etc. in the test suite.\n")
                             .c_str());
        // The new tree takes number 1 and the others move up. The second tree of a name turns the
        // unnumbered 0 into 2; a third turns 1 and 2 into 2 and 3.
        for (TestStepEntry &entry : table)
            if (xStrEqual(entry.roots[0]->name, step->name))
                for (TestEvent *root : entry.roots) setCounter(root, root->number + (sameName == 0 ? 2 : 1));
        counter = 1;
    }
    setCounter(step, counter);
    // Steps are registered from the end of the tree backwards, so inserting at the front leaves
    // the table in the order in which the steps are entered.
    table.insert(table.begin(), TestStepEntry{depth, {step}});
}

namespace {

// Where the behaviour goes on after an event's line; go 0: it ends there.
struct Continuation {
    // inl nonzero means that entered steps are written in place instead of attached. line is the
    // indentation for what follows, depth the number of steps entered and not yet left, and event
    // the one whose successors come next.
    int go;
    int inl;
    unsigned line;
    int depth;
    const TestEvent *event;
};

[[gnu::noinline]] void writeOtherwise(FILE *file, unsigned n, const TestEvent *event, const char *component)
{
    // OTHERWISE accepts any incoming event and TTCN tries alternatives in order, so these lines
    // must follow their siblings.
    for (const std::string &pco : xOtherwisePcos(event, component))
        fputs((lineHead(n) + " " + pco + " ? OTHERWISE\n$Cref \n$VerdictId FAIL\n$Comment /* */\n$End_BehaviourLine\n").c_str(),
              file);
}

// Writes the event's own line. Kept out of the recursion, whose frames stay
// small for deep trees.
[[gnu::noinline]] Continuation writeLine(FILE *file, int inl, unsigned n, int depth, const TestEvent *e,
                                         const std::string &testCase)
{
    std::string out;
    switch (e->kind) {
    case xteSend:
    case xteReceive: {
        std::string type = xConstraintTypeText(e->constraint);
        char *cref = xConstraintReferenceText(e->constraint, e->actuals);
        out = lineHead(n) + " " + textOf(e->text) + (e->kind == xteSend ? " ! " : " ? ") + type + timerSuffix(e) +
              lineEnd(cref, e, true);
        xFreeText(cref);
        break;
    }
    case xteCondition:
        // A condition has no line of its own, so its successors take its place at the same
        // indentation.
        return {1, inl, n, depth, e};
    case xteTimerStart:
    case xteTimerCancel:
    case xteTimeout: {
        out = lineHead(n);
        if (e->kind == xteTimeout) {
            out += " ? TIMEOUT";
            if (xListLength(e->timerOps) > 0) out += std::string(" ") + static_cast<TimerOp *>(e->timerOps[0])->name;
        }
        out += timerSuffix(e) + lineEnd(nullptr, e, true);
        break;
    }
    case xteCreate:
        out = lineHead(n) + " CREATE( " + textOf(e->text) + ":" + textOf(e->name) + " )" + timerSuffix(e) +
              lineEnd(nullptr, e, false);
        break;
    case xteDone:
        out = lineHead(n) + " ? DONE( " + textOf(e->text) + " )" + timerSuffix(e) + lineEnd(nullptr, e, false);
        break;
    case xteCoordSend:
    case xteCoordReceive:
        out = lineHead(n) + " " + textOf(e->text) + timerSuffix(e) + lineEnd(textOf(e->name), e, false);
        break;
    case xteEnter:
    case xteHMSCEnter: {
        if (!inl) {
            std::vector<TestEvent *> exits = xStepExits(const_cast<TestEvent *>(e));
            std::string name = xWrittenStepName(e);
            std::string attach = lineHead(n) + " +" + name + "\n$Cref\n$VerdictId\n$Comment /*  */\n$End_BehaviourLine\n";
            // Without an exit nothing can follow the step, so the behaviour ends at the
            // attachment.
            if (exits.empty()) {
                fputs(attach.c_str(), file);
                return {0, 0, 0, 0, nullptr};
            }
            bool equal = true;
            // The depth of 9999 keeps the comparison from stopping at the exits of enclosing
            // steps, so everything after the exits is compared.
            for (TestEvent *x : exits) equal = equal && xEqualTestTrees(9999, x, exits[0]);
            if (equal) {
                fputs(attach.c_str(), file);
                // An attached step is one line, and what follows is written once, from the first
                // exit. The depth stays the same because both the entry and the exit are skipped.
                return {1, 0, n + 1, depth, exits[0]};
            }
            xPrintString(("\nWarning: Test step '" + name + "' has to be printed 'inline' in '" + testCase +
                          "', because its alternative paths do not converge.\n")
                             .c_str());
        }
        // The entry itself gets no line; the higher depth lets the matching exit be passed over
        // instead of ending the behaviour.
        return {1, inl, n, depth + 1, e};
    }
    case xteLeave:
    case xteHMSCLeave:
        // At depth 0 the exit ends the behaviour being written; what follows belongs where the
        // step is attached.
        if (depth <= 0) return {0, 0, 0, 0, nullptr};
        return {1, inl, n, depth - 1, e};
    default:
        xPrintString("Error: Invalid event in test case. The event is ignored for TTCN output.\n");
        return {0, 0, 0, 0, nullptr};
    }
    fputs(out.c_str(), file);
    return {1, inl, n + 1, depth, e};
}

}  // namespace

void xWriteBehaviour(FILE *file, int inl, unsigned n, int depth, const TestEvent *event, const std::string &testCase,
                     const char *component)
{
    // Both lists hold successors of the event, so they share one indentation, children first.
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? event->children : event->alternatives;
        for (int i = 0; list && list[i]; i++) xWriteBehaviourLine(file, inl, n, depth, at(list, i), testCase, component);
    }
    writeOtherwise(file, n, event, component);
}

void xWriteBehaviourLine(FILE *file, int inl, unsigned n, int depth, const TestEvent *e, const std::string &testCase,
                         const char *component)
{
    Continuation next = writeLine(file, inl, n, depth, e, testCase);
    if (next.go) xWriteBehaviour(file, next.inl, next.line, next.depth, next.event, testCase, component);
}
