// Constraint records, the table and list of new constraints, equality and
// the display texts.
#include "testgen/constraints.h"

#include <cctype>
#include <cstring>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "testgen/constraints_internal.h"
#include "testgen/tetree.h"

// Keeps constraints as named, reference-counted records that sit in at most one of two doubly
// linked lists. A constraint's references list holds its own list node at index 0 and the test
// events that use it from index 1 on, so the use count is the length less one. Linking goes
// through that node, whose owner field tells which list it is in. Dropping the last event
// reference through the removal function frees the constraint. Parameter 0 is treated apart: its
// value serves as the signal name, and the display texts start at parameter 1.
ConstraintList xConstraintTable;
ConstraintList xNewConstraints;

namespace {

// Last id handed out. It is incremented before use, so the first id is 1; a new base name also
// takes a fresh id, while a new counter keeps the old one.
int64_t lastId;
char *testCaseName;

void recomputeName(Constraint *c)
{
    std::string name = c->baseName;
    // Counter 0 means no suffix. Base name "c" with counter 7 gives "c_007"; 1234 gives "c_1234",
    // as the width is only a minimum.
    if (c->counter) {
        char suffix[24];
        snprintf(suffix, sizeof suffix, "_%03d", c->counter);
        name += suffix;
    }
    xFreeText(c->name);
    c->name = xDupString(name.c_str());
}

void freeOwned(char **text) { xFreeString(text); }

}  // namespace

// Takes ownership of text: the content is copied before the buffer is released, so the caller must
// not use the pointer afterwards. Null gives an empty string.
std::string xTextOf(char *text)
{
    std::string s = text ? text : "";
    xFreeText(text);
    return s;
}

