// The listing of generated test cases: one numbered, indented line per test
// event, in the order of the TTCN-MP behaviour lines.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/idnode.h"
#include "monitor/output.h"
#include "testgen/concurrent.h"
#include "testgen/constraints.h"
#include "testgen/tcfiles.h"
#include "testgen/options.h"
#include "testgen/testconfig.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"
#include "testgen/ttcn.h"

namespace {

// Prints the chosen test cases as numbered, indented lines. xCmdPrintGeneratedTestCase builds the
// test configuration, lets the case be split for concurrent TTCN, strips empty step references and
// hands each tree to printTree, which walks it through xPrintTestCase. Every event becomes one
// line made by eventLine, and the OTHERWISE lines close each level. The configuration must stand
// until the tree is printed, because xOtherwisePcos asks it which PCOs a component has.
const char *const verdictMarks[xVerdictCount] = {"   ", "(P)", " P ", " I ", " R "};

TestEvent *at(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }

void print(const std::string &text) { xPrintString(text.c_str()); }

// blanks 0: the first operation has no blank before it.
std::string timerText(const TestEvent *e, bool blanks)
{
    // The operations are separated by a comma and a blank: START T1 followed by CANCEL T2 gives
    // "START T1, CANCEL T2", with one more blank in front when blanks is set.
    std::string out;
    bool comma = false, blank = blanks;
    for (int i = 0; e->timerOps && e->timerOps[i]; i++) {
        auto *op = static_cast<TimerOp *>(e->timerOps[i]);
        // A timeout is not an operation to perform. eventLine itself prints the name of the one
        // that leads a timeout event.
        if (op->kind == xteTimeout) {
            comma = blank = false;
            continue;
        }
        if (comma) out += ",";
        if (blank) out += " ";
        if (op->kind == xteTimerStart)
            out += xTimerStartText(op->name, op->duration);
        else if (op->name && *op->name)
            out += std::string("CANCEL ") + op->name;
        else
            out += "CANCEL";
        comma = blank = true;
    }
    return out;
}

std::string constraintReference(const TestEvent *e)
{
    // The text belongs to the caller, so it is copied before it is freed.
    char *text = xConstraintReferenceText(e->constraint, e->actuals);
    std::string s = text;
    xFreeText(text);
    return s;
}

std::string stepLine(const char *word, const TestEvent *e)
{
    std::string s = std::string(word) + " " + (e->name ? e->name : "");
    // Number 0 means no suffix; a step "Init" with number 2 becomes "Init_2".
    if (e->number) s += "_" + std::to_string(e->number);
    return s + "\n";
}

std::string eventLine(const TestEvent *e)
{
    std::string pco = e->text ? e->text : "";
    switch (e->kind) {
    case xteSend:
    case xteReceive:
        // A message line reads PCO, direction, signal, attached timer operations, constraint, as
        // in "L ! Sig START T1 - C1".
        return pco + (e->kind == xteSend ? " ! " : " ? ") + xConstraintSignalName(e->constraint) + timerText(e, true) +
               " - " + constraintReference(e) + "\n";
    case xteCondition:
        return std::string("Condition \"") + (e->name ? e->name : "") + "\"\n";
    case xteTimerStart:
    case xteTimerCancel:
        // The operation starts the line here, so it gets no leading blank.
        return timerText(e, false) + "\n";
    case xteTimeout: {
        std::string s = "? TIMEOUT";
        if (xListLength(e->timerOps) > 0) s += std::string(" ") + static_cast<TimerOp *>(e->timerOps[0])->name;
        return s + timerText(e, true) + "\n";
    }
    case xteEnter:
    case xteHMSCEnter:
        return stepLine("IN", e);
    case xteLeave:
    case xteHMSCLeave:
        return stepLine("OUT", e);
    case xteCreate:
        return "CREATE( " + pco + ":" + (e->name ? e->name : "") + " )" + timerText(e, true) + "\n";
    case xteDone:
        return "? DONE( " + pco + " )" + timerText(e, true) + "\n";
    case xteCoordSend:
    case xteCoordReceive:
        return pco + timerText(e, true) + " - " + (e->name ? e->name : "") + "\n";
    default:
        // An unknown kind still yields a line, so the rest of the tree is listed.
        return "Error: Invalid event.\n";
    }
}

}  // namespace

std::string xTimerStartText(const char *name, const char *duration)
{
    std::string s = std::string("START ") + (name ? name : "");
    // The duration is shown only where it differs: "START T1(5)" against plain "START T1". It is
    // appended without a null check, so a null duration must count as not different.
    if (xTimerDurationDiffers(name, duration)) s += std::string("(") + duration + ")";
    return s;
}

