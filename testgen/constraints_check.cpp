// The naming check that empties the list of new constraints into the table,
// and the merge of constraints with equal definitions.
#include <cstring>
#include <map>
#include <set>

#include "monitor/output.h"
#include "monitor/prompts.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"

namespace {

// Empties the list of new constraints into a table sorted by name in which a name stands once, and
// merges table entries whose definitions are equal. xCheckConstraintNames works on the head of the
// new list until it is placed, merged or dropped; a renamed constraint stays on the list and is
// compared again. xMergeIdenticalConstraints looks at the table alone, so the naming check has to
// run before it. In both, events move to the surviving constraint before the other one is freed.
void print(const std::string &text) { xPrintString(text.c_str()); }

std::string shortForm(const Constraint *c) { return xTextOf(xConstraintShortForm(c)); }

std::string definition(const Constraint *c)
{
    return std::string(c->name) + " : " + xConstraintSignalName(c) + " { " +
           xTextOf(xConstraintParamList(c, 1)) + " }\n";
}

// State of one run of the naming check: short forms from before a rename, messages already shown,
// and the user's "all" choice, which answers later conflicts.
struct Check {
    std::map<const Constraint *, std::string> pending;   // old short forms
    std::set<std::string> printed;
    int allOperation = 0;

    void renamed(const Constraint *c, bool merged)
    {
        // No pending entry means the constraint was not renamed, so nothing is printed. The entry
        // is erased after use because its key is a pointer to a constraint that the caller may
        // free next.
        auto it = pending.find(c);
        if (it == pending.end()) return;
        std::string text = "Constraint '" + it->second + "' is renamed to " + (merged ? "and merged with " : "") +
                           "'" + shortForm(c) + "'.\n";
        pending.erase(it);
        if (printed.insert(text).second) print(text);
    }
};

// The user's operation; 0 at the end of the input or a cancel.
int askOperation(int loading)
{
    static const char *const plain[] = {"Rename", "Overwrite_old", "Keep_old", nullptr};
    static const char *const all[] = {"Rename", "Overwrite_old", "Keep_old", "Overwrite_all", "Keep_all", nullptr};
    static const int plainOps[] = {1, 2, 4};
    static const int allOps[] = {1, 2, 4, 3, 5};
    for (;;) {
        // The menu gives an index while the check works with operation codes: index 2, Keep_old,
        // becomes 4, and index 3, Overwrite_all, becomes 3.
        int chosen = xSelectOneFromList("Operation : ", loading ? all : plain, 0);
        if (chosen >= 0) return loading ? allOps[chosen] : plainOps[chosen];
        if (chosen == -3 || xLineIsEndOfInput) return 0;
        xPrintString("Invalid operation.\n");
    }
}

// A new base name, or empty at the end of the input or a cancel.
std::string askNewName()
{
    for (;;) {
        char *answer = xReadNameParameter("New name : ", "(identifier) : ", "Invalid constraint name.\n", 0);
        if (!answer) {
            if (xLineIsEndOfInput) return "";
            continue;
        }
        std::string name = xTextOf(answer);
        if (xIsIdentifier(name)) return name;
        xPrintString("Invalid constraint name.\n");
        if (xLineIsEndOfInput) return "";
    }
}

// Replaces t by n at t's place in the table.
void takePlace(Constraint *n, Constraint *t)
{
    // Both names are equal here, so putting n in front of t keeps the table sorted. t is freed
    // last: its node marks the place, and its events must have moved before it goes.
    xLinkConstraint(&xConstraintTable, xConstraintNodeOf(t), n);
    xMoveConstraintEvents(t, n);
    xFreeConstraint(&t);
}

}  // namespace