bool xIsIdentifier(const std::string &t)
{
    // The first character must be a letter, so "a_1" passes while "_a", "1a" and the empty string
    // fail. The cast matters because isalpha is undefined for negative char values.
    if (t.empty() || !std::isalpha(static_cast<unsigned char>(t[0]))) return false;
    for (char ch : t)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

ConstraintParam *xNewConstraintParam(int32_t kind, const char *value, int32_t number, const char *sort)
{
    auto *p = static_cast<ConstraintParam *>(xAllocBlock(sizeof(ConstraintParam)));
    p->kind = kind;
    p->number = number;
    p->value = xDupString(value ? value : "");
    p->sort = xDupString(sort);
    return p;
}

ConstraintParam *xCopyConstraintParam(const ConstraintParam *src)
{
    ConstraintParam *p = xNewConstraintParam(src->kind, src->value, src->number, src->sort);
    p->kept = xDupString(src->kept);
    p->further = xDupString(src->further);
    return p;
}

void xFreeConstraintParam(ConstraintParam **param)
{
    if (!*param) return;
    freeOwned(&(*param)->value);
    freeOwned(&(*param)->sort);
    freeOwned(&(*param)->kept);
    freeOwned(&(*param)->further);
    xFreeBlockOf(param, sizeof(ConstraintParam));
}

void xFreeConstraintParamSlot(void **slot) { xFreeConstraintParam(reinterpret_cast<ConstraintParam **>(slot)); }

int xEqualConstraintParams(const ConstraintParam *a, const ConstraintParam *b)
{
    if (a->kind != b->kind || !xStrEqual(a->value, b->value)) return 0;
    // Kinds 3 and 4 also compare kept, with null equal to empty. Number, sort and further never
    // count, so value "x" with number 1 equals "x" with number 2 although they display as "x_1"
    // and "x_2".
    if (a->kind == 3 || a->kind == 4) return xStrEqual(a->kept ? a->kept : "", b->kept ? b->kept : "");
    return 1;
}

Constraint *xNewConstraint(const char *baseName)
{
    auto *c = static_cast<Constraint *>(xAllocBlock(sizeof(Constraint)));
    c->baseName = xDupString(baseName ? baseName : "");
    c->id = ++lastId;
    recomputeName(c);
    auto *node = static_cast<ConstraintNode *>(xAllocBlock(sizeof(ConstraintNode)));
    node->constraint = c;
    // The node must be appended before any event, since index 0 is reserved for it.
    xListAppend(&c->references, node);
    return c;
}

void xAddConstraintParam(Constraint *c, ConstraintParam *param) { xListAppend(&c->parameters, param); }

ConstraintNode *xConstraintNodeOf(const Constraint *c) { return static_cast<ConstraintNode *>(c->references[0]); }

void xUnlinkConstraint(Constraint *c)
{
    ConstraintNode *n = xConstraintNodeOf(c);
    ConstraintList *list = n->owner;
    if (!list) return;
    (n->prev ? n->prev->next : list->first) = n->next;
    (n->next ? n->next->prev : list->last) = n->prev;
    n->next = n->prev = nullptr;
    n->owner = nullptr;
}

// Inserts c ahead of before, or at the end when before is null; before must belong to list. As c
// is unlinked first, this also moves it between lists. Inserting B before C in A, C sets B's
// neighbours first, then points A's next and C's prev at B.
void xLinkConstraint(ConstraintList *list, ConstraintNode *before, Constraint *c)
{
    xUnlinkConstraint(c);
    ConstraintNode *n = xConstraintNodeOf(c);
    n->owner = list;
    n->next = before;
    n->prev = before ? before->prev : list->last;
    (n->prev ? n->prev->next : list->first) = n;
    (before ? before->prev : list->last) = n;
}

void xAddNewConstraint(Constraint *c) { xLinkConstraint(&xNewConstraints, nullptr, c); }

void xFreeConstraint(Constraint **constraint)
{
    Constraint *c = *constraint;
    if (!c) return;
    // Unlinking reads the node's neighbours and owner, so it has to come before the node is
    // released. Event back pointers are not cleared here; the callers in this file free only at
    // use count zero.
    xUnlinkConstraint(c);
    ConstraintNode *node = xConstraintNodeOf(c);
    xFreeBlockOf(&node, sizeof(ConstraintNode));
    xListFree(&c->references);
    xListFreeAll(&c->parameters, xFreeConstraintParamSlot);
    freeOwned(&c->name);
    freeOwned(&c->baseName);
    xFreeBlockOf(constraint, sizeof(Constraint));
}

void xSetConstraintCounter(Constraint *c, int32_t counter)
{
    c->counter = counter;
    recomputeName(c);
}

void xSetConstraintBaseName(Constraint *c, const char *baseName)
{
    xFreeText(c->baseName);
    c->baseName = xDupString(baseName);
    c->counter = 0;
    c->id = ++lastId;
    recomputeName(c);
}

int xEqualConstraints(const Constraint *a, const Constraint *b)
{
    if (a == b) return 1;
    if (!a || !b) return 0;
    return xListEqual(a->parameters, b->parameters, [](void *x, void *y) {
        return xEqualConstraintParams(static_cast<ConstraintParam *>(x), static_cast<ConstraintParam *>(y));
    });
}

int xConstraintHasFormal(const Constraint *c)
{
    for (int i = 1; i < xListLength(c->parameters); i++)
        if (static_cast<ConstraintParam *>(c->parameters[i])->kind == 1) return 1;
    return 0;
}

int xConstraintUseCount(const Constraint *c) { return xListLength(c->references) - 1; }

TestEvent *xConstraintEvent(const Constraint *c, int index) { return static_cast<TestEvent *>(c->references[index + 1]); }

void xAddConstraintReference(Constraint *c, TestEvent *event)
{
    xListAppend(&c->references, event);
    event->constraint = c;
}

void xRemoveConstraintReference(TestEvent *event)
{
    Constraint *c = event->constraint;
    if (!c) return;
    int at = xListIndexOf(c->references, event);
    // Index 0 is the list node, so an event can only be found at 1 or above.
    if (at < 1) {
        xPrintString("Internal error removing reference in function 'xRemoveConstraintReference'!\n");
        return;
    }
    xListRemoveAt(&c->references, at);
    event->constraint = nullptr;
    // The last user frees the constraint, so pointers to it held elsewhere become invalid.
    if (xConstraintUseCount(c) == 0) xFreeConstraint(&c);
}

// Bypasses xRemoveConstraintReference, so from survives with no uses and stays in its list. The
// two must differ, or the count would never reach zero.
void xMoveConstraintEvents(Constraint *from, Constraint *to)
{
    while (xConstraintUseCount(from) > 0) {
        TestEvent *e = xConstraintEvent(from, 0);
        xListRemoveAt(&from->references, 1);
        xAddConstraintReference(to, e);
    }
}

std::string xParamValueText(const ConstraintParam *p)
{
    std::string s = p->value ? p->value : "";
    if (p->number) s += "_" + std::to_string(p->number);
    return s;
}

char *xConstraintShortForm(const Constraint *c)
{
    std::string s = c->name;
    std::string formals;
    for (int i = 1; i < xListLength(c->parameters); i++) {
        auto *p = static_cast<ConstraintParam *>(c->parameters[i]);
        if (p->kind != 1) continue;
        if (!formals.empty()) formals += ",";
        formals += p->value;
    }
    if (!formals.empty()) s += "(" + formals + ")";
    return xDupString(s.c_str());
}

char *xConstraintParamList(const Constraint *c, int labelled)
{
    std::string s;
    for (int i = 1; i < xListLength(c->parameters); i++) {
        auto *p = static_cast<ConstraintParam *>(c->parameters[i]);
        if (i > 1) s += ", ";
        // With sort "Integer" and value "5", parameter 1 reads "integer1 5" when labelled and "5"
        // otherwise.
        if (labelled && p->sort && *p->sort) {
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(p->sort[0])));
            s += std::string(p->sort + 1) + std::to_string(i) + " ";
        }
        s += xParamValueText(p);
    }
    return xDupString(s.c_str());
}

