// The constraint operations behind the commands, and the command handlers.
#include <cstring>

#include "kernel/idnode.h"
#include "kernel/signal.h"
#include "kernel/writer.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/prompts_scan.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "testgen/tcfiles.h"
#include "testgen/tetree.h"

namespace {

// Carries out the constraint commands: defining, listing, renaming, merging, parameterizing,
// clearing, saving and loading. The handlers at the end read names and files at the prompt and
// pass them to the operations above them. A constraint that is new or has a new name goes through
// the list of new constraints and xCheckConstraintNames, which puts it in its place in the table.
// Parameter 0 is the signal name, so signal parameters count from 1, and an event's actuals stand
// in the order of the constraint's formals.
void print(const std::string &text) { xPrintString(text.c_str()); }

ConstraintParam *param(const Constraint *c, int i) { return static_cast<ConstraintParam *>(c->parameters[i]); }

int paramCount(const Constraint *c) { return xListLength(c->parameters); }

// Signal name first, then each parameter's text and TTCN type name.
Constraint *constraintOfSignal(const char *name, SignalRecord *signal)
{
    // The constraint holds the signal's values as texts and no pointer to the signal, so a caller
    // can release the signal afterwards.
    Constraint *c = xNewConstraint(name);
    xSignalIdNode *node = signal->signalNode;
    xAddConstraintParam(c, xNewConstraintParam(0, node->name, 0, nullptr));
    for (IdNode *child = node->first; child; child = child->suc) {
        // Other children of the signal node are skipped, so a parameter's number counts signal
        // parameters and not child nodes.
        if (child->kind != xSignalParEC) continue;
        auto *p = static_cast<xVarIdNode *>(child);
        // The parameter's value lies inside the signal record, at the offset its node gives.
        void *value = reinterpret_cast<char *>(signal) + p->offset;
        xAddConstraintParam(c, xNewConstraintParam(0, xValueToText(value, p->typeNode), 0,
                                                   xSortTypeName(p->typeNode)));
    }
    return c;
}

// Index in an event's actuals for the formal at position i.
int actualIndex(const Constraint *c, int i)
{
    // Counts the formals before position i, leaving out the signal name at 0. With formals at 1
    // and 4, position 3 gives index 1, and the actual for 4 then moves from index 1 to 2.
    int n = 0;
    for (int k = 1; k < i; k++)
        if (param(c, k)->kind == 1) n++;
    return n;
}

// Position i of c becomes the formal parameter name; its events get the old value.
void makeFormal(Constraint *c, int i, const char *name)
{
    ConstraintParam *p = param(c, i);
    // A position that is already formal has its actuals in the events, so only the name changes.
    // Otherwise each event gets a copy of its own, taken before the old value is freed below;
    // without it the event would lose the value it was built with.
    if (p->kind != 1) {
        int at = actualIndex(c, i);
        for (int e = 0; e < xConstraintUseCount(c); e++) {
            TestEvent *event = xConstraintEvent(c, e);
            xListInsertAt(&event->actuals, xCopyConstraintParam(p), at);
        }
    }
    p->kind = 1;
    xFreeString(&p->value);
    p->value = xDupString(name);
    xFreeString(&p->kept);
    xFreeString(&p->further);
}

// A word, or "-" as the empty text with *all set; false when nothing was given.
bool readNameOrAll(const char *prompt, std::string &name, bool *all)
{
    // Reads with the scanner itself because "-" has to be told apart from a name. A semicolon is
    // put back and not used up by the failed answer.
    xAnswerScanner in;
    std::string text;
    int code = in.prompted(prompt, "(identifier) : ", text);
    *all = code == xxMinus;
    if (*all) return true;
    if (!xIsWordToken(code)) {
        if (code == xxSemicolon) in.back(code, text);
        return false;
    }
    name = text;
    return true;
}

}  // namespace

std::string xReadIdentifier(const char *prompt, const char *error)
{
    char *answer = xReadNameParameter(prompt, "(identifier) : ", error, 0);
    // The empty text stands for failure, and callers test for it. No message is printed here on
    // null, as the error text was already given to the reading call.
    if (!answer) return "";
    std::string name = xTextOf(answer);
    if (xIsIdentifier(name)) return name;
    xPrintString(error);
    return "";
}

void xNewSignalConstraint(const char *name, SignalRecord *signal)
{
    xAddNewConstraint(constraintOfSignal(name, signal));
    xCheckConstraintNames(1, 0);
}