void xCheckConstraintNames(int mode, int loading)
{
    xPrintString("\nConstraints are checked for naming conflicts...\n\n");
    Check check;
    int asking = mode && !xInCommandFile();
    while (xNewConstraints.first) {
        Constraint *n = xNewConstraints.first->constraint;
        ConstraintNode *at = xConstraintTable.first;
        for (; at; at = at->next) {
            Constraint *t = at->constraint;
            // A bare name gives way once its base name is numbered in the table. This test stands
            // before the break because 'Conn_001' sorts after 'Conn' and would end the scan first.
            if (std::strcmp(n->baseName, t->baseName) == 0 && n->counter == 0 && t->counter != 0) {
                check.pending.emplace(n, shortForm(n));
                xSetConstraintCounter(n, 1);
            }
            if (std::strcmp(t->name, n->name) >= 0) break;
        }
        if (!at || std::strcmp(at->constraint->name, n->name) != 0) {
            xLinkConstraint(&xConstraintTable, at, n);
            check.renamed(n, false);
            continue;
        }
        Constraint *t = at->constraint;
        if (xEqualConstraints(n, t)) {
            check.renamed(n, true);
            xMoveConstraintEvents(n, t);
            xFreeConstraint(&n);
            continue;
        }
        int op = 0;
        if (asking) {
            check.renamed(n, false);
            print("Constraint definition\n   " + definition(n));
            print("conflicts with\n   " + definition(t));
            // With formal parameters on either side the user has to rename, even after an "all"
            // choice: moving events between the two definitions would leave their actuals out of
            // step with the formals.
            if (xConstraintHasFormal(n) || xConstraintHasFormal(t))
                op = 1;
            else if (check.allOperation)
                op = check.allOperation;
            else
                op = askOperation(loading);
            if (op == 3 || op == 5) check.allOperation = op;
        }
        if (op == 1) {
            std::string name = askNewName();
            if (name.empty()) op = 0;
            else xSetConstraintBaseName(n, name.c_str());
        }
        switch (op) {
        case 0:
            // Two different, unnumbered 'Conn' constraints end as 'Conn_001' and 'Conn_002'. The
            // table's one gets counter 1 and goes to the front of the new list, so it is placed
            // first. The new one then meets it, takes counter 1, collides and moves on to 2.
            if (t->counter != 0) {
                xSetConstraintCounter(n, n->counter + 1);
            } else {
                check.renamed(n, false);
                check.pending.emplace(t, shortForm(t));
                xSetConstraintCounter(t, 1);
                xLinkConstraint(&xNewConstraints, xNewConstraints.first, t);
            }
            break;
        case 4:
        case 5:
            print(std::string("Old constraint definition for '") + t->name + "' is kept.\n");
            xMoveConstraintEvents(n, t);
            xFreeConstraint(&n);
            break;
        case 2:
        case 3:
            print(std::string("Old constraint definition for '") + t->name + "' is overwritten.\n");
            takePlace(n, t);
            break;
        default:
            break;
        }
    }
}

void xMergeIdenticalConstraints()
{
    xPrintString("\nConstraints with identical signal definitions are merged automatically...\n\n");
    for (ConstraintNode *a = xConstraintTable.first; a;) {
        ConstraintNode *next = a->next;
        for (ConstraintNode *b = a->next; b;) {
            ConstraintNode *after = b->next;
            Constraint *x = a->constraint, *y = b->constraint;
            if (xEqualConstraints(x, y)) {
                Constraint *older = x->id < y->id ? x : y;
                Constraint *newer = older == x ? y : x;
                print("Constraint '" + shortForm(older) + "' is merged with '" + shortForm(newer) + "'.\n");
                xMoveConstraintEvents(older, newer);
                // The older constraint goes. If that is x, its node is gone too, so the inner loop
                // must stop; if it is y, next may point at the freed node and is moved on first.
                if (older == x) {
                    xFreeConstraint(&x);
                    break;
                }
                if (next == b) next = after;
                xFreeConstraint(&y);
            }
            b = after;
        }
        a = next;
    }
    xPrintString("\n... done.\n\n");
}