const char *xConstraintSignalName(const Constraint *c)
{
    if (!c || xListLength(c->parameters) == 0) return "";
    // The text still belongs to the parameter and lasts only as long as it does.
    return static_cast<ConstraintParam *>(c->parameters[0])->value;
}

char *xConstraintReferenceText(const Constraint *c, PtrList actuals)
{
    std::string s = c ? c->name : "";
    if (xListLength(actuals) > 0) {
        s += "(";
        for (int i = 0; actuals[i]; i++) {
            if (i) s += ", ";
            s += xParamValueText(static_cast<ConstraintParam *>(actuals[i]));
        }
        s += ")";
    }
    return xDupString(s.c_str());
}

void xSetConstraintTestCaseName(const char *name)
{
    xFreeString(&testCaseName);
    testCaseName = xDupString(name);
}

// Searches only the table, not the new constraints; a null name finds nothing.
Constraint *xFindConstraint(const char *name)
{
    for (ConstraintNode *n = xConstraintTable.first; n; n = n->next)
        if (name && std::strcmp(n->constraint->name, name) == 0) return n->constraint;
    return nullptr;
}

Constraint *xFirstConstraint() { return xConstraintTable.first ? xConstraintTable.first->constraint : nullptr; }

Constraint *xNextConstraint(Constraint *c)
{
    ConstraintNode *n = xConstraintNodeOf(c)->next;
    return n ? n->constraint : nullptr;
}

PtrList xConstraintNames()
{
    PtrList names = nullptr;
    for (ConstraintNode *n = xConstraintTable.first; n; n = n->next) xListAppend(&names, xDupString(n->constraint->name));
    return names;
}

void xClearUnusedConstraints()
{
    for (ConstraintList *list : {&xNewConstraints, &xConstraintTable}) {
        ConstraintNode *n = list->first;
        while (n) {
            // Read before the possible free, which releases the node along with its constraint.
            ConstraintNode *next = n->next;
            Constraint *c = n->constraint;
            if (xConstraintUseCount(c) == 0) xFreeConstraint(&c);
            n = next;
        }
    }
}