void xNewEventConstraint(SignalRecord *signal, TestEvent *event)
{
    Constraint *c = constraintOfSignal(signal->signalNode->name, signal);
    // The reference comes before the translation rules, since these may give the event its actual
    // parameters. The name check is left to a later xCheckConstraintNames call, so events can be
    // added in bulk without a question for each.
    xAddConstraintReference(c, event);
    xApplyTranslationRules(c, event);
    xAddNewConstraint(c);
}

void xListConstraints()
{
    if (!xFirstConstraint()) {
        xPrintString("No constraints defined.\n");
        return;
    }
    for (Constraint *c = xFirstConstraint(); c; c = xNextConstraint(c))
        print(xTextOf(xConstraintShortForm(c)) + " :\n  " + xConstraintSignalName(c) + " { " +
              xTextOf(xConstraintParamList(c, 1)) + " }\n");
}

void xRenameConstraint(const char *oldName, const char *newName)
{
    Constraint *c = xFindConstraint(oldName);
    if (!c) {
        print(std::string("Error renaming constraint '") + oldName +
              "'.\nThere is no constraint defined with that name.\n");
        return;
    }
    // The new name may no longer fit the old place in the sorted table, so the constraint passes
    // through the new list and the naming check, where it can also meet a constraint of that name.
    xSetConstraintBaseName(c, newName);
    xAddNewConstraint(c);
    xCheckConstraintNames(1, 0);
}

int xMergeConstraints(const char *first, const char *second)
{
    if (std::strcmp(first, second) == 0) return 1;
    Constraint *a = xFindConstraint(first), *b = xFindConstraint(second);
    // Merging needs the same signal and the same number of parameters, because the parameters are
    // compared position by position.
    if (!a || !b || paramCount(a) != paramCount(b) || paramCount(a) == 0 ||
        !xStrEqual(param(a, 0)->value, param(b, 0)->value))
        return 0;
    // Each differing position becomes a formal of the same name on both sides, and the events keep
    // their own values as actuals. For Conn(1, 5) and Conn(1, 7) only parameter 2 is asked for;
    // the events of the first then carry 5 and those of the second 7.
    for (int i = 1; i < paramCount(a); i++) {
        if (xEqualConstraintParams(param(a, i), param(b, i))) continue;
        std::string name;
        while (name.empty()) {
            std::string prompt = "Formal parameter name for parameter " + std::to_string(i) + " : ";
            name = xReadIdentifier(prompt.c_str(), "Invalid parameter name.\n");
            if (name.empty() && xLineIsEndOfInput) return 0;
        }
        makeFormal(a, i, name.c_str());
        makeFormal(b, i, name.c_str());
    }
    // The definitions now agree, so the events of a can use b without a change to their actuals.
    // The constraint under the second name is the one that stays.
    xMoveConstraintEvents(a, b);
    xFreeConstraint(&a);
    return 1;
}

void xParameterizeConstraint(const char *name)
{
    Constraint *c = xFindConstraint(name);
    if (!c) return;
    // The signal name at 0 is not offered, which leaves the number 0 free to mean exit.
    int count = paramCount(c) - 1;
    if (count < 1) {
        print(std::string("Constraint '") + name + "' does not have any signal parameters.\n");
        return;
    }
    for (;;) {
        char *answer = xReadNameParameter("Parameter number (0 = Exit) : ", nullptr, "Invalid parameter number.\n", 0);
        if (!answer) {
            // Leaves at the end of the input; otherwise the prompt would repeat without end. The
            // same test follows the other failed answers in this loop.
            if (xLineIsEndOfInput) return;
            continue;
        }
        std::string text = xTextOf(answer);
        int32_t n = 0;
        if (!xParseDecimal(xxId, text, &n) || n > count) {
            xPrintString("Invalid parameter number.\n");
            if (xLineIsEndOfInput) return;
            continue;
        }
        if (n == 0) return;
        std::string formal = xReadIdentifier("Formal parameter name : ", "Invalid parameter name.\n");
        if (formal.empty()) {
            if (xLineIsEndOfInput) return;
            continue;
        }
        ConstraintParam *p = param(c, n);
        // Printed before makeFormal, which frees the old formal name.
        if (p->kind == 1)
            print(std::string("Formal parameter name '") + p->value + "' for parameter " + std::to_string(n) +
                  " is replaced by '" + formal + "'.\n");
        makeFormal(c, n, formal.c_str());
    }
}