// Collects the PCOs that need an OTHERWISE line after the children of event, each once and in
// order of first appearance. Receives on A, B and A give A, B. Outside mode 1 the result is empty.
std::vector<std::string> xOtherwisePcos(const TestEvent *event, const char *component)
{
    std::vector<std::string> pcos;
    if (event->mode != 1) return pcos;
    bool concurrent = xGetCasewrightChoice(xcwConcurrentTTCN) == 0;
    auto add = [&](const char *pco) {
        if (!pco) return;
        for (const std::string &p : pcos)
            if (p == pco) return;
        // The configuration is asked only in concurrent mode; without it no component
        // configuration is selected and every PCO would be refused.
        if (concurrent && !xIsPCOConnectedWithComponent(pco, component)) return;
        pcos.push_back(pco);
    };
    for (int i = 0; event->children && event->children[i]; i++) {
        const TestEvent *c = at(event->children, i);
        if (c->kind != xteReceive) continue;
        // A receive with any verdict but 2 contributes just its own PCO. One with verdict 2
        // contributes all channels of the environment.
        if (c->verdict != 2) {
            add(c->text);
            continue;
        }
        for (IdNode **ch = xEnvProcessNode ? xEnvProcessNode->toRoutes : nullptr; ch && *ch; ch++) add((*ch)->name);
    }
    return pcos;
}

namespace {

// A negative level must not reach the cast, where it would become a huge size.
std::string indent(int level) { return std::string(level > 0 ? static_cast<size_t>(level) : 0, ' '); }

// Line printers kept out of the recursion, whose frames stay small for deep trees.
[[gnu::noinline]] void printLine(int level, const TestEvent *e)
{
    char number[16];
    // A verdict outside the table is shown with the blank mark instead of reading past the array.
    int v = e->verdict >= 0 && e->verdict < xVerdictCount ? e->verdict : 0;
    std::snprintf(number, sizeof number, "%3d ", level);
    // The indentation grows with the level: no fixed buffer bounds it.
    print(number + std::string(verdictMarks[v]) + " " + indent(level) + eventLine(e));
}

[[gnu::noinline]] void printOtherwise(int level, const TestEvent *event, const char *component)
{
    for (const std::string &pco : xOtherwisePcos(event, component)) {
        char number[16];
        // The prefix has the same eight columns as in printLine (number, blank, three-character
        // mark, blank), so both kinds of line align.
        std::snprintf(number, sizeof number, "%3d  F  ", level);
        print(number + indent(level) + pco + " ? OTHERWISE\n");
    }
}

}  // namespace

void xPrintTestCase(int level, const TestEvent *event, const char *component)
{
    // Children come first, then alternatives, both at the same level, and each entry is followed
    // by its own subtree one level deeper. TTCN tries alternatives in order, so the OTHERWISE
    // lines have to come after both lists.
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? event->children : event->alternatives;
        for (int i = 0; list && list[i]; i++) {
            printLine(level, at(list, i));
            xPrintTestCase(level + 1, at(list, i), component);
        }
    }
    printOtherwise(level, event, component);
}

namespace {

void printTree(const TestEvent *root)
{
    print(std::string(root->name ? root->name : "") + "\n\n");
    // The root has no line of its own, only the heading. Its secondText serves as the component
    // name for the whole tree.
    xPrintTestCase(0, root, root->secondText);
    print("\n");
}

}  // namespace

void xCmdPrintGeneratedTestCase()
{
    PtrList chosen = xChooseTestCases();
    std::vector<TestEvent *> cases;
    // The 1-based positions are turned into pointers before any split, since a split changes what
    // xTestCaseList holds while a case is printed.
    for (int i = 0; chosen && chosen[i]; i++)
        cases.push_back(at(xTestCaseList, static_cast<int>(reinterpret_cast<intptr_t>(chosen[i])) - 1));
    xListFree(&chosen);
    for (TestEvent *t : cases) {
        xBuildTestConfiguration();
        xSplitConcurrentTestCases(t);
        // After a split the list holds the trees to print, so all of them are cleaned and listed
        // rather than t alone.
        if (xTestCaseListSplit()) {
            xRemoveAllEmptyStepReferences();
            for (int i = 0; xTestCaseList && xTestCaseList[i]; i++) printTree(at(xTestCaseList, i));
        } else {
            xRemoveEmptyStepReferences(t);
            printTree(t);
        }
        // The list and the tables are reset in each round, so the next case starts from the full
        // list and empty tables.
        xRestoreTestCaseList();
        xFreeTestConfiguration();
    }
}