void xClearConstraint(const char *name)
{
    bool any = false;
    for (Constraint *c = xFirstConstraint(); c;) {
        // Taken before c can be freed. A null name selects all constraints.
        Constraint *next = xNextConstraint(c);
        if (!name || std::strcmp(c->name, name) == 0) {
            any = true;
            std::string shown = xTextOf(xConstraintShortForm(c));
            // A constraint in use is refused because freeing does not touch its events, which
            // would be left pointing at freed memory.
            if (xConstraintUseCount(c) == 0) {
                print("Constraint '" + shown + "' is cleared.\n");
                xFreeConstraint(&c);
            } else {
                print("Error clearing constraint '" + shown +
                      "'.\nThe constraint is currently used in a test case.\n");
            }
        }
        c = next;
    }
    if (name && !any)
        print(std::string("Error clearing constraint '") + name +
              "'.\nThere is no constraint defined with that name.\n");
}

void xCmdDefineConstraint()
{
    std::string name = xReadIdentifier("Constraint name : ", "Invalid constraint name.\n");
    if (name.empty()) return;
    SignalRecord *signal = nullptr;
    if (!xReadSignal(&signal) || !signal) {
        // A failed read may still have set the signal, so it is released here too.
        if (signal) xReleaseSignal(&signal);
        return;
    }
    signal->sender = xNullPId;
    xNewSignalConstraint(name.c_str(), signal);
    xReleaseSignal(&signal);
}

void xCmdListConstraints() { xListConstraints(); }

void xCmdRenameConstraint()
{
    if (!xFirstConstraint()) {
        xPrintString("No constraints defined.\n");
        return;
    }
    PtrList names = xConstraintNames();
    int chosen = xSelectOneFromList("Old constraint name : ", reinterpret_cast<const char *const *>(names), 0);
    // Copied before the list is freed, because the chosen name belongs to the list. A cancel, -3,
    // ends without a message.
    std::string old = chosen >= 0 ? static_cast<char *>(names[chosen]) : "";
    xListFreeAll(&names, xFreeStringSlot);
    if (chosen < 0) {
        if (chosen != -3) xPrintString("Invalid constraint name.\n");
        return;
    }
    std::string name = xReadIdentifier("New constraint name : ", "Invalid constraint name.\n");
    if (name.empty()) return;
    xRenameConstraint(old.c_str(), name.c_str());
}

void xCmdMergeConstraints()
{
    std::string first = xReadIdentifier("First constraint : ", "Invalid constraint name.\n");
    if (first.empty()) return;
    std::string second = xReadIdentifier("Second constraint : ", "Invalid constraint name.\n");
    if (second.empty()) return;
    xPrintString(xMergeConstraints(first.c_str(), second.c_str()) ? "Constraints are merged.\n"
                                                                   : "Constraints cannot be merged.\n");
}

void xCmdParameterizeConstraint()
{
    std::string name = xReadIdentifier("Constraint name : ", "Invalid constraint name.\n");
    if (!name.empty()) xParameterizeConstraint(name.c_str());
}

void xCmdClearConstraint()
{
    std::string name;
    bool all = false;
    if (!readNameOrAll("Constraint name : ", name, &all)) {
        xPrintString("Invalid constraint name.\n");
        return;
    }
    xClearConstraint(all ? nullptr : name.c_str());
}

void xCmdSaveConstraint()
{
    std::string name;
    bool all = false;
    if (!readNameOrAll("Constraint name : ", name, &all)) {
        xPrintString("Invalid constraint name.\n");
        return;
    }
    std::string path;
    FILE *file = xAskFile(0, "con", path);
    if (!file) return;
    if (!xWriteConstraints(file, all ? nullptr : name.c_str())) {
        print("Error writing constraint file '" + path + "'.\n");
        xCloseAskedFile(file);
        return;
    }
    // Success is reported only after the close, since the last data can still fail to reach the
    // file there.
    if (!xCloseAskedFile(file))
        print("Error closing constraint file '" + path + "'.\n");
    else
        print("Constraint(s) is/are saved in file '" + path + "'.\n");
}

void xCmdLoadConstraints()
{
    std::string path;
    FILE *file = xAskFile(1, "con", path);
    if (!file) return;
    int ok = xReadConstraints(file);
    // Closed before the result is looked at, so both outcomes release the file. A failed close is
    // reported but does not undo the load, as the constraints are already in the table.
    int closed = xCloseAskedFile(file);
    if (!ok) {
        print("Error reading constraint file '" + path + "'.\n");
        return;
    }
    if (!closed) print("Error closing constraint file '" + path + "'.\n");
    xPrintString("Constraints are loaded.\n");
}
